// DxfFileReader: builds a new drawing from the text of a DXF file of any version from
// R10 on. Objects read their own fields (dxfInFields, found by DXF name in the class
// dictionary, so classes a plug-in registered are read too); the reader walks the
// sections, keeps handles, puts entities into their blocks, keeps what it has no class
// for and makes up what older versions do not write. Damage it can mend unambiguously
// is mended and counted (repairSummary); other damage stops it with "line N: ..." and
// no drawing.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/cad/db/db_database.h"
#include "platform/cad/db/filing/dxf_item_filer.h"
#include "platform/cad/dxf/dxf_class_registry.h"
#include "platform/cad/dxf/reading/dxf_completed_records.h"
#include "platform/cad/dxf/reading/dxf_group_items.h"
#include "platform/cad/dxf/reading/dxf_group_reader.h"
#include "platform/cad/dxf/reading/dxf_record_prefetch.h"
#include "platform/cad/dxf/reading/dxf_repair_log.h"

class AcDbBlockTableRecord;
class AcDbEntity;
class AcDbSymbolTable;
class AcRxClass;
class DxfUnknownObject;

class DxfFileReader {
 public:
  explicit DxfFileReader(std::string_view text);
  ~DxfFileReader();
  DxfFileReader(const DxfFileReader&) = delete;
  DxfFileReader& operator=(const DxfFileReader&) = delete;

  // The drawing, or null with the reason in message.
  std::unique_ptr<AcDbDatabase> read(std::string& message);
  long entityCount() const { return entityCount_; }
  // Records of a known kind kept as they came because they do not read as that kind:
  // "LWPOLYLINE 2A (line 120) is kept as it came but cannot be used: ...", one a record
  // up to a limit, then a count of the rest.
  const std::vector<std::string>& warnings() const { return warnings_; }
  // One line telling what was mended in a damaged file; empty when nothing was.
  std::string repairSummary() const { return repairs_.summary(); }

 private:
  using Record = DxfRecord;
  class OpenBlock;

  bool readTopLevel(bool& sawEof);
  bool readSection(const std::string& name);
  bool readHeader();
  bool readClasses();
  bool readTables();
  bool readTable(Record& head);
  bool readTableWithoutStart(Record& first);
  bool readBlocks();
  bool readBlock(Record& begin);
  bool blockNameOf(const std::vector<DxfItem>& items, std::string& name);
  bool addBlockRecord(const Record& begin, const std::vector<DxfItem>& items, const std::string& name,
                      AcDbObjectId& blockId);
  bool readEntities();
  bool readObjects();
  bool skipSection();

  bool nextRecord(Record& record);
  bool readRecord(Record& record);
  // The records of a large ENTITIES or BLOCKS section are split ahead on other threads.
  void allowPrefetch();
  void notePrefetchable(const Record& record);
  void prepareMemory();
  bool nextPrefetched(Record& record);
  // The items of all groups of a record: those split ahead, or made now.
  bool recordItems(Record& record, std::vector<DxfItem>& items);
  bool itemsOf(const Record& record, std::vector<DxfItem>& items, std::size_t firstGroup = 0);
  bool readEntity(Record& record, AcDbObjectId blockId);
  bool readSubEntities(AcDbEntity* owner);
  // asItCame: kept without trying its class (a part of a complex entity kept as it came).
  // owner: the complex entity whose part the record is, or null.
  AcDbEntity* readEntityRecord(const Record& record, std::vector<DxfItem>& items, bool asItCame = false,
                               const AcDbObject* owner = nullptr);
  // The entity of its class a record is tried as; null for a kind kept as it came.
  AcDbEntity* newEntityFor(const Record& record, const std::vector<DxfItem>& items, const AcDbObject* owner);
  // A record of a known kind that does not read as that kind, kept as it came.
  void noteUnusable(const Record& record, const std::vector<DxfItem>& items);
  // kind: the known kind the record did not read as, or null.
  bool checkKeptParts(const Record& record, const AcDbObject* kept, AcRxClass* kind);
  bool readObject(Record& record);
  bool readInto(AcDbObject* object, const Record& record, std::vector<DxfItem> items);
  bool readInto(AcDbObject* object, const Record& record, std::vector<DxfItem>& items, bool report);
  bool addObject(AcDbObject* object, const Record& record, AcDbObjectId* id = nullptr);
  // Adds through add(); a handle another object holds is given up for a new one.
  template <class Add>
  Acad::ErrorStatus addMendingHandle(AcDbObject* object, Add add);
  bool keep(DxfUnknownObject* kept, const Record& record, std::vector<DxfItem> items);

  bool checkHeader(const std::vector<DxfItem>& items, const std::vector<long>& lines);
  bool checkRecordFrame(const Record& record, bool oneHandle = true);
  bool checkBraces(const Record& record, const std::string& name);
  bool checkHandle(const Record& record, const std::string& name, std::size_t at);
  static std::span<const DxfGroup> recordFrame(const Record& record);
  bool checkTableRecordFrame(const Record& record, const std::vector<DxfItem>& items, const std::string& tableName);
  // Records of files before R13, and of exporters that write no subclass markers.
  bool needsMarkers(const std::vector<DxfItem>& items) const;
  void shapeEntity(std::string_view name, std::vector<DxfItem>& items);
  void mendEntity(std::string_view name, std::vector<DxfItem>& items);
  std::string mendHandle(const DxfGroup& group, std::string_view value);
  void noteTableRecord(const std::string& tableName, const std::string& name, const std::string& layout,
                       AcDbObjectId id);
  void findHandseed();
  void noteObject(AcDbObjectId id);
  void noteTextStyle(std::string_view name, const AcDbObject* entity);
  bool sequenceClosed(const DxfGroup& end);
  static bool announcesParts(const Record& record);
  bool checkPartsFollow(const Record& record, const AcDbObject* entity, bool& partsFollow);
  bool ensureCoreTables();
  bool finish();
  bool fail(long line, const std::string& what);
  bool failFromReader();
  bool failAt(const DxfGroup& group, const std::string& what) { return fail(group.line, what); }

  DxfGroupReader reader_;
  std::string_view text_;
  bool legacy_ = false;  // a version before R13
  bool sawSection_ = false;
  bool handseedChecked_ = false;
  bool sawBlockRecordTable_ = false;
  DxfRepairLog repairs_;
  DxfHandleRepair handleRepair_;
  std::unordered_set<long> mendedLines_;
  std::optional<Record> pendingRecord_;                            // read ahead, comes next from nextRecord
  std::unique_ptr<DxfRecordPrefetch> prefetch_;
  int recordsBeforePrefetch_ = 0;                                  // in a section that may be split ahead
  std::unordered_map<std::string, std::string> textStyleHandles_;  // by name in capitals

  long madeBlockNames_ = 0;
  DxfReadNotes notes_;              // what the completion of the drawing needs
  std::int64_t polylineFlags_ = 0;  // of the last POLYLINE, for its vertices
  DxfClassLookup classLookup_;
  std::vector<DxfItem> entityItems_;  // reused from entity to entity
  static constexpr std::size_t kWarningsShown = 20;
  std::vector<std::string> warnings_;
  std::size_t unusableCount_ = 0;
  std::string unreadReason_;   // why the last record did not read as its kind
  bool keptSequence_ = false;  // inside the kept parts of a complex entity kept as it came
  std::set<std::string> keptTableNames_;
  std::unique_ptr<AcDbDatabase> db_;
  std::unique_ptr<OpenBlock> openBlock_;
  std::string message_;
  long entityCount_ = 0;
  AcDbHandle fileHandseed_;
  std::string currentLayer_, currentLinetype_;
  DxfUnknownObject* header_ = nullptr;   // the header variables, kept while reading
  DxfUnknownObject* classes_ = nullptr;  // CLASS records of other programs
  std::vector<DxfItem> headerItems_, classItems_;
};
