#include "platform/cad/dxf/reading/dxf_file_reader.h"

#include <algorithm>
#include <unordered_map>

#include "platform/cad/db/db_stub.h"
#include "platform/cad/db/entities/db_entity.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/db/object_memory.h"
#include "platform/cad/db/runtime/rx_class.h"
#include "platform/cad/db/tables/db_block_table.h"
#include "platform/cad/db/tables/db_dictionary.h"
#include "platform/cad/db/tables/db_layer_table.h"
#include "platform/cad/db/tables/db_linetype_table.h"
#include "platform/cad/dxf/dxf_class_registry.h"
#include "platform/cad/dxf/dxf_number_text.h"
#include "platform/cad/dxf/dxf_sub_entities.h"
#include "platform/cad/dxf/dxf_xdata.h"
#include "platform/cad/dxf/reading/dxf_completed_records.h"
#include "platform/cad/dxf/reading/dxf_drawing_completion.h"
#include "platform/cad/dxf/reading/dxf_ellipse_axes.h"
#include "platform/cad/dxf/reading/dxf_group_items.h"
#include "platform/cad/dxf/reading/dxf_kept_records.h"
#include "platform/cad/dxf/reading/dxf_legacy_records.h"
#include "platform/cad/dxf/reading/dxf_structure.h"

namespace {

// Deletes an object that never joined the drawing.
struct ObjectDeleter {
  void operator()(AcDbObject* object) const { delete object; }
};
using NewObject = std::unique_ptr<AcDbObject, ObjectDeleter>;

std::string filerDetail(const AcDbDxfFiler& filer) {
  std::string detail = filer.errorMessage();
  while (!detail.empty() && (detail.front() == '\n' || detail.front() == ' ')) detail.erase(0, 1);
  if (detail.rfind("Error: ", 0) == 0) detail.erase(0, 7);
  return detail;
}

std::string errorText(Acad::ErrorStatus es, const AcDbDxfFiler& filer) {
  std::string text = acadErrorStatusText(es);
  const std::string detail = filerDetail(filer);
  if (!detail.empty()) text += " (" + detail + ")";
  return text;
}

const DxfItem* findItem(const std::vector<DxfItem>& items, int code) {
  for (const DxfItem& item : items) {
    if (item.code == code) return &item;
  }
  return nullptr;
}

std::string textOf(const std::vector<DxfItem>& items, int code) {
  const DxfItem* item = findItem(items, code);
  return item != nullptr ? item->text : std::string();
}

bool isSymbolClass(const AcRxClass* rxClass) {
  return rxClass->isDerivedFrom(AcDbSymbolTable::desc()) || rxClass->isDerivedFrom(AcDbSymbolTableRecord::desc());
}

// The live object a handle text names; null when none.
AcDbObject* objectOfHandle(AcDbDatabase& db, const std::string& handle) {
  AcDbObjectId id;
  if (handle.empty() || db.getAcDbObjectId(id, false, AcDbHandle(handle.c_str())) != Acad::eOk) return nullptr;
  return id.isErased() ? nullptr : peekObject(id);
}

}  // namespace

// The block records that entities are being appended to, kept open for write while a
// section lasts: opening one anew for each entity would be slow.
class DxfFileReader::OpenBlock {
 public:
  ~OpenBlock() { close(); }
  AcDbBlockTableRecord* open(AcDbObjectId id) {
    auto found = records_.find(id);
    if (found != records_.end()) return found->second;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, id, AcDb::kForWrite) != Acad::eOk) return nullptr;
    records_.emplace(id, record);
    return record;
  }
  void close() {
    for (auto& [id, record] : records_) record->close();
    records_.clear();
  }

 private:
  std::unordered_map<AcDbObjectId, AcDbBlockTableRecord*> records_;
};

// Dictionaries and layouts, for the completion of the drawing.
void DxfFileReader::noteObject(AcDbObjectId id) {
  const AcDbObject* object = peekObject(id);
  const DxfKeptGroups* kept = keptGroupsOf(object);
  const std::string_view name = kept != nullptr ? std::string_view(kept->dxfName()) : std::string_view();
  if (AcDbDictionary::cast(object) != nullptr || name == "DICTIONARY" || name == "ACDBDICTIONARYWDFLT") {
    notes_.dictionaries.push_back(id);
  } else if (name == "LAYOUT") {
    notes_.layouts.push_back(id);
  }
}

// The text style a text (a record of that name) names, which the drawing needs in its
// STYLE table.
void DxfFileReader::noteTextStyle(std::string_view name, const AcDbObject* entity) {
  if (name != "TEXT" && name != "MTEXT" && name != "ATTDEF" && name != "ATTRIB") return;
  std::string style;
  if (const auto* text = AcDbText::cast(entity)) {
    style = text->textStyleName();
  } else if (const DxfKeptGroups* kept = keptGroupsOf(entity)) {
    for (const DxfItem& item : kept->items()) {
      if (item.code == AcDb::kDxfTextStyleName) style = item.text;
    }
  }
  if (!style.empty()) notes_.usedStyles.emplace(dxfNameInCapitals(style), style);
}

template <class Add>
Acad::ErrorStatus DxfFileReader::addMendingHandle(AcDbObject* object, Add add) {
  Acad::ErrorStatus es = add();
  if (es != Acad::eHandleExists) return es;
  object->setPendingHandle(AcDbHandle());
  repairs_.note(DxfRepairLog::kHandleTaken);
  return add();
}

DxfFileReader::DxfFileReader(std::string_view text) : reader_(text), text_(text) {
  handleRepair_ = [this](const DxfGroup& group, std::string_view value) { return mendHandle(group, value); };
}

DxfFileReader::~DxfFileReader() = default;

bool DxfFileReader::failFromReader() {
  if (message_.empty()) message_ = reader_.error();
  return false;
}

bool DxfFileReader::fail(long line, const std::string& what) {
  if (message_.empty()) message_ = dxfPlace(line) + ": " + what;
  return false;
}

std::unique_ptr<AcDbDatabase> DxfFileReader::read(std::string& message) {
  registerDxfClasses();
  db_ = std::make_unique<AcDbDatabase>(false, true);
  db_->reserveObjects(reader_.expectedRecords());
  prepareMemory();
  openBlock_ = std::make_unique<OpenBlock>();
  bool sawEof = false;
  bool ok = readTopLevel(sawEof);
  if (ok && reader_.failed()) ok = failFromReader();
  if (ok && !sawEof) {
    // Every section closed and nothing after them: only the EOF is missing.
    if (sawSection_) {
      repairs_.note(DxfRepairLog::kMissingEof);
    } else {
      ok = fail(reader_.lastLine(), "the file ends early: no EOF (is it truncated?)");
    }
  }
  openBlock_->close();
  if (ok) ok = finish();
  if (!ok) {
    message = !message_.empty() ? message_ : reader_.error();
    openBlock_.reset();
    db_.reset();
    return nullptr;
  }
  if (unusableCount_ > warnings_.size()) {
    warnings_.push_back("... and " + std::to_string(unusableCount_ - warnings_.size()) +
                        " more records kept as they came but not usable");
  }
  return std::move(db_);
}

// Sections up to the EOF; what follows the EOF is not read.
bool DxfFileReader::readTopLevel(bool& sawEof) {
  DxfGroup group;
  while (reader_.next(group)) {
    if (group.code == 0 && group.value == "EOF") {
      sawEof = true;
      return true;
    }
    if (group.code == 999) continue;
    // Header variables whose SECTION start was lost are read as the header.
    if (group.code == 9) {
      reader_.pushBack();
      repairs_.note(DxfRepairLog::kSectionStart);
      if (!readHeader()) return false;
      sawSection_ = true;
      continue;
    }
    if (group.code != 0 || group.value != "SECTION") {
      return failAt(group, "expected a SECTION, found group " + std::to_string(group.code) + " '" +
                               std::string(group.value.substr(0, 40)) + "'");
    }
    DxfGroup name;
    if (!reader_.next(name)) return true;
    if (name.code != 2) return failAt(name, "a SECTION needs its name (group code 2)");
    if (!readSection(std::string(name.value))) return false;
    sawSection_ = true;
  }
  return true;
}

bool DxfFileReader::readSection(const std::string& name) {
  if (name != "HEADER") findHandseed();
  if (name == "HEADER") return readHeader();
  if (name == "CLASSES") return readClasses();
  if (name == "TABLES") return readTables();
  if (name == "BLOCKS") return readBlocks();
  if (name == "ENTITIES") return readEntities();
  if (name == "OBJECTS") return readObjects();
  return skipSection();
}

bool DxfFileReader::nextRecord(Record& record) {
  if (pendingRecord_) {
    record = std::move(*pendingRecord_);
    pendingRecord_.reset();
    return true;
  }
  if (prefetch_ != nullptr && nextPrefetched(record)) return true;
  if (!readRecord(record)) return false;
  notePrefetchable(record);
  return true;
}

bool DxfFileReader::readRecord(Record& record) {
  record.groups.clear();
  record.itemsReady = false;
  if (!reader_.next(record.start)) {
    if (reader_.failed()) return failFromReader();
    return fail(reader_.lastLine(), "the file ends inside a section (is it truncated?)");
  }
  if (record.start.code != 0) {
    return failAt(record.start,
                  "expected a record (group code 0), found group code " + std::to_string(record.start.code));
  }
  // An ENDSEC has no groups: what follows it is read at the top level.
  if (record.start.value == "ENDSEC") return true;
  DxfGroup group;
  while (reader_.next(group)) {
    if (group.code == 0) {
      reader_.pushBack();
      return true;
    }
    record.groups.push_back(group);
  }
  if (reader_.failed()) return failFromReader();
  // A record is always followed by another one, at least the ENDSEC of its section.
  return fail(reader_.lastLine(), "the file ends inside a section (is it truncated?)");
}

// The objects of a large file take about one and a half times the bytes of its text:
// their memory is made ready meanwhile.
void DxfFileReader::prepareMemory() {
  if (DxfRecordPrefetch::worthIt(text_.size())) object_memory::prepare(text_.size() / 2 * 3);
}

// A section's records are split ahead once it has shown itself long: a short one
// (the BLOCKS of most drawings) is not worth the threads.
void DxfFileReader::allowPrefetch() { recordsBeforePrefetch_ = 256; }

void DxfFileReader::notePrefetchable(const Record& record) {
  if (record.start.value == "ENDSEC") recordsBeforePrefetch_ = 0;
  if (recordsBeforePrefetch_ == 0 || --recordsBeforePrefetch_ != 0) return;
  if (reader_.binary() || reader_.failed() || !DxfRecordPrefetch::worthIt(text_.size() - reader_.offset())) return;
  reader_.unread();  // the start of the record after this one
  prefetch_ = std::make_unique<DxfRecordPrefetch>(text_, reader_.offset(), reader_.line(), reader_.codePage());
}

// False where the prefetch ends without a record: the reader goes on from there.
bool DxfFileReader::nextPrefetched(Record& record) {
  const bool taken = prefetch_->next(record);
  if (!prefetch_->ended()) return true;
  reader_.seek(prefetch_->offset(), prefetch_->line());
  prefetch_.reset();
  return taken;
}

bool DxfFileReader::recordItems(Record& record, std::vector<DxfItem>& items) {
  if (!record.itemsReady) return itemsOf(record, items);
  items.swap(record.items);
  record.itemsReady = false;
  return true;
}

bool DxfFileReader::itemsOf(const Record& record, std::vector<DxfItem>& items, std::size_t firstGroup) {
  items.clear();
  items.reserve(record.groups.size());
  if (firstGroup > record.groups.size()) firstGroup = record.groups.size();
  std::string error;
  if (!appendDxfItems(record.groups.data() + firstGroup, record.groups.data() + record.groups.size(), items, error,
                      nullptr, &handleRepair_)) {
    message_ = error;
    return false;
  }
  return true;
}

bool DxfFileReader::skipSection() {
  DxfGroup group;
  while (reader_.next(group)) {
    if (group.code == 0 && group.value == "ENDSEC") return true;
  }
  if (reader_.failed()) return failFromReader();
  return fail(reader_.lastLine(), "the file ends inside a section (is it truncated?)");
}

// Header variables: "9 $NAME" and the value groups after it.
bool DxfFileReader::readHeader() {
  DxfGroup group;
  std::vector<DxfGroup> groups;
  while (reader_.next(group)) {
    if (group.code == 0) {
      if (group.value != "ENDSEC") return failAt(group, "expected ENDSEC to close the HEADER");
      std::string error;
      std::vector<DxfItem> items;
      std::vector<long> lines;
      if (!appendDxfItems(groups.data(), groups.data() + groups.size(), items, error, &lines)) {
        message_ = error;
        return false;
      }
      if (!checkHeader(items, lines)) return false;
      headerItems_.insert(headerItems_.end(), std::make_move_iterator(items.begin()),
                          std::make_move_iterator(items.end()));
      for (std::size_t i = 0; i + 1 < headerItems_.size(); ++i) {
        if (headerItems_[i].code == 9 && headerItems_[i].text == "$HANDSEED") {
          fileHandseed_ = AcDbHandle(headerItems_[i + 1].text.c_str());
        }
      }
      // Objects the reader adds itself must not take a handle the file still uses.
      if (!fileHandseed_.isNull() && fileHandseed_ > db_->handseed()) db_->setHandseed(fileHandseed_);
      return true;
    }
    groups.push_back(group);
  }
  if (reader_.failed()) return failFromReader();
  return fail(reader_.lastLine(), "the file ends inside the HEADER (is it truncated?)");
}

bool DxfFileReader::checkHeader(const std::vector<DxfItem>& items, const std::vector<long>& lines) {
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    if (items[i].code == 9 && items[i].text == "$ACADVER") legacy_ = isPreR13Version(items[i + 1].text);
  }
  std::size_t bad = 0;
  std::string problem;
  if (!checkHeaderShape(items, bad, problem)) return fail(lines[bad], problem);
  return true;
}

bool DxfFileReader::readClasses() {
  Record record;
  std::vector<DxfItem> items;
  for (;;) {
    if (!nextRecord(record)) return false;
    if (record.start.value == "ENDSEC") return true;
    if (record.start.value != "CLASS") return failAt(record.start, "expected a CLASS record");
    // A CLASS holds its names, numbers and flags, nothing else.
    for (const DxfGroup& group : record.groups) {
      const int code = group.code;
      if (code != 1 && code != 2 && code != 3 && code != 90 && code != 91 && code != 280 && code != 281) {
        return failAt(group, "group code " + std::to_string(code) + " in a CLASS record");
      }
    }
    if (!itemsOf(record, items)) return false;
    const DxfItem* name = findItem(items, 1);
    // A class registered here needs no record of its own; the writer makes one.
    if (name != nullptr && acrxFindClassByDxfName(name->text.c_str()) != nullptr) continue;
    classItems_.push_back(DxfItem::makeText(0, "CLASS"));
    for (DxfItem& item : items) classItems_.push_back(std::move(item));
  }
}

bool DxfFileReader::readTables() {
  Record record;
  for (;;) {
    if (!nextRecord(record)) return false;
    if (record.start.value == "ENDSEC") return ensureCoreTables();
    const bool ok = record.start.value == "TABLE"        ? readTable(record)
                    : isDxfTableName(record.start.value) ? readTableWithoutStart(record)
                                                         : failAt(record.start, "expected a TABLE");
    if (!ok) return false;
  }
}

// Records of a table whose TABLE record was lost: the table is read as though it stood there.
bool DxfFileReader::readTableWithoutStart(Record& first) {
  Record head;
  head.start = DxfGroup{0, "TABLE", first.start.line};
  head.groups.push_back(DxfGroup{2, first.start.value, first.start.line});
  pendingRecord_ = std::move(first);
  repairs_.note(DxfRepairLog::kTableStart);
  return readTable(head);
}

bool DxfFileReader::readTable(Record& head) {
  if (head.groups.empty() || head.groups.front().code != 2) {
    return failAt(head.start, "a TABLE needs its name (group code 2) first");
  }
  if (!checkHandle(head, "TABLE", 1)) return false;
  const std::string tableName(head.groups.front().value);
  if (tableName == "BLOCK_RECORD") sawBlockRecordTable_ = true;
  std::vector<DxfItem> items;
  if (!itemsOf(head, items, 1)) return false;
  if (needsMarkers(items)) addTableMarkers(items);

  AcDbSymbolTable* coreTable = nullptr;
  DxfUnknownObject* keptTable = nullptr;
  AcDbObjectId tableId;
  if (tableName == "LTYPE" || tableName == "LAYER" || tableName == "BLOCK_RECORD") {
    AcDbObjectId existing = tableName == "LTYPE"   ? db_->linetypeTableId()
                            : tableName == "LAYER" ? db_->layerTableId()
                                                   : db_->blockTableId();
    if (existing.isNull()) {
      NewObject table(tableName == "LTYPE"   ? static_cast<AcDbObject*>(new AcDbLinetypeTable())
                      : tableName == "LAYER" ? static_cast<AcDbObject*>(new AcDbLayerTable())
                                             : static_cast<AcDbObject*>(new AcDbBlockTable()));
      if (!readInto(table.get(), head, std::move(items))) return false;
      if (!addObject(table.get(), head, &tableId)) return false;
      coreTable = AcDbSymbolTable::cast(table.release());
      if (tableName == "LTYPE") db_->setLinetypeTableId(tableId);
      if (tableName == "LAYER") db_->setLayerTableId(tableId);
      if (tableName == "BLOCK_RECORD") db_->setBlockTableId(tableId);
    } else if (acdbOpenObject(coreTable, existing, AcDb::kForWrite) != Acad::eOk) {
      return failAt(head.start, "cannot open the " + tableName + " table");
    }
  } else {
    if (!isDxfTableName(tableName)) return failAt(head.start, "unknown table '" + tableName.substr(0, 40) + "'");
    if (!keptTableNames_.insert(tableName).second) return failAt(head.start, "a second " + tableName + " table");
    auto* kept = new DxfUnknownObject();
    kept->setRole(DxfKeptGroups::kTable);
    kept->setDxfName("TABLE");
    kept->setTableName(tableName);
    if (!keep(kept, head, std::move(items))) return false;
    keptTable = kept;
    if (tableName == "STYLE") notes_.styleTable = kept->objectId();
  }
  // Closes the table however the records end.
  struct CloseTable {
    AcDbObject* table;
    ~CloseTable() { table->close(); }
  } closeTable{coreTable != nullptr ? static_cast<AcDbObject*>(coreTable) : keptTable};

  Record record;
  for (;;) {
    if (!nextRecord(record)) return false;
    const std::string_view type = record.start.value;
    if (type == "ENDTAB") return true;
    if (type == "ENDSEC" || type == "TABLE") return failAt(record.start, "the " + tableName + " table has no ENDTAB");
    if (!checkRecordFrame(record, tableName != "DIMSTYLE")) return false;
    if (keptTable != nullptr) {
      // DIMSTYLE records carry their handle as 105.
      for (DxfGroup& group : record.groups) {
        if (group.code == 105 && tableName == "DIMSTYLE") group.code = 5;
      }
      if (!itemsOf(record, items)) return false;
      if (needsMarkers(items)) addTableRecordMarkers(tableName, items);
      if (!checkTableRecordFrame(record, items, tableName)) return false;
      const std::string recordName = textOf(items, 2);
      NewObject owned(new DxfUnknownObject());
      auto* kept = static_cast<DxfUnknownObject*>(owned.get());
      kept->setRole(DxfKeptGroups::kTableRecord);
      kept->setDxfName(std::string(type));
      if (!readInto(kept, record, std::move(items))) return false;
      kept->setOwnerId(keptTable->objectId());  // the table it stands in, whatever it names
      if (!addObject(kept, record)) return false;
      noteTableRecord(tableName, recordName, {}, kept->objectId());
      owned.release()->close();
      continue;
    }
    if (!itemsOf(record, items)) return false;
    if (needsMarkers(items)) addTableRecordMarkers(tableName, items);
    const std::string recordName = textOf(items, 2), layout = textOf(items, 340);
    AcRxClass* recordClass = tableName == "LTYPE"   ? AcDbLinetypeTableRecord::desc()
                             : tableName == "LAYER" ? AcDbLayerTableRecord::desc()
                                                    : AcDbBlockTableRecord::desc();
    NewObject created(AcDbObject::cast(recordClass->create()));
    auto* symbolRecord = AcDbSymbolTableRecord::cast(created.get());
    if (symbolRecord == nullptr) return failAt(record.start, "cannot make a " + std::string(type) + " record");
    if (!readInto(symbolRecord, record, std::move(items))) return false;
    const Acad::ErrorStatus es = addMendingHandle(symbolRecord, [&] { return coreTable->add(symbolRecord); });
    if (es != Acad::eOk) {
      return failAt(record.start,
                    "cannot add " + tableName + " record '" + symbolRecord->name() + "': " + acadErrorStatusText(es));
    }
    noteTableRecord(tableName, recordName, layout, symbolRecord->objectId());
    created.release()->close();
  }
}

bool DxfFileReader::readBlocks() {
  if (!ensureCoreTables()) return false;
  allowPrefetch();
  Record record;
  for (;;) {
    if (!nextRecord(record)) return false;
    if (record.start.value == "ENDSEC") return true;
    if (record.start.value != "BLOCK") return failAt(record.start, "expected a BLOCK");
    if (!readBlock(record)) return false;
  }
}

bool DxfFileReader::readBlock(Record& begin) {
  std::vector<DxfItem> items;
  if (!itemsOf(begin, items)) return false;
  std::string blockName;
  if (!blockNameOf(items, blockName)) return false;
  AcDbObjectId blockId = findSymbolRecord(db_->blockTableId(), blockName.c_str());
  openBlock_->close();
  if (blockId.isNull() && !addBlockRecord(begin, items, blockName, blockId)) return false;
  AcDbBlockTableRecord* record = openBlock_->open(blockId);
  if (record == nullptr) return failAt(begin.start, "cannot open block '" + blockName + "'");
  if (const DxfItem* origin = findItem(items, 10)) {
    record->setOrigin(AcGePoint3d(origin->reals[0], origin->reals[1], origin->reals[2]));
  }
  if (const DxfItem* comments = findItem(items, 4)) record->setComments(comments->text.c_str());
  if (const DxfItem* path = findItem(items, 1); path != nullptr && !path->text.empty()) {
    record->setPathName(path->text.c_str());
  }
  auto keepBoundary = [&](const Record& boundary, const std::vector<DxfItem>& boundaryItems, DxfKeptGroups::Role role) {
    const DxfItem* handle = findItem(boundaryItems, 5);
    if (handle == nullptr || handle->text.empty()) return true;
    NewObject owned(new DxfUnknownObject());
    auto* kept = static_cast<DxfUnknownObject*>(owned.get());
    kept->setRole(role);
    kept->setDxfName(role == DxfKeptGroups::kBlockBegin ? "BLOCK" : "ENDBLK");
    kept->setPendingHandle(AcDbHandle(handle->text.c_str()));
    kept->setOwnerId(blockId);
    if (!addObject(kept, boundary)) return false;
    owned.release()->close();
    return true;
  };
  if (!keepBoundary(begin, items, DxfKeptGroups::kBlockBegin)) return false;

  Record record2;
  for (;;) {
    if (!nextRecord(record2)) return false;
    if (record2.start.value == "ENDBLK") {
      if (!sequenceClosed(record2.start)) return false;
      if (!itemsOf(record2, items)) return false;
      return keepBoundary(record2, items, DxfKeptGroups::kBlockEnd);
    }
    if (record2.start.value == "ENDSEC" || record2.start.value == "BLOCK") {
      return failAt(record2.start, "block '" + blockName + "' has no ENDBLK");
    }
    if (!readEntity(record2, blockId)) return false;
  }
}

// The name of the block a BLOCK record starts: its own, that of the block record it
// names as its owner, or a new one. Before R13 the spaces were named with a '$'.
bool DxfFileReader::blockNameOf(const std::vector<DxfItem>& items, std::string& name) {
  const DxfItem* named = findItem(items, 2);
  if (named == nullptr || trimDxfBlanks(named->text).empty()) named = findItem(items, 3);
  name = named != nullptr ? std::string(trimDxfBlanks(named->text)) : std::string();
  if (equalsIgnoringCase(name, "$MODEL_SPACE")) name = ACDB_MODEL_SPACE;
  if (equalsIgnoringCase(name, "$PAPER_SPACE")) name = ACDB_PAPER_SPACE;
  if (!name.empty()) return true;
  const DxfItem* owner = findItem(items, 330);
  if (const auto* ownerRecord =
          AcDbBlockTableRecord::cast(owner != nullptr ? objectOfHandle(*db_, owner->text) : nullptr)) {
    name = ownerRecord->name();
    repairs_.note(DxfRepairLog::kBlockNamedByRecord);
    return true;
  }
  // No INSERT can name a block that has no name: any free name serves.
  while (name.empty() || !findSymbolRecord(db_->blockTableId(), name.c_str()).isNull()) {
    name = "UNNAMED_" + std::to_string(++madeBlockNames_);
  }
  repairs_.note(DxfRepairLog::kBlockNamed);
  return true;
}

// The block record for a BLOCK that has none (files before R13 have no BLOCK_RECORD
// table). It takes the handle the BLOCK names as its owner where that is free, so that
// a layout naming it finds it.
bool DxfFileReader::addBlockRecord(const Record& begin, const std::vector<DxfItem>& items, const std::string& name,
                                   AcDbObjectId& blockId) {
  AcDbBlockTable* table = nullptr;
  if (acdbOpenObject(table, db_->blockTableId(), AcDb::kForWrite) != Acad::eOk) {
    return failAt(begin.start, "cannot open the block table");
  }
  NewObject owned(new AcDbBlockTableRecord());
  auto* record = static_cast<AcDbBlockTableRecord*>(owned.get());
  const DxfItem* owner = findItem(items, 330);
  if (owner != nullptr && !owner->text.empty() && objectOfHandle(*db_, owner->text) == nullptr) {
    record->setPendingHandle(AcDbHandle(owner->text.c_str()));
  }
  Acad::ErrorStatus es = record->setName(name.c_str());
  if (es == Acad::eOk) es = addMendingHandle(record, [&] { return table->add(blockId, record); });
  table->close();
  if (es != Acad::eOk) return failAt(begin.start, "cannot add block '" + name + "': " + acadErrorStatusText(es));
  owned.release()->close();
  if (!legacy_ && sawBlockRecordTable_) repairs_.note(DxfRepairLog::kBlockRecordMade);
  return true;
}

bool DxfFileReader::readEntities() {
  if (!ensureCoreTables()) return false;
  allowPrefetch();
  Record record;
  for (;;) {
    if (!nextRecord(record)) return false;
    if (record.start.value == "ENDSEC") {
      openBlock_->close();
      return sequenceClosed(record.start);
    }
    if (!readEntity(record, AcDbObjectId())) return false;
  }
}

// Reads one entity and appends it to blockId, or (when null) to the block it names as
// its owner, else to model space (paper space for entities marked 67 = 1).
bool DxfFileReader::readEntity(Record& record, AcDbObjectId blockId) {
  const std::string_view name = record.start.value;
  if (!checkRecordFrame(record)) return false;
  const DxfRecordKind& kind = classLookup_.kindOf(name);
  const bool part = kind.part;
  if (keptSequence_ && !part) {
    return failAt(record.start, "the VERTEX or ATTRIB records before this " + std::string(name) + " have no SEQEND");
  }
  if (!keptSequence_ && part) {
    return failAt(record.start, "a " + std::string(name) + " outside the POLYLINE or INSERT it belongs to");
  }
  if (!part && !kind.entity) return failAt(record.start, "a " + std::string(name) + " among the entities");
  if (keptSequence_ && equalsIgnoringCase(name, "SEQEND")) keptSequence_ = false;
  std::vector<DxfItem>& items = entityItems_;
  if (!recordItems(record, items)) return false;
  shapeEntity(name, items);
  mendEntity(name, items);
  NewObject created(readEntityRecord(record, items, part));
  // A POLYLINE always has its vertices, whatever its group 66 says.
  bool partsFollow = !part && (kind.polyline || announcesParts(record));
  if (created == nullptr || !checkPartsFollow(record, created.get(), partsFollow)) return false;
  auto* entity = AcDbEntity::cast(created.get());
  AcDbObjectId target = blockId;
  if (target.isNull()) {
    const AcDbObjectId owner = entity->ownerId();
    if (const auto* ownerBlock = AcDbBlockTableRecord::cast(peekObject(owner))) {
      // The ENTITIES section holds model and paper space only: an owner of another
      // name is a space renamed, whose entities would vanish from the drawing.
      if (!ownerBlock->isLayout()) {
        return failAt(record.start, "this " + std::string(name) + " of the ENTITIES section belongs to block \"" +
                                        ownerBlock->name() + "\", which is neither *Model_Space nor *Paper_Space");
      }
      target = owner;
    } else {
      AcDbBlockTable* table = AcDbBlockTable::cast(peekObject(db_->blockTableId()));
      const bool paper = [&] {
        for (const DxfGroup& group : record.groups) {
          if (group.code == 67) return group.value.find('1') != std::string_view::npos;
        }
        return false;
      }();
      if (table != nullptr) target = findSymbolRecord(db_->blockTableId(), paper ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE);
    }
  }
  AcDbBlockTableRecord* block = openBlock_->open(target);
  if (block == nullptr) return failAt(record.start, "no block to put this " + std::string(name) + " into");
  AcDbObjectId entityId;
  const Acad::ErrorStatus es = addMendingHandle(entity, [&] { return block->appendAcDbEntity(entityId, entity); });
  if (es != Acad::eOk) {
    return failAt(record.start, "cannot add this " + std::string(name) + ": " + acadErrorStatusText(es));
  }
  created.release();
  ++entityCount_;
  noteTextStyle(name, entity);
  // The parts of a complex entity kept as it came follow it as kept records, up to
  // their SEQEND.
  const bool ownsParts = takesSubEntities(entity);
  if (!ownsParts && partsFollow) keptSequence_ = true;
  const bool ok = !partsFollow || !ownsParts || readSubEntities(entity);
  entity->close();
  return ok;
}

bool DxfFileReader::announcesParts(const Record& record) {
  return std::any_of(record.groups.begin(), record.groups.end(), [](const DxfGroup& group) {
    return group.code == 66 && group.value.find('1') != std::string_view::npos;
  });
}

// Parts (group code 66) follow an entity that holds them, or one kept as it came that
// writes them back. A known kind without parts drops the flag when no part follows; a
// part that follows it would stand alone in the saved file.
bool DxfFileReader::checkPartsFollow(const Record& record, const AcDbObject* entity, bool& partsFollow) {
  if (!partsFollow || takesSubEntities(entity) || keptGroupsOf(entity) != nullptr) return true;
  Record next;
  if (!nextRecord(next)) return false;
  const bool part = classLookup_.kindOf(next.start.value).part;
  pendingRecord_ = std::move(next);
  partsFollow = false;
  if (!part) return true;
  const std::string name(record.start.value.substr(0, 40));
  return failAt(record.start, "this " + name + " has parts after it (group code 66), which a " + name + " cannot hold");
}

// A record of the frame or without a name cannot be kept, nor one with the handles of
// two records (the start of the second one lost) or with groups out of their place:
// written back it would break the file.
bool DxfFileReader::checkRecordFrame(const Record& record, bool oneHandle) {
  const DxfGroup& start = record.start;
  if (start.value.empty()) return failAt(start, "a record without a name (group code 0 with no value)");
  const std::string name(start.value.substr(0, 40));
  if (std::any_of(start.value.begin(), start.value.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    return failAt(start, "a record name with a control character");
  }
  if (classLookup_.kindOf(start.value).lowerCase) {
    return failAt(start, "a " + name + ": the names of records are written in capitals");
  }
  if (classLookup_.kindOf(start.value).frame) {
    return failAt(start, "a " + name + " cannot stand here (is the record that ends the part before it missing?)");
  }
  if (record.groups.empty() && !equalsIgnoringCase(start.value, "SEQEND")) {
    return failAt(start, "a " + name + " with no groups (is the rest of it missing?)");
  }
  // Extended data ends a record: from the first application name (1001) on, only its groups.
  const auto xdata = std::find_if(record.groups.begin(), record.groups.end(),
                                  [](const DxfGroup& group) { return group.code == AcDb::kDxfRegAppName; });
  const auto stray = std::find_if(xdata, record.groups.end(), [](const DxfGroup& group) { return group.code < 1000; });
  if (stray != record.groups.end()) {
    return failAt(*stray, "group code " + std::to_string(stray->code) + " after the extended data of this " + name);
  }
  if (!checkBraces(record, name)) return false;
  return !oneHandle || checkHandle(record, name, 0);
}

// The groups of a record up to the data of a record that holds groups of any code.
std::span<const DxfGroup> DxfFileReader::recordFrame(const Record& record) {
  const std::string_view dataPart = dataPartOf(record.start.value);
  auto end = record.groups.end();
  if (!dataPart.empty()) {
    end = std::find_if(record.groups.begin(), record.groups.end(), [&](const DxfGroup& group) {
      return group.code == AcDb::kDxfSubclass && trimDxfBlanks(group.value) == dataPart;
    });
  }
  return {record.groups.data(), static_cast<std::size_t>(end - record.groups.begin())};
}

bool DxfFileReader::needsMarkers(const std::vector<DxfItem>& items) const {
  return legacy_ || lacksSubclassMarkers(items);
}

// A record of an entity without its own parts is given them. The flags of a POLYLINE
// are kept for the VERTEX records after it.
void DxfFileReader::shapeEntity(std::string_view name, std::vector<DxfItem>& items) {
  if (equalsIgnoringCase(name, "POLYLINE")) {
    const DxfItem* flags = findItem(items, 70);
    polylineFlags_ = flags != nullptr ? flags->integer : 0;
  }
  if (legacy_ || lacksOwnParts(items)) addEntityMarkers(name, items, polylineFlags_);
}

// Values out of the range of their kind that other readers take as the same geometry
// in range.
void DxfFileReader::mendEntity(std::string_view name, std::vector<DxfItem>& items) {
  if (name == "ELLIPSE" && swapEllipseAxes(items)) repairs_.note(DxfRepairLog::kEllipseAxesSwapped);
}

// A group where a handle belongs that holds no number: the record's own handle is
// given up for a new one; a pointer that names a text style (as some programs write
// 340 of a DIMSTYLE) or a block points at it; any other is left out.
std::string DxfFileReader::mendHandle(const DxfGroup& group, std::string_view value) {
  // A group read again (its record's points put in order) is counted once.
  const bool counted = !mendedLines_.insert(group.line).second;
  auto note = [&](DxfRepairLog::Repair repair) {
    if (!counted) repairs_.note(repair);
  };
  if (group.code == 5 || group.code == 105) {
    note(DxfRepairLog::kBadHandle);
    return {};
  }
  const std::string name(trimDxfBlanks(value));
  if (const auto style = textStyleHandles_.find(dxfNameInCapitals(name)); style != textStyleHandles_.end()) {
    note(DxfRepairLog::kPointerByName);
    return style->second;
  }
  const AcDbObjectId block = findSymbolRecord(db_->blockTableId(), name.c_str());
  if (!block.isNull()) {
    note(DxfRepairLog::kPointerByName);
    char text[AcDbHandle::kStrSiz];
    block.handle().getIntoAsciiBuffer(text);
    return text;
  }
  note(DxfRepairLog::kPointerDropped);
  return {};
}

// What later records may name: text styles by name, block records by their layout.
void DxfFileReader::noteTableRecord(const std::string& tableName, const std::string& name, const std::string& layout,
                                    AcDbObjectId id) {
  char handle[AcDbHandle::kStrSiz];
  id.handle().getIntoAsciiBuffer(handle);
  if (tableName == "STYLE" && !name.empty()) {
    textStyleHandles_.emplace(dxfNameInCapitals(name), handle);
    notes_.listedStyles.insert(dxfNameInCapitals(name));
  }
  if (tableName == "BLOCK_RECORD" && !layout.empty()) notes_.recordOfLayout.emplace(layout, handle);
}

// A file that does not name its handle seed: the objects the reader makes take
// handles above the highest one the file holds.
void DxfFileReader::findHandseed() {
  if (handseedChecked_) return;
  handseedChecked_ = true;
  if (!fileHandseed_.isNull()) return;
  DxfGroupReader scan(text_);
  DxfGroup group;
  AcDbHandle highest;
  while (scan.next(group)) {
    if (group.code != 5 && group.code != 105) continue;
    std::uint64_t value = 0;
    const std::string_view text = trimDxfBlanks(group.value);
    if (!text.empty() && parseDxfHex(text, value) && AcDbHandle(value) > highest) highest = AcDbHandle(value);
  }
  if (!highest.isNull()) {
    fileHandseed_ = ++highest;
    if (fileHandseed_ > db_->handseed()) db_->setHandseed(fileHandseed_);
  }
}

// One handle at the most, as group `at` (the first after what names the record); before
// R13 it may stand anywhere. The data of a SORTENTSTABLE holds handles of entities.
bool DxfFileReader::checkHandle(const Record& record, const std::string& name, std::size_t at) {
  const std::span<const DxfGroup> frame = recordFrame(record);
  const auto handles = std::count_if(frame.begin(), frame.end(), [](const DxfGroup& group) { return group.code == 5; });
  if (handles > 1) {
    return failAt(record.start,
                  "this " + name + " has two handles (group code 5): is the start of the record after it missing?");
  }
  if (handles == 1 && !legacy_ && (record.groups.size() <= at || record.groups[at].code != 5)) {
    return failAt(record.start, "the handle (group code 5) of this " + name + " is not in its place, group " +
                                    std::to_string(at + 1) + " of the record");
  }
  return true;
}

// Groups in braces: "102 {NAME", its groups, "102 }". The data of an XRECORD may hold
// 102 groups of any value.
bool DxfFileReader::checkBraces(const Record& record, const std::string& name) {
  bool open = false;
  for (const DxfGroup& group : recordFrame(record)) {
    if (group.code != 102) continue;
    const std::string_view brace = trimDxfBlanks(group.value);
    if (brace.size() > 1 && brace.front() == '{' && !open) {
      open = true;
    } else if (brace == "}" && open) {
      open = false;
    } else {
      return failAt(record.start, "this " + name + " has a stray group code 102 '" + std::string(brace.substr(0, 40)) +
                                      "' (groups in braces open with '{NAME' and close with '}')");
    }
  }
  if (open) return failAt(record.start, "a group in braces (code 102) of this " + name + " is not closed");
  return true;
}

// A record of a kept table: the parts AcDbSymbolTableRecord and the table's own, its
// name (group code 2) in the second. A text style for the shapes of a linetype has an
// empty name.
bool DxfFileReader::checkTableRecordFrame(const Record& record, const std::vector<DxfItem>& items,
                                          const std::string& tableName) {
  const std::vector<std::string_view> expected = {"AcDbSymbolTableRecord", tableRecordSubclass(tableName)};
  std::vector<std::string_view> parts;
  bool named = false;
  for (const DxfItem& item : items) {
    if (item.code == AcDb::kDxfSubclass) parts.push_back(item.text);
    if (item.code == 2 && parts.size() == 2 && (!trimDxfBlanks(item.text).empty() || tableName == "STYLE")) {
      named = true;
    }
  }
  if (parts != expected) {
    return failAt(record.start, "this " + tableName + " record lacks its parts " + std::string(expected[0]) + " and " +
                                    std::string(expected[1]) + " (group code 100), or has others");
  }
  if (!named) return failAt(record.start, "a " + tableName + " record without its name (group code 2)");
  return true;
}

bool DxfFileReader::sequenceClosed(const DxfGroup& end) {
  if (!keptSequence_) return true;
  return failAt(end, "a run of VERTEX or ATTRIB records has no SEQEND");
}

// The parts that follow a complex entity (open for write), up to their SEQEND.
bool DxfFileReader::readSubEntities(AcDbEntity* owner) {
  Record record;
  for (;;) {
    if (!nextRecord(record)) return false;
    const std::string name(record.start.value);
    if (name == "SEQEND") {
      std::vector<DxfItem> items;
      if (!itemsOf(record, items)) return false;
      if (const DxfItem* handle = findItem(items, 5); handle != nullptr && !handle->text.empty()) {
        setSequenceEndHandle(owner, AcDbHandle(handle->text.c_str()));
      }
      return true;
    }
    if (name == "ENDSEC" || name == "ENDBLK")
      return failAt(record.start, "a run of VERTEX or ATTRIB records has no SEQEND");
    if (!classLookup_.kindOf(name).part) {
      return failAt(record.start, "the VERTEX or ATTRIB records before this " + name.substr(0, 40) + " have no SEQEND");
    }
    std::vector<DxfItem> items;
    if (!itemsOf(record, items)) return false;
    shapeEntity(record.start.value, items);
    NewObject created(readEntityRecord(record, items, false, owner));
    if (created == nullptr) return false;
    noteTextStyle(record.start.value, created.get());
    const Acad::ErrorStatus es = appendSubEntity(owner, AcDbEntity::cast(created.get()));
    if (es != Acad::eOk) {
      return failAt(record.start, "a " + name + " cannot belong to the entity before it: " + acadErrorStatusText(es));
    }
    created.release();  // the owner has it
  }
}

bool DxfFileReader::readObjects() {
  if (!ensureCoreTables()) return false;
  Record record;
  for (;;) {
    if (!nextRecord(record)) return false;
    if (record.start.value == "ENDSEC") return true;
    if (!checkRecordFrame(record)) return false;
    if (!classLookup_.kindOf(record.start.value).object) {
      return failAt(record.start, "a " + std::string(record.start.value) + " among the objects");
    }
    if (!readObject(record)) return false;
  }
}

bool DxfFileReader::readObject(Record& record) {
  std::vector<DxfItem> items;
  if (!itemsOf(record, items)) return false;
  const std::string name(record.start.value);
  AcRxClass* rxClass = classLookup_.find(name);
  NewObject created;
  if (rxClass != nullptr && !isSymbolClass(rxClass) && !rxClass->isDerivedFrom(AcDbEntity::desc())) {
    created.reset(AcDbObject::cast(rxClass->create()));
  }
  // Another program's object, or one that does not read as its kind: kept as it came.
  if (created == nullptr || !readInto(created.get(), record, items, false)) {
    NewObject kept(new DxfUnknownObject());
    static_cast<DxfUnknownObject*>(kept.get())->setDxfName(name);
    if (!readInto(kept.get(), record, items, true)) return false;
    if (created != nullptr) {
      if (!checkKeptParts(record, kept.get(), rxClass)) return false;
      noteUnusable(record, items);
    }
    if (!addObject(kept.get(), record)) return false;
    noteObject(kept->objectId());
    kept.release()->close();
    return true;
  }
  AcDbObjectId id;
  if (!addObject(created.get(), record, &id)) return false;
  noteObject(id);
  AcDbObject* object = created.release();
  // The first dictionary that nothing owns is the drawing's root.
  if (db_->namedObjectsDictionaryId().isNull() && AcDbDictionary::cast(object) != nullptr &&
      object->ownerId().isNull()) {
    db_->setNamedObjectsDictionaryId(id);
  }
  object->close();
  return true;
}

bool DxfFileReader::readInto(AcDbObject* object, const Record& record, std::vector<DxfItem> items) {
  return readInto(object, record, items, true);
}

bool DxfFileReader::readInto(AcDbObject* object, const Record& record, std::vector<DxfItem>& items, bool report) {
  if (object == nullptr) return failAt(record.start, "cannot make a " + std::string(record.start.value));
  // Extended data trails the fields: a known class reads the fields only, and a kept
  // record keeps it among its groups.
  auto* kept = const_cast<DxfKeptGroups*>(keptGroupsOf(object));
  std::vector<DxfItem> xdata;
  if (kept == nullptr) {
    const auto start = items.begin() + static_cast<long>(xDataStart(items));
    xdata.assign(std::make_move_iterator(start), std::make_move_iterator(items.end()));
    items.erase(start, items.end());
  }
  const std::size_t itemCount = items.size();
  DxfItemFiler filer(std::move(items), db_.get());
  Acad::ErrorStatus es = object->dxfIn(&filer);
  std::string problem;
  if (es == Acad::eOk && !applyXData(object, xdata.data(), xdata.data() + xdata.size(), problem)) {
    es = Acad::eInvalidInput;
  }
  if (es != Acad::eOk) {
    if (!report) {
      unreadReason_ = !problem.empty()              ? problem
                      : !filerDetail(filer).empty() ? filerDetail(filer)
                                                    : acadErrorStatusText(es);
      items = filer.takeItems();
      items.insert(items.end(), std::make_move_iterator(xdata.begin()), std::make_move_iterator(xdata.end()));
      return false;
    }
    const std::string reason = problem.empty() ? errorText(es, filer) : problem;
    return failAt(record.start, "cannot read this " + std::string(record.start.value) + ": " + reason);
  }
  // What a kept record did not take as common fields is kept exactly as it came.
  if (kept != nullptr) {
    const std::size_t taken = itemCount - kept->items().size();
    kept->setItems(std::vector<DxfItem>(filer.items().begin() + static_cast<long>(taken), filer.items().end()));
  }
  items = filer.takeItems();  // the memory serves the next record
  return true;
}

// An entity of a known kind, or a kept one when the record does not read as that kind
// (another program's variant): nothing of the file is lost.
AcDbEntity* DxfFileReader::readEntityRecord(const Record& record, std::vector<DxfItem>& items, bool asItCame,
                                            const AcDbObject* owner) {
  NewObject created;
  AcRxClass* unreadKind = nullptr;  // the known kind the record did not read as
  if (!asItCame) {
    created.reset(newEntityFor(record, items, owner));
    if (created != nullptr && keptGroupsOf(created.get()) == nullptr) {
      if (readInto(created.get(), record, items, false)) return AcDbEntity::cast(created.release());
      unreadKind = created->isA();
      created.reset();
    }
  }
  if (created == nullptr) {
    auto* kept = new DxfUnknownEntity();
    kept->setDxfName(std::string(record.start.value));
    created.reset(kept);
  }
  if (!readInto(created.get(), record, items, true)) return nullptr;
  if (!checkKeptParts(record, created.get(), unreadKind)) return nullptr;
  if (unreadKind != nullptr) noteUnusable(record, items);
  return AcDbEntity::cast(created.release());
}

AcDbEntity* DxfFileReader::newEntityFor(const Record& record, const std::vector<DxfItem>& items,
                                        const AcDbObject* owner) {
  if (owner != nullptr) {
    if (AcDbEntity* part = newSubEntityFor(owner, record.start.value)) return part;
  }
  // The 2D, 3D and mesh forms of a POLYLINE are told by its flags, the single and array
  // forms of an INSERT by its part and counts.
  if (classLookup_.kindOf(record.start.value).polyline) return newPolylineFor(items);
  if (record.start.value == "INSERT") return newBlockReferenceFor(items);
  return classLookup_.createEntity(record.start.value);
}

// A record is kept as it came only with the parts (group code 100) its kind has, as the
// writer will write it: other parts mean the frame of the records is broken (a record
// start lost, two records run together, fields out of their place), which no reader of
// the saved file could take. A known kind has the parts it writes itself (the 2D, 3D and
// mesh forms of a POLYLINE differ); any other entity has AcDbEntity and one of its own,
// except a SEQEND.
bool DxfFileReader::checkKeptParts(const Record& record, const AcDbObject* kept, AcRxClass* kind) {
  const std::vector<std::string>* known = kind != nullptr && !classLookup_.kindOf(record.start.value).polyline
                                              ? classLookup_.subclassMarkers(kind)
                                              : nullptr;
  const bool entity = AcDbEntity::cast(kept) != nullptr;
  if (known == nullptr && !entity) return true;
  DxfItemFiler written(db_.get());
  std::vector<std::string> found;
  if (kept->dxfOut(&written) == Acad::eOk) {
    for (const DxfItem& item : written.items()) {
      if (item.code == AcDb::kDxfSubclass) found.push_back(item.text);
    }
  }
  // A SEQEND has no part of its own.
  const std::size_t least = equalsIgnoringCase(record.start.value, "SEQEND") ? 1 : 2;
  if (known != nullptr ? found == *known : found.size() >= least && found.front() == "AcDbEntity") return true;
  auto list = [](const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name.substr(0, 40);
    return text.empty() ? std::string("none") : text;
  };
  const std::string name(record.start.value.substr(0, 40));
  return failAt(record.start, "this " + name + " has the parts " + list(found) + " (group code 100), " +
                                  (known != nullptr ? "not those of a " + name + " (" + list(*known) + ")"
                                                    : "not AcDbEntity and one of its own"));
}

void DxfFileReader::noteUnusable(const Record& record, const std::vector<DxfItem>& items) {
  ++unusableCount_;
  if (warnings_.size() >= kWarningsShown) return;
  const DxfItem* handle = findItem(items, 5);
  std::string text = std::string(record.start.value.substr(0, 40));
  text += handle != nullptr && !handle->text.empty() ? " " + handle->text : " without a handle";
  warnings_.push_back(text + " (" + dxfPlace(record.start.line) +
                      ") is kept as it came but cannot be used: " + unreadReason_);
}

bool DxfFileReader::addObject(AcDbObject* object, const Record& record, AcDbObjectId* id) {
  AcDbObjectId added;
  const Acad::ErrorStatus es = addMendingHandle(object, [&] { return db_->addAcDbObject(added, object); });
  if (es != Acad::eOk)
    return failAt(record.start, "cannot add this " + std::string(record.start.value) + ": " + acadErrorStatusText(es));
  if (id != nullptr) *id = added;
  return true;
}

bool DxfFileReader::keep(DxfUnknownObject* kept, const Record& record, std::vector<DxfItem> items) {
  NewObject owned(kept);
  if (!readInto(kept, record, std::move(items))) return false;
  if (!addObject(kept, record)) return false;
  owned.release();
  return true;
}

bool DxfFileReader::ensureCoreTables() {
  openBlock_->close();
  std::string problem;
  if (!ensureStandardRecords(*db_, problem)) return fail(reader_.line(), problem);
  return true;
}

bool DxfFileReader::finish() {
  openBlock_->close();
  // Objects made from here on take handles above every handle of the file.
  if (!fileHandseed_.isNull() && fileHandseed_ > db_->handseed()) db_->setHandseed(fileHandseed_);
  std::string problem;
  if (!completeDrawing(*db_, headerItems_, classItems_, problem)) return fail(reader_.lastLine(), problem);
  adoptDictionaryEntries(*db_, notes_);
  mendLayoutLinks(*db_, notes_, repairs_);
  addMissingTextStyles(*db_, notes_);
  return true;
}
