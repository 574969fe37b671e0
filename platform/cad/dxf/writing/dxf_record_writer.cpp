#include "platform/cad/dxf/writing/dxf_record_writer.h"

#include <strings.h>

#include <algorithm>

#include "platform/cad/db/db_object_pointer.h"
#include "platform/cad/db/db_stub.h"
#include "platform/cad/db/entities/db_entity.h"
#include "platform/cad/db/runtime/rx_class.h"
#include "platform/cad/db/tables/db_block_table.h"
#include "platform/cad/dxf/dxf_sub_entities.h"
#include "platform/cad/dxf/dxf_xdata.h"
#include "platform/cad/dxf/reading/dxf_kept_records.h"
#include "platform/cad/dxf/writing/dxf_r2000_forms.h"

const char* dxfRecordName(AcDbObjectId id) {
  const auto* record = AcDbSymbolTableRecord::cast(peekObject(id));
  return record != nullptr ? record->name() : nullptr;
}

std::string dxfHandleText(AcDbObjectId id) {
  char text[AcDbHandle::kStrSiz];
  id.handle().getIntoAsciiBuffer(text);
  return text;
}

bool dxfIsLiveObject(AcDbObjectId id) { return !id.isNull() && peekObject(id) != nullptr && !id.isErased(); }

DxfRecordWriter::DxfRecordWriter(AcDbDatabase& database, const Reactors& reactors, AcDbHandle* nextHandle)
    : db_(database), reactors_(reactors), nextHandle_(nextHandle) {}

bool DxfRecordWriter::fail(const std::string& what) {
  if (message_.empty()) message_ = what;
  return false;
}

bool DxfRecordWriter::newHandle(AcDbHandle& handle) {
  if (nextHandle_ == nullptr) return fail("cannot write the parts of a complex entity: they need new handles");
  handle = (*nextHandle_)++;
  return true;
}

bool DxfRecordWriter::writeRecord(DxfGroupWriter& out, AcDbObjectId id, const Options& options) {
  const AcDbObjectPointer<AcDbObject> open(id, AcDb::kForRead);
  if (open.openStatus() != Acad::eOk) {
    return fail("cannot open object " + dxfHandleText(id) + " for saving (" + acadErrorStatusText(open.openStatus()) +
                ")");
  }
  return writeObjectRecord(out, open.object(), id, options);
}

bool DxfRecordWriter::writeObjectRecord(DxfGroupWriter& out, const AcDbObject* object, AcDbObjectId id,
                                        const Options& options) {
  std::string name;
  if (options.name != nullptr) {
    name = options.name;
  } else if (const DxfKeptGroups* kept = keptGroupsOf(object)) {
    name = kept->dxfName();
  } else {
    name = object->isA()->dxfName();
  }
  if (name.empty() && options.name == nullptr) {
    return fail(std::string("object ") + dxfHandleText(id) + " of class " + object->isA()->name() + " has no DXF name");
  }
  recordItems_.clear();  // keeps its memory from record to record
  DxfItemFiler filer(std::move(recordItems_), &db_);
  const Acad::ErrorStatus es = object->dxfOut(&filer);
  recordItems_ = filer.takeItems();
  if (es != Acad::eOk) {
    std::string what = "cannot write " + name + " " + dxfHandleText(id) + ": " + acadErrorStatusText(es);
    if (filer.errorMessage()[0] != '\0') what += std::string(" (") + filer.errorMessage() + ")";
    return fail(what);
  }
  // A number written before the record (a block's origin) is told at the end of the file.
  const int before = out.takeNonFiniteCode();
  noteNewerForms(name, object);
  if (!name.empty()) out.plain(0, name);
  writeItems(out, recordItems_, id, options);
  writeXData(out, object);
  if (const int code = out.takeNonFiniteCode()) {
    char handle[AcDbHandle::kStrSiz];
    (id.isNull() ? options.handle : id.handle()).getIntoAsciiBuffer(handle);
    return fail("cannot write " + name + " " + handle + ": it holds a number that is not finite (group code " +
                std::to_string(code) + ")");
  }
  out.keepNonFiniteCode(before);
  return true;
}

bool DxfRecordWriter::writeSubEntities(DxfGroupWriter& out, AcDbObjectId ownerId) {
  const auto* owner = AcDbEntity::cast(peekObject(ownerId));
  if (owner == nullptr || !subEntitiesOf(owner, parts_)) return true;
  const std::vector<const AcDbEntity*> parts = std::move(parts_);
  Options options;
  options.owner = ownerId.handle();
  for (const AcDbEntity* part : parts) {
    options.handle = subEntityHandle(part);
    if (options.handle.isNull() && !newHandle(options.handle)) return false;
    if (!writeObjectRecord(out, part, AcDbObjectId(), options)) return false;
  }
  parts_ = std::move(parts);
  const char* layer = dxfRecordName(owner->layerId());
  out.plain(0, "SEQEND");
  AcDbHandle sequenceEnd = sequenceEndHandle(owner);
  if (sequenceEnd.isNull() && !newHandle(sequenceEnd)) return false;
  out.handle(5, sequenceEnd);
  out.handle(330, ownerId.handle());
  out.plain(100, "AcDbEntity");
  if (AcDbBlockTableRecord::cast(peekObject(owner->ownerId())) != nullptr &&
      strcasecmp(dxfRecordName(owner->ownerId()), ACDB_PAPER_SPACE) == 0) {
    out.integer(67, 1);
  }
  out.string(8, layer != nullptr ? layer : "0");
  return true;
}

void DxfRecordWriter::noteNewerForms(const std::string& name, const AcDbObject* object) {
  const DxfKeptGroups* kept = keptGroupsOf(object);
  for (const DxfItem& item : recordItems_) {
    // Every record passes here: the length alone tells the few worth a closer look.
    if (item.text.size() > kR2000MaxStringCharacters) noteLongString(name, object, kept, item);
  }
  if (kept == nullptr || kept->role() != DxfKeptGroups::kRecord) return;
  if (isNewerThanR2000Record(name)) notes_.add(DxfSaveNotes::kNoR2000Records, name);
  // A record counts once for each property it holds.
  std::vector<const char*> properties;
  for (const DxfItem& item : kept->items()) {
    const char* newer = newerThanR2000Group(item.code);
    if (newer != nullptr && std::find(properties.begin(), properties.end(), newer) == properties.end()) {
      properties.push_back(newer);
      notes_.add(DxfSaveNotes::kNoR2000Groups, newer);
    }
  }
}

void DxfRecordWriter::noteLongString(const std::string& name, const AcDbObject* object, const DxfKeptGroups* kept,
                                     const DxfItem& item) {
  if (item.kind != AcDb::kDxfValueString || utf8Characters(item.text) <= kR2000MaxStringCharacters) return;
  const bool tableRecord = AcDbSymbolTableRecord::cast(object) != nullptr ||
                           (kept != nullptr && kept->role() == DxfKeptGroups::kTableRecord);
  const bool isName = tableRecord && item.code == AcDb::kDxfSymbolTableName;
  // A record counts once, however many of its strings are long.
  if (longStringRecord_ == object) return;
  longStringRecord_ = object;
  notes_.add(isName ? DxfSaveNotes::kLongNames : DxfSaveNotes::kLongValues, name);
}

void DxfRecordWriter::writeXData(DxfGroupWriter& out, const AcDbObject* object) {
  std::vector<DxfItem> xdata;
  appendXDataItems(object, xdata);
  for (const DxfItem& item : xdata) out.item(item);
}

void DxfRecordWriter::writeItems(DxfGroupWriter& out, const std::vector<DxfItem>& items, AcDbObjectId id,
                                 const Options& options) {
  std::size_t i = 0;
  if (i < items.size() && items[i].code == 5) {
    out.plain(options.dimStyleHandle ? 105 : 5, items[i].text);
    ++i;
  } else if (!options.handle.isNull()) {
    out.handle(5, options.handle);
  }
  const auto reactors = reactors_.find(id);
  if (reactors != reactors_.end()) {
    out.plain(102, "{ACAD_REACTORS");
    for (AcDbObjectId owner : reactors->second) out.handle(330, owner.handle());
    out.plain(102, "}");
  }
  // The extension dictionary group stays before the owner.
  while (i < items.size() && items[i].code == 102) {
    const bool closing = items[i].text == "}";
    out.item(items[i++]);
    while (!closing && i < items.size()) {
      const bool last = items[i].code == 102;
      out.item(items[i++]);
      if (last) break;
    }
  }
  if (i < items.size() && items[i].code == 330 && !options.owner.isNull()) ++i;  // replaced by options.owner
  if (i >= items.size() || items[i].code != 330) {
    if (!options.owner.isNull()) {
      out.handle(330, options.owner);
    } else if (options.ownerZero) {
      out.plain(330, "0");
    }
  }
  for (; i < items.size(); ++i) out.item(items[i]);
  if (!options.layout.isNull()) out.handle(340, options.layout);
}
