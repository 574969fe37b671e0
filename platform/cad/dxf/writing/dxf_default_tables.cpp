#include "platform/cad/dxf/writing/dxf_default_tables.h"

#include <algorithm>

#include "platform/cad/db/db_database.h"
#include "platform/cad/dxf/writing/dxf_group_writer.h"

namespace {

// How the records of a table are headed: R12 records have no handle, owner or
// subclass markers.
struct TableForm {
  bool r12 = false;
  AcDbHandle tableHandle;
  std::function<AcDbHandle()> newHandle;
};

void recordHead(DxfGroupWriter& out, const TableForm& form, const char* type, int handleCode, const char* subclass,
                const char* name) {
  out.plain(0, type);
  if (!form.r12) {
    out.handle(handleCode, form.newHandle());
    out.handle(330, form.tableHandle);
    out.plain(100, "AcDbSymbolTableRecord");
    out.plain(100, subclass);
  }
  out.plain(2, name);
  out.integer(70, 0);
}

// The active viewport looks at the drawing's extents, or at a unit area when it has none.
void activeViewport(DxfGroupWriter& out, const TableForm& form, const AcGePoint3d& low, const AcGePoint3d& high) {
  recordHead(out, form, "VPORT", 5, "AcDbViewportTableRecord", form.r12 ? "*ACTIVE" : "*Active");
  const bool hasExtents = high.x > low.x && high.y > low.y;
  const double centerX = hasExtents ? (low.x + high.x) / 2 : 0.5;
  const double centerY = hasExtents ? (low.y + high.y) / 2 : 0.5;
  const double height = hasExtents ? std::max(high.y - low.y, (high.x - low.x) / 1.5) * 1.1 : 10.0;
  out.point2d(10, 0.0, 0.0);
  out.point2d(11, 1.0, 1.0);
  out.point2d(12, centerX, centerY);
  out.point2d(13, 0.0, 0.0);
  out.point2d(14, 0.5, 0.5);
  out.point2d(15, 0.5, 0.5);
  out.point(16, 0.0, 0.0, 1.0);
  out.point(17, 0.0, 0.0, 0.0);
  out.real(40, height);
  out.real(41, 1.5);
  out.real(42, 50.0);
  out.real(43, 0.0);
  out.real(44, 0.0);
  out.real(50, 0.0);
  out.real(51, 0.0);
  out.integer(71, 0);
  out.integer(72, 100);
  out.integer(73, 1);
  out.integer(74, 3);
  out.integer(75, 0);
  out.integer(76, 0);
  out.integer(77, 0);
  out.integer(78, 0);
}

void standardTextStyle(DxfGroupWriter& out, const TableForm& form) {
  recordHead(out, form, "STYLE", 5, "AcDbTextStyleTableRecord", form.r12 ? "STANDARD" : "Standard");
  writePlainTextStyleFields(out);
}

void standardDimensionStyle(DxfGroupWriter& out, const TableForm& form) {
  recordHead(out, form, "DIMSTYLE", 105, "AcDbDimStyleTableRecord", form.r12 ? "STANDARD" : "Standard");
}

void writeTable(DxfGroupWriter& out, const std::string& tableName, const TableForm& form, const AcGePoint3d& extmin,
                const AcGePoint3d& extmax, const std::function<void()>& moreRecords) {
  const bool hasRecord =
      tableName == "VPORT" || tableName == "STYLE" || tableName == "APPID" || tableName == "DIMSTYLE";
  out.plain(0, "TABLE");
  out.plain(2, tableName);
  if (!form.r12) {
    out.handle(5, form.tableHandle);
    out.plain(330, "0");
    out.plain(100, "AcDbSymbolTable");
  }
  out.integer(70, hasRecord ? 1 : 0);
  if (tableName == "DIMSTYLE" && !form.r12) {
    out.plain(100, "AcDbDimStyleTable");
    out.integer(71, 0);
  }
  if (tableName == "VPORT") {
    activeViewport(out, form, extmin, extmax);
  } else if (tableName == "STYLE") {
    standardTextStyle(out, form);
  } else if (tableName == "APPID") {
    recordHead(out, form, "APPID", 5, "AcDbRegAppTableRecord", "ACAD");
  } else if (tableName == "DIMSTYLE") {
    standardDimensionStyle(out, form);
  }
  if (moreRecords) moreRecords();
  out.plain(0, "ENDTAB");
}

}  // namespace

void writeDefaultTableText(DxfGroupWriter& out, const std::string& tableName, const AcDbHandle& tableHandle,
                           const std::function<AcDbHandle()>& newHandle, const AcDbDatabase& database,
                           const std::function<void()>& moreRecords) {
  writeTable(out, tableName, {false, tableHandle, newHandle}, database.extmin(), database.extmax(), moreRecords);
}

void writeR12DefaultTableText(DxfGroupWriter& out, const std::string& tableName, const AcGePoint3d& extmin,
                              const AcGePoint3d& extmax) {
  writeTable(out, tableName, {true, AcDbHandle(), nullptr}, extmin, extmax, nullptr);
}

void writePlainTextStyleFields(DxfGroupWriter& out) {
  out.real(40, 0.0);
  out.real(41, 1.0);
  out.real(50, 0.0);
  out.integer(71, 0);
  out.real(42, 2.5);
  out.plain(3, "txt");
  out.plain(4, "");
}
