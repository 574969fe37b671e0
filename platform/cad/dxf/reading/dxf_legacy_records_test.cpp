// Records without subclass markers get the parts of R2000, each group in its part.
#include "platform/cad/dxf/reading/dxf_legacy_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

DxfItem text(int code, const char* value) { return DxfItem::makeText(code, value); }
DxfItem integer(int code, int value) { return DxfItem::makeInteger(code, value); }
DxfItem real(int code, double value) { return DxfItem::makeReal(code, value); }

// "100=AcDbEntity 8 100=AcDbCircle 10 40 ..." : markers with their names, other groups by code.
std::string shape(const std::vector<DxfItem>& items) {
  std::string shown;
  for (const DxfItem& item : items) {
    if (!shown.empty()) shown += ' ';
    shown += std::to_string(item.code);
    if (item.code == 100) shown += "=" + item.text;
  }
  return shown;
}

TEST(DxfLegacyRecords, EntitiesOfR12GetTheirPartsWithTheirGroups) {
  // An ARC: the circle's groups and the angles apart, the common groups first.
  std::vector<DxfItem> arc = {text(5, "1A"),  text(8, "CUT"), DxfItem::makePoint(10, 1, 2, 0),
                              real(40, 3.0),  real(50, 0.0),  real(51, 90.0),
                              integer(62, 1), real(39, 0.5)};
  ASSERT_TRUE(addEntityMarkers("ARC", arc));
  EXPECT_EQ(shape(arc), "5 100=AcDbEntity 8 62 100=AcDbCircle 10 40 39 100=AcDbArc 50 51");

  // TEXT: the vertical alignment in a second AcDbText part; an ATTRIB its tag and flags in its own.
  std::vector<DxfItem> label = {
      DxfItem::makePoint(10, 0, 0, 0), real(40, 2.5), text(1, "A"), integer(72, 1), integer(73, 2),
      DxfItem::makePoint(11, 1, 0, 0)};
  ASSERT_TRUE(addEntityMarkers("TEXT", label));
  EXPECT_EQ(shape(label), "100=AcDbEntity 100=AcDbText 10 40 1 72 11 100=AcDbText 73");
  std::vector<DxfItem> attribute = {DxfItem::makePoint(10, 0, 0, 0), real(40, 2.5), text(1, "bolt"), text(2, "NAME"),
                                    integer(70, 0)};
  ASSERT_TRUE(addEntityMarkers("ATTRIB", attribute));
  EXPECT_EQ(shape(attribute), "100=AcDbEntity 100=AcDbText 10 40 1 100=AcDbAttribute 2 70");

  // A rotated DIMENSION: its definition points in the aligned part, its oblique angle in the rotated.
  std::vector<DxfItem> dimension = {text(2, "*D1"),
                                    DxfItem::makePoint(10, 0, 0, 0),
                                    integer(70, 32),
                                    DxfItem::makePoint(13, 1, 0, 0),
                                    DxfItem::makePoint(14, 2, 0, 0),
                                    real(50, 0.0),
                                    real(52, 0.0)};
  ASSERT_TRUE(addEntityMarkers("DIMENSION", dimension));
  EXPECT_EQ(shape(dimension),
            "100=AcDbEntity 100=AcDbDimension 2 10 70 100=AcDbAlignedDimension 13 14 50 100=AcDbRotatedDimension 52");

  // Markers of another version are replaced, extended data stays last.
  std::vector<DxfItem> line = {text(100, "AcDbEntity"),         text(8, "0"),      text(100, "AcDbLine"),
                               DxfItem::makePoint(10, 0, 0, 0), text(1001, "APP"), text(1000, "x")};
  ASSERT_TRUE(addEntityMarkers("LINE", line));
  EXPECT_EQ(shape(line), "100=AcDbEntity 8 100=AcDbLine 10 1001 1000");

  std::vector<DxfItem> other = {text(8, "0")};
  EXPECT_FALSE(addEntityMarkers("WIDGET", other));
  EXPECT_EQ(shape(other), "8");
}

TEST(DxfLegacyRecords, VerticesTakeTheFormOfTheirPolyline) {
  auto vertex = [](int flags, std::int64_t polylineFlags) {
    std::vector<DxfItem> items = {text(8, "0"), DxfItem::makePoint(10, 1, 2, 3)};
    if (flags != 0) items.push_back(integer(70, flags));
    EXPECT_TRUE(addEntityMarkers("VERTEX", items, polylineFlags));
    std::string parts;
    for (const DxfItem& item : items) {
      if (item.code == 100) parts += item.text + " ";
    }
    return parts;
  };
  EXPECT_EQ(vertex(0, 0), "AcDbEntity AcDbVertex AcDb2dVertex ");
  EXPECT_EQ(vertex(0, 8), "AcDbEntity AcDbVertex AcDb3dPolylineVertex ");
  EXPECT_EQ(vertex(32, 0), "AcDbEntity AcDbVertex AcDb3dPolylineVertex ");
  EXPECT_EQ(vertex(0, 16), "AcDbEntity AcDbVertex AcDbPolygonMeshVertex ");
  EXPECT_EQ(vertex(192, 64), "AcDbEntity AcDbVertex AcDbPolyFaceMeshVertex ");
  EXPECT_EQ(vertex(128, 64), "AcDbEntity AcDbFaceRecord ");
}

TEST(DxfLegacyRecords, ElevationBecomesTheZOfFlatPoints) {
  std::vector<DxfItem> circle = {real(38, 5.0), DxfItem::makePoint(10, 1, 2, 0, 2), real(40, 1.0),
                                 DxfItem::makePoint(210, 0, 0, 1)};
  ASSERT_TRUE(addEntityMarkers("CIRCLE", circle));
  EXPECT_EQ(shape(circle), "100=AcDbEntity 100=AcDbCircle 10 40 210");
  EXPECT_EQ(circle[2].dimensions, 3);
  EXPECT_EQ(circle[2].reals[2], 5.0);
  EXPECT_EQ(circle[4].reals[2], 1.0) << "the extrusion is no point of the entity";
}

TEST(DxfLegacyRecords, TablesAndTheirRecordsGetTheirParts) {
  std::vector<DxfItem> head = {text(5, "2"), integer(70, 3)};
  addTableMarkers(head);
  EXPECT_EQ(shape(head), "5 100=AcDbSymbolTable 70");
  std::vector<DxfItem> layer = {text(2, "CUT"), text(100, "AcDbSymbolTableRecord"), integer(70, 0), integer(62, 1)};
  EXPECT_FALSE(lacksSubclassMarkers(layer));
  addTableRecordMarkers("LAYER", layer);
  EXPECT_EQ(shape(layer), "100=AcDbSymbolTableRecord 100=AcDbLayerTableRecord 2 70 62");
  EXPECT_TRUE(lacksOwnParts({text(100, "AcDbEntity"), text(8, "0")}));
  EXPECT_FALSE(lacksOwnParts({text(100, "AcDbEntity"), text(100, "AcDbLine")}));
}

}  // namespace
