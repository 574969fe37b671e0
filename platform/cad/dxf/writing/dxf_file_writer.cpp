#include "platform/cad/dxf/writing/dxf_file_writer.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/cad/db/db_stub.h"
#include "platform/cad/db/entities/db_entity.h"
#include "platform/cad/db/runtime/rx_class.h"
#include "platform/cad/db/tables/db_block_table.h"
#include "platform/cad/db/tables/db_dictionary.h"
#include "platform/cad/db/tables/db_group.h"
#include "platform/cad/db/tables/db_layer_table.h"
#include "platform/cad/db/tables/db_linetype_table.h"
#include "platform/cad/dxf/dxf_sub_entities.h"
#include "platform/cad/dxf/dxf_xdata.h"
#include "platform/cad/dxf/reading/dxf_drawing_completion.h"
#include "platform/cad/dxf/reading/dxf_kept_records.h"
#include "platform/cad/dxf/reading/dxf_structure.h"
#include "platform/cad/dxf/writing/dxf_default_tables.h"
#include "platform/cad/dxf/writing/dxf_file_text.h"
#include "platform/cad/dxf/writing/dxf_header_variables.h"
#include "platform/cad/dxf/writing/dxf_parallel_entities.h"
#include "platform/cad/dxf/writing/dxf_r2000_forms.h"
#include "platform/cad/dxf/writing/dxf_text_sink.h"

namespace {

const char* const kTableOrder[] = {"VPORT", "LTYPE", "LAYER",    "STYLE",       "VIEW",
                                   "UCS",   "APPID", "DIMSTYLE", "BLOCK_RECORD"};

// True when an owner up the chain is erased: the object goes with it (an erased
// entity's extension dictionary, say) and is not saved.
bool hasErasedOwner(const AcDbObject* object) {
  for (int depth = 0; object != nullptr && depth < 64; ++depth) {
    const AcDbObjectId owner = object->ownerId();
    if (owner.isNull()) return false;
    if (!dxfIsLiveObject(owner)) return true;
    object = peekObject(owner);
  }
  return false;
}

// Classes whose records need a CLASS entry: those a program registered with its application.
bool needsClassEntry(const AcRxClass* rxClass) {
  return rxClass != nullptr && rxClass->dxfName()[0] != '\0' && rxClass->appName()[0] != '\0';
}

// Opens an object for read for the time of one write.
class ReadOpen {
 public:
  explicit ReadOpen(AcDbObjectId id) { status_ = acdbOpenObject(object_, id, AcDb::kForRead); }
  ~ReadOpen() {
    if (object_ != nullptr) object_->close();
  }
  ReadOpen(const ReadOpen&) = delete;
  ReadOpen& operator=(const ReadOpen&) = delete;
  AcDbObject* get() const { return object_; }
  Acad::ErrorStatus status() const { return status_; }

 private:
  AcDbObject* object_ = nullptr;
  Acad::ErrorStatus status_;
};

}  // namespace

DxfFileWriter::DxfFileWriter(AcDbDatabase& database)
    : db_(database), nextHandle_(database.handseed()), records_(database, reactors_, &nextHandle_) {}

AcDbHandle DxfFileWriter::newHandle() { return nextHandle_++; }

bool DxfFileWriter::fail(const std::string& what) { return records_.fail(what); }

// A LAYOUT kept from the file names its block record (330 in its AcDbLayout part); the
// record points back at it (340), as readers of the file expect.
void DxfFileWriter::noteLayout(const DxfKeptGroups& kept, AcDbObjectId layoutId) {
  if (kept.dxfName() != "LAYOUT") return;
  bool inLayout = false;
  for (const DxfItem& item : kept.items()) {
    if (item.code == 100) inLayout = item.text == "AcDbLayout";
    if (inLayout && item.code == 330) {
      AcDbObjectId record;
      if (db_.getAcDbObjectId(record, false, AcDbHandle(item.text.c_str())) == Acad::eOk) {
        layouts_[record] = layoutId.handle();
      }
      return;
    }
  }
}

const DxfFileWriter::SurveyClass& DxfFileWriter::surveyClassOf(const AcDbObject* object) {
  const AcRxClass* rxClass = object->isA();
  for (const SurveyClass& known : surveyClasses_) {
    if (known.rxClass == rxClass) return known;
  }
  return surveyClasses_.emplace_back(
      SurveyClass{rxClass, AcDbEntity::cast(object) != nullptr, takesSubEntities(object),
                  AcDbSymbolTable::cast(object) != nullptr || AcDbSymbolTableRecord::cast(object) != nullptr,
                  AcDbGroup::cast(object) != nullptr, needsClassEntry(rxClass)});
}

void DxfFileWriter::survey() {
  AcDbObjectIdArray ids;
  db_.getAllObjectIds(ids);
  std::vector<const AcDbEntity*> parts;
  for (int i = 0; i < ids.length(); ++i) {
    const AcDbObjectId id = ids[i];
    if (!dxfIsLiveObject(id)) continue;
    AcDbObject* object = peekObject(id);
    const SurveyClass& kind = surveyClassOf(object);
    if (kind.complex) holdSubEntityHandles(object);
    AcRxClass* rxClass = object->isA();
    noteXDataApps(object);
    if (kind.complex && subEntitiesOf(object, parts)) {
      for (const AcDbEntity* part : parts) {
        noteXDataApps(part);
        if (subEntityHandle(part).isNull()) partsHoldHandles_ = false;
      }
      if (sequenceEndHandle(object).isNull()) partsHoldHandles_ = false;
    }
    if (const DxfKeptGroups* kept = keptGroupsOf(object)) {
      switch (kept->role()) {
        case DxfKeptGroups::kTable:
          keptTables_.emplace(kept->tableName(), id);
          break;
        case DxfKeptGroups::kTableRecord:
          keptRecords_[object->ownerId()].push_back(id);
          break;
        case DxfKeptGroups::kBlockBegin:
          blockBegins_[object->ownerId()] = id.handle();
          break;
        case DxfKeptGroups::kBlockEnd:
          blockEnds_[object->ownerId()] = id.handle();
          break;
        case DxfKeptGroups::kClasses:
          classHolders_.push_back(id);
          break;
        case DxfKeptGroups::kHeader:
          headerHolder_ = id;
          break;
        case DxfKeptGroups::kRecord:
          noteLayout(*kept, id);
          if (!kind.entity && !hasErasedOwner(object)) {
            objects_.push_back(id);
            if (!object->ownerId().isNull()) reactors_[id].push_back(object->ownerId());
          }
          break;
      }
      continue;
    }
    if (kind.classEntry) classes_.emplace(rxClass->dxfName(), rxClass);
    if (kind.entity || kind.symbol || hasErasedOwner(object)) continue;
    objects_.push_back(id);
    if (kind.group) {
      ReadOpen group(id);
      AcDbObjectIdArray members;
      if (group.get() != nullptr) AcDbGroup::cast(group.get())->allEntityIds(members);
      for (int m = 0; m < members.length(); ++m) reactors_[members[m]].push_back(id);
    }
    // Objects name their owner (a dictionary, or the object of an extension dictionary)
    // as a reactor, as other readers expect.
    if (!object->ownerId().isNull()) reactors_[id].push_back(object->ownerId());
  }
  nextHandle_ = db_.handseed();  // above the handles just given to parts
}

bool DxfFileWriter::write(DxfTextBuffer& text, std::string& message) {
  DxfBufferSink sink(text);
  if (!write(sink, message)) return false;
  message = sink.failure();
  return message.empty();
}

bool DxfFileWriter::write(DxfTextSink& sink, std::string& message) {
  survey();
  DxfGroupWriter front;  // the sections before the entities
  const bool ok = [&] {
    writeClasses(front);
    return writeTables(front) && writeBlocks(front);
  }();
  if (!ok) {
    message = records_.message();
    return false;
  }
  // The names of the tables and blocks decide the code page of the whole file.
  const DxfCodePageChoice codePage = chooseDxfCodePage(front.text());
  DxfCodePageSink encoding(sink, codePage);
  // The header names the handle seed. The sections after these take new handles only
  // for parts of complex entities that have none: where every part has its own, the
  // seed is known now and the rest of the file goes to the sink as it is written.
  DxfGroupWriter header, body;
  if (partsHoldHandles_) {
    writeHeader(header, codePage.name);
    if (!put(encoding, header, message) || !put(encoding, front, message)) return false;
    body.drainTo(&encoding);
  }
  if (!writeEntities(body) || !writeObjects(body)) {
    message = records_.message();
    return false;
  }
  body.plain(0, "EOF");
  if (!partsHoldHandles_) writeHeader(header, codePage.name);
  const int headerCode = header.takeNonFiniteCode();
  int bodyCode = front.takeNonFiniteCode();
  if (bodyCode == 0) bodyCode = body.takeNonFiniteCode();
  if (headerCode != 0 || bodyCode != 0) {
    message = dxfNonFiniteMessage(headerCode != 0 ? headerCode : bodyCode);
    return false;
  }
  if (!partsHoldHandles_ && (!put(encoding, header, message) || !put(encoding, front, message))) return false;
  return put(encoding, body, message);
}

bool DxfFileWriter::put(DxfTextSink& sink, const DxfGroupWriter& text, std::string& message) {
  if (text.failed()) {
    message = kDxfNoMemoryForText;
    return false;
  }
  sink.put(text.text());
  return true;
}

void DxfFileWriter::writeHeader(DxfGroupWriter& out, const std::string& codePage) {
  out.plain(0, "SECTION");
  out.plain(2, "HEADER");
  out.plain(9, "$ACADVER");
  out.plain(1, "AC1015");
  out.plain(9, "$ACADMAINTVER");
  out.integer(70, 6);
  out.plain(9, "$DWGCODEPAGE");
  out.plain(3, codePage);
  writeDrawingHeaderVariables(out, db_, db_.extmin(), db_.extmax());
  const char* layer = dxfRecordName(db_.clayer());
  out.plain(9, "$CLAYER");
  out.string(8, layer != nullptr ? layer : "0");
  const char* linetype = dxfRecordName(db_.celtype());
  out.plain(9, "$CELTYPE");
  out.string(6, linetype != nullptr ? linetype : "ByLayer");
  out.plain(9, "$HANDSEED");
  out.handle(5, nextHandle_ > db_.handseed() ? nextHandle_ : db_.handseed());
  const AcGePoint3d org = db_.ucsorg();
  const AcGeVector3d xdir = db_.ucsxdir(), ydir = db_.ucsydir();
  out.plain(9, "$UCSORG");
  out.point(10, org.x, org.y, org.z);
  out.plain(9, "$UCSXDIR");
  out.point(10, xdir.x, xdir.y, xdir.z);
  out.plain(9, "$UCSYDIR");
  out.point(10, ydir.x, ydir.y, ydir.z);
  if (const DxfKeptGroups* kept = keptGroupsOf(peekObject(headerHolder_))) {
    bool keep = false;
    for (const DxfItem& item : kept->items()) {
      if (item.code == 9) keep = !isDrawingHeaderVariable(item.text);
      if (keep) out.item(item);
    }
  }
  out.plain(0, "ENDSEC");
}

void DxfFileWriter::writeClasses(DxfGroupWriter& out) {
  out.plain(0, "SECTION");
  out.plain(2, "CLASSES");
  for (const auto& [dxfName, rxClass] : classes_) {
    out.plain(0, "CLASS");
    out.string(1, dxfName);
    out.string(2, rxClass->name());
    out.string(3, rxClass->appName());
    out.integer(90, rxClass->proxyFlags());
    out.integer(280, 0);
    out.integer(281, rxClass->isDerivedFrom(AcDbEntity::desc()) ? 1 : 0);
  }
  // Classes of other programs read from the file, unless registered here meanwhile.
  for (AcDbObjectId holder : classHolders_) {
    const DxfKeptGroups* kept = keptGroupsOf(peekObject(holder));
    const std::vector<DxfItem>& items = kept->items();
    for (std::size_t i = 0; i < items.size();) {
      std::size_t end = i + 1;
      while (end < items.size() && items[end].code != 0) ++end;
      std::string name;
      for (std::size_t k = i; k < end; ++k) {
        if (items[k].code == 1) name = items[k].text;
      }
      if (!name.empty() && classes_.count(name) == 0) {
        for (std::size_t k = i; k < end; ++k) out.item(items[k]);
      }
      i = end;
    }
  }
  out.plain(0, "ENDSEC");
}

bool DxfFileWriter::writeTables(DxfGroupWriter& out) {
  out.plain(0, "SECTION");
  out.plain(2, "TABLES");
  for (const char* name : kTableOrder) {
    const std::string tableName(name);
    bool ok = true;
    if (tableName == "LTYPE") {
      ok = writeCoreTable(out, name, db_.linetypeTableId());
    } else if (tableName == "LAYER") {
      ok = writeCoreTable(out, name, db_.layerTableId());
    } else if (tableName == "BLOCK_RECORD") {
      ok = writeCoreTable(out, name, db_.blockTableId());
    } else if (keptTables_.count(tableName) != 0) {
      ok = writeKeptTable(out, keptTables_[tableName]);
    } else {
      writeDefaultTable(out, tableName);
    }
    if (!ok) return false;
  }
  for (const auto& [tableName, id] : keptTables_) {
    const bool known = std::find_if(std::begin(kTableOrder), std::end(kTableOrder),
                                    [&](const char* name) { return tableName == name; }) != std::end(kTableOrder);
    if (!known && !writeKeptTable(out, id)) return false;
  }
  out.plain(0, "ENDSEC");
  return true;
}

bool DxfFileWriter::writeCoreTable(DxfGroupWriter& out, const char* tableName, AcDbObjectId tableId) {
  ReadOpen table(tableId);
  auto* symbolTable = AcDbSymbolTable::cast(table.get());
  if (symbolTable == nullptr) return fail(std::string("the drawing has no ") + tableName + " table");
  out.plain(0, "TABLE");
  out.plain(2, tableName);
  RecordOptions head;
  head.name = "";
  head.ownerZero = true;
  DxfItemFiler filer(&db_);
  if (symbolTable->dxfOut(&filer) != Acad::eOk) return fail(std::string("cannot write the ") + tableName + " table");
  records_.writeItems(out, filer.items(), tableId, head);
  records_.writeXData(out, symbolTable);
  RecordOptions record;
  record.name = tableName;  // LTYPE, LAYER and BLOCK_RECORD records are named as their tables
  for (const AcDbObjectId& id : symbolTable->recordIds()) {
    if (!dxfIsLiveObject(id)) continue;
    const auto layout = layouts_.find(id);
    record.layout = layout != layouts_.end() ? layout->second : AcDbHandle();
    if (!records_.writeRecord(out, id, record)) return false;
  }
  out.plain(0, "ENDTAB");
  return true;
}

bool DxfFileWriter::writeKeptTable(DxfGroupWriter& out, AcDbObjectId tableId) {
  const DxfKeptGroups* kept = keptGroupsOf(peekObject(tableId));
  out.plain(0, "TABLE");
  out.string(2, kept->tableName());
  RecordOptions head;
  head.name = "";
  head.ownerZero = true;
  if (!records_.writeRecord(out, tableId, head)) return false;
  RecordOptions record;
  record.dimStyleHandle = kept->tableName() == "DIMSTYLE";
  std::vector<std::string> registered;
  for (AcDbObjectId id : keptRecords_[tableId]) {
    if (!records_.writeRecord(out, id, record)) return false;
    if (const DxfKeptGroups* keptRecord = keptGroupsOf(peekObject(id))) {
      for (const DxfItem& item : keptRecord->items()) {
        if (item.code == 2) registered.push_back(item.text);
      }
    }
  }
  if (kept->tableName() == "APPID") writeAppIdRecords(out, missingAppIds(registered), tableId.handle());
  out.plain(0, "ENDTAB");
  return true;
}

void DxfFileWriter::writeDefaultTable(DxfGroupWriter& out, const std::string& tableName) {
  const AcDbHandle tableHandle = newHandle();
  std::vector<std::string> appIds;
  if (tableName == "APPID") appIds = missingAppIds({"ACAD"});
  writeDefaultTableText(
      out, tableName, tableHandle, [this] { return newHandle(); }, db_,
      [&] { writeAppIdRecords(out, appIds, tableHandle); });
}

bool DxfFileWriter::writeBlocks(DxfGroupWriter& out) {
  out.plain(0, "SECTION");
  out.plain(2, "BLOCKS");
  ReadOpen table(db_.blockTableId());
  auto* blockTable = AcDbBlockTable::cast(table.get());
  if (blockTable == nullptr) return fail("the drawing has no block table");
  for (const AcDbObjectId& id : blockTable->recordIds()) {
    if (!dxfIsLiveObject(id)) continue;
    const char* name = dxfRecordName(id);
    // The two spaces keep their entities in the ENTITIES section.
    const bool isSpace = strcasecmp(name, ACDB_MODEL_SPACE) == 0 || strcasecmp(name, ACDB_PAPER_SPACE) == 0;
    if (!writeBlock(out, id, !isSpace)) return false;
  }
  out.plain(0, "ENDSEC");
  return true;
}

bool DxfFileWriter::writeBlock(DxfGroupWriter& out, AcDbObjectId recordId, bool withEntities) {
  ReadOpen open(recordId);
  auto* record = AcDbBlockTableRecord::cast(open.get());
  if (record == nullptr) return fail("cannot open block " + dxfHandleText(recordId));
  const bool paper = strncasecmp(record->name(), ACDB_PAPER_SPACE, std::strlen(ACDB_PAPER_SPACE)) == 0;
  const auto begin = blockBegins_.find(recordId);
  out.plain(0, "BLOCK");
  out.handle(5, begin != blockBegins_.end() ? begin->second : newHandle());
  out.handle(330, recordId.handle());
  out.plain(100, "AcDbEntity");
  if (paper) out.integer(67, 1);
  out.plain(8, "0");
  out.plain(100, "AcDbBlockBegin");
  out.string(2, record->name());
  int flags = 0;
  if (record->isAnonymous()) flags |= 1;
  if (record->hasAttributeDefinitions()) flags |= 2;
  out.integer(70, flags);
  const AcGePoint3d origin = record->origin();
  out.point(10, origin.x, origin.y, origin.z);
  out.string(3, record->name());
  const char* path = "";
  record->pathName(path);
  out.string(1, path != nullptr ? path : "");
  const char* comments = "";
  record->comments(comments);
  if (comments != nullptr && comments[0] != '\0') out.string(4, comments);
  if (withEntities && !writeBlockEntities(out, recordId)) return false;
  const auto end = blockEnds_.find(recordId);
  out.plain(0, "ENDBLK");
  out.handle(5, end != blockEnds_.end() ? end->second : newHandle());
  out.handle(330, recordId.handle());
  out.plain(100, "AcDbEntity");
  if (paper) out.integer(67, 1);
  out.plain(8, "0");
  out.plain(100, "AcDbBlockEnd");
  return true;
}

bool DxfFileWriter::writeBlockEntities(DxfGroupWriter& out, AcDbObjectId recordId) {
  const auto* record = AcDbBlockTableRecord::cast(peekObject(recordId));
  if (record == nullptr) return true;
  if (DxfParallelEntities::worthIt(record->entityIds().size())) {
    return DxfParallelEntities(db_, reactors_, records_).write(out, record->entityIds(), entityCount_);
  }
  // The parts of a complex entity kept as it came follow it in the block and name it
  // as their owner, as they did in the file.
  AcDbHandle whole;
  for (const AcDbObjectId& id : record->entityIds()) {
    if (!dxfIsLiveObject(id)) continue;
    const DxfKeptGroups* kept = keptGroupsOf(peekObject(id));
    const bool part = kept != nullptr && isSequencePart(kept->dxfName());
    RecordOptions options;
    if (part) options.owner = whole;
    if (!part) whole = id.handle();
    if (!records_.writeRecord(out, id, options) || !records_.writeSubEntities(out, id)) return false;
    ++entityCount_;
  }
  return true;
}

bool DxfFileWriter::writeEntities(DxfGroupWriter& out) {
  out.plain(0, "SECTION");
  out.plain(2, "ENTITIES");
  ReadOpen table(db_.blockTableId());
  auto* blockTable = AcDbBlockTable::cast(table.get());
  if (blockTable == nullptr) return fail("the drawing has no block table");
  for (const char* space : {ACDB_MODEL_SPACE, ACDB_PAPER_SPACE}) {
    AcDbObjectId id;
    if (blockTable->getAt(space, id) == Acad::eOk && !writeBlockEntities(out, id)) return false;
  }
  out.plain(0, "ENDSEC");
  return true;
}

bool DxfFileWriter::writeObjects(DxfGroupWriter& out) {
  out.plain(0, "SECTION");
  out.plain(2, "OBJECTS");
  const AcDbObjectId root = db_.namedObjectsDictionaryId();
  RecordOptions rootOptions;
  rootOptions.ownerZero = true;
  if (dxfIsLiveObject(root) && !records_.writeRecord(out, root, rootOptions)) return false;
  RecordOptions options;
  for (AcDbObjectId id : objects_) {
    if (id == root) continue;
    if (!records_.writeRecord(out, id, options)) return false;
  }
  out.plain(0, "ENDSEC");
  return true;
}

void DxfFileWriter::noteXDataApps(const AcDbObject* object) {
  for (std::string& name : object->xDataAppNames()) xdataApps_.push_back(std::move(name));
  if (const DxfKeptGroups* kept = keptGroupsOf(object)) {
    for (const DxfItem& item : kept->items()) {
      if (item.code == AcDb::kDxfRegAppName) xdataApps_.push_back(item.text);
    }
  }
}

// The names of xdataApps_ not among the given APPID records, each once.
std::vector<std::string> DxfFileWriter::missingAppIds(const std::vector<std::string>& registered) const {
  std::vector<std::string> missing;
  auto among = [](const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& other) { return strcasecmp(other.c_str(), name.c_str()) == 0; });
  };
  for (const std::string& name : xdataApps_) {
    if (!name.empty() && !among(registered, name) && !among(missing, name)) missing.push_back(name);
  }
  return missing;
}

void DxfFileWriter::writeAppIdRecords(DxfGroupWriter& out, const std::vector<std::string>& names,
                                      const AcDbHandle& tableHandle) {
  for (const std::string& name : names) {
    out.plain(0, "APPID");
    out.handle(5, newHandle());
    out.handle(330, tableHandle);
    out.plain(100, "AcDbSymbolTableRecord");
    out.plain(100, "AcDbRegAppTableRecord");
    out.string(2, name);
    out.integer(70, 0);
  }
}
