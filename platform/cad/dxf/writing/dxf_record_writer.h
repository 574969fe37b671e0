// DxfRecordWriter: writes the records of a DXF R2000 file one object at a time (the
// object's own fields, the owner reactors, its parts and extended data), noting what R2000
// cannot hold. The file writer has one; each thread that writes entities of a large
// drawing has its own, their notes gathered afterwards.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/cad/db/db_database.h"
#include "platform/cad/db/filing/dxf_item_filer.h"
#include "platform/cad/dxf/writing/dxf_group_writer.h"
#include "platform/cad/dxf/writing/dxf_save_notes.h"

class AcDbEntity;
class DxfKeptGroups;

// The name of the symbol table record id, or null; the handle of id as text.
const char* dxfRecordName(AcDbObjectId id);
std::string dxfHandleText(AcDbObjectId id);
// True for an object of the drawing that is not erased: one to save.
bool dxfIsLiveObject(AcDbObjectId id);

class DxfRecordWriter {
 public:
  struct Options {
    const char* name = nullptr;   // the DXF name; by default the class's
    bool ownerZero = false;       // writes "330 0" when the object has no owner
    bool dimStyleHandle = false;  // the handle goes as 105 (DIMSTYLE records)
    AcDbHandle handle;            // for an object without one (parts of complex entities)
    AcDbHandle owner;             // likewise its owner; for a kept part of a complex entity, its owner instead
    AcDbHandle layout;            // a block record's kept layout (340)
  };
  // The owners each object names as reactors.
  using Reactors = std::unordered_map<AcDbObjectId, std::vector<AcDbObjectId>>;

  // nextHandle: where the handles of parts that have none come from; null for a writer
  // that is given only entities whose parts all have theirs.
  DxfRecordWriter(AcDbDatabase& database, const Reactors& reactors, AcDbHandle* nextHandle);

  bool writeRecord(DxfGroupWriter& out, AcDbObjectId id, const Options& options);
  bool writeObjectRecord(DxfGroupWriter& out, const AcDbObject* object, AcDbObjectId id, const Options& options);
  // The parts of a complex entity and the SEQEND that closes them.
  bool writeSubEntities(DxfGroupWriter& out, AcDbObjectId ownerId);
  void writeItems(DxfGroupWriter& out, const std::vector<DxfItem>& items, AcDbObjectId id, const Options& options);
  // Extended data goes last in a record.
  void writeXData(DxfGroupWriter& out, const AcDbObject* object);

  // The first failure's message stays.
  bool fail(const std::string& what);
  const std::string& message() const { return message_; }
  std::string takeMessage() { return std::exchange(message_, {}); }
  // What the records written hold that R2000 has no form for.
  DxfSaveNotes& notes() { return notes_; }

 private:
  // Notes what of the record R2000 cannot hold: it is written all the same.
  void noteNewerForms(const std::string& name, const AcDbObject* object);
  void noteLongString(const std::string& name, const AcDbObject* object, const DxfKeptGroups* kept,
                      const DxfItem& item);
  bool newHandle(AcDbHandle& handle);

  AcDbDatabase& db_;
  const Reactors& reactors_;
  AcDbHandle* nextHandle_;
  std::string message_;
  DxfSaveNotes notes_;
  const AcDbObject* longStringRecord_ = nullptr;  // the last record counted for a long string
  std::vector<DxfItem> recordItems_;              // the items of the record being written
  std::vector<const AcDbEntity*> parts_;
};
