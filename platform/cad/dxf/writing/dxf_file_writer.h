// DxfFileWriter: the text of a DXF R2000 (AC1015) file for a drawing. Every object
// writes its own fields (dxfOutFields); the writer lays out the sections around them,
// adds owner reactors, and fills in the table records and block boundaries the
// drawing does not hold, with handles above the drawing's handle seed.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/cad/db/db_database.h"
#include "platform/cad/db/filing/dxf_item_filer.h"
#include "platform/cad/dxf/writing/dxf_group_writer.h"
#include "platform/cad/dxf/writing/dxf_record_writer.h"
#include "platform/cad/dxf/writing/dxf_save_notes.h"

class AcRxClass;
class DxfTextSink;
class DxfKeptGroups;

class DxfFileWriter {
 public:
  explicit DxfFileWriter(AcDbDatabase& database);

  // The whole file; false with a message when an object cannot be written.
  bool write(DxfTextBuffer& text, std::string& message);
  // The whole file into sink, as it is written where it can be: on failure the sink
  // may hold a part of it. What the sink could not take it tells itself.
  bool write(DxfTextSink& sink, std::string& message);
  // Entities written (the benchmark's measure).
  long entityCount() const { return entityCount_; }
  // What the file holds that R2000 has no form for, after write().
  const DxfSaveNotes& notes() { return records_.notes(); }

 private:
  using RecordOptions = DxfRecordWriter::Options;

  // What survey asks of an object that its class alone decides.
  struct SurveyClass {
    const AcRxClass* rxClass;
    bool entity;
    bool complex;  // an entity with parts of its own
    bool symbol;   // a symbol table or one of its records
    bool group;
    bool classEntry;
  };
  void survey();
  const SurveyClass& surveyClassOf(const AcDbObject* object);
  void noteLayout(const DxfKeptGroups& kept, AcDbObjectId layoutId);
  void writeHeader(DxfGroupWriter& out, const std::string& codePage);
  void writeClasses(DxfGroupWriter& out);
  bool writeTables(DxfGroupWriter& out);
  bool writeBlocks(DxfGroupWriter& out);
  bool writeEntities(DxfGroupWriter& out);
  bool writeObjects(DxfGroupWriter& out);

  bool writeCoreTable(DxfGroupWriter& out, const char* tableName, AcDbObjectId tableId);
  bool writeKeptTable(DxfGroupWriter& out, AcDbObjectId tableId);
  void writeDefaultTable(DxfGroupWriter& out, const std::string& tableName);
  bool writeBlock(DxfGroupWriter& out, AcDbObjectId recordId, bool withEntities);
  bool writeBlockEntities(DxfGroupWriter& out, AcDbObjectId recordId);
  void noteXDataApps(const AcDbObject* object);
  std::vector<std::string> missingAppIds(const std::vector<std::string>& registered) const;
  void writeAppIdRecords(DxfGroupWriter& out, const std::vector<std::string>& names, const AcDbHandle& tableHandle);

  bool put(DxfTextSink& sink, const DxfGroupWriter& text, std::string& message);
  AcDbHandle newHandle();
  bool fail(const std::string& what);

  AcDbDatabase& db_;
  AcDbHandle nextHandle_;
  long entityCount_ = 0;
  bool partsHoldHandles_ = true;  // every part of a complex entity has its handle

  std::map<std::string, AcDbObjectId> keptTables_;                           // by table name
  std::unordered_map<AcDbObjectId, std::vector<AcDbObjectId>> keptRecords_;  // by table
  std::unordered_map<AcDbObjectId, AcDbHandle> blockBegins_, blockEnds_;     // by block record
  std::unordered_map<AcDbObjectId, AcDbHandle> layouts_;                     // kept LAYOUT by block record
  std::vector<AcDbObjectId> classHolders_;
  AcDbObjectId headerHolder_;
  std::vector<AcDbObjectId> objects_;
  std::vector<std::string> xdataApps_;                                    // may repeat
  std::map<std::string, AcRxClass*> classes_;                             // by DXF name
  DxfRecordWriter::Reactors reactors_;                                    // object -> its reactor owners
  DxfRecordWriter records_;
  std::vector<SurveyClass> surveyClasses_;
};
