// DxfR12Writer: the geometry of a drawing as a DXF R12 (AC1009) file, for the
// controllers and programs that read nothing later. Records R12 has are written in
// its form (no handles, owners or subclass markers; names fitted to R12); lightweight
// polylines, ellipses and splines become POLYLINEs; what R12 cannot hold is left out
// and counted in the notes.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/cad/db/db_database.h"
#include "platform/cad/db/db_extents.h"
#include "platform/cad/db/filing/dxf_item_filer.h"
#include "platform/cad/dxf/writing/dxf_group_writer.h"
#include "platform/cad/dxf/writing/dxf_r12_names.h"
#include "platform/cad/dxf/writing/dxf_save_notes.h"

class AcDbBlockTableRecord;
class AcDbEntity;
struct R12Polyline;

class DxfR12Writer {
 public:
  explicit DxfR12Writer(AcDbDatabase& database);

  // The whole file; false with a message when an object cannot be written.
  bool write(DxfTextBuffer& text, std::string& message);
  // What the file leaves out or holds in another form, after write().
  const DxfSaveNotes& notes() const { return notes_; }

 private:
  enum NameTable { kLayers, kLinetypes, kStyles, kBlocks, kNameTables };

  bool writeBlocks(DxfGroupWriter& out);
  bool writeBlock(DxfGroupWriter& out, const AcDbBlockTableRecord& record);
  bool writeEntities(DxfGroupWriter& out);
  bool writeBlockEntities(DxfGroupWriter& out, const AcDbBlockTableRecord& record, bool modelSpace = false);
  bool writeEntity(DxfGroupWriter& out, const AcDbEntity& entity);
  bool writeWithParts(DxfGroupWriter& out, const AcDbEntity& entity, const std::string& name,
                      const std::vector<DxfItem>& items);
  void noteDropped(const std::string& form, const std::vector<DxfItem>& items);
  void writePolyline(DxfGroupWriter& out, const std::vector<DxfItem>& items, const R12Polyline& pline);
  // The groups R12 has of the record (after its "0" group), names fitted.
  void writeFlattened(DxfGroupWriter& out, const std::string& name, const std::vector<DxfItem>& items);
  void writeGroup(DxfGroupWriter& out, const std::string& record, const DxfItem& item);
  void noteObjects();

  // Those of the entities written to model space, else those the drawing names.
  AcDbExtents modelExtents() const;
  void writeHeader(DxfGroupWriter& out);
  bool writeTables(DxfGroupWriter& out);
  bool writeSymbolTable(DxfGroupWriter& out, const char* tableName, AcDbObjectId tableId);
  void writeStyles(DxfGroupWriter& out);

  // The items the object files (without its extended data); false with the reason noted.
  bool itemsOf(const AcDbObject& object, const std::string& name, std::vector<DxfItem>& items);
  bool fail(const std::string& what);

  AcDbDatabase& db_;
  std::string message_;
  DxfSaveNotes notes_;
  DxfR12Names names_[kNameTables];
  std::set<std::string> usedStyles_;  // R12 names the texts name
  AcDbExtents extents_;               // of model space, as written
  bool hasExtents_ = false;
};
