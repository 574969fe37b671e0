#include "platform/cad/db/filing/dxf_subclass_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The items as "code=value" words, reals and points by their first number.
std::string shown(const std::vector<DxfItem>& items) {
  std::string text;
  for (const DxfItem& item : items) {
    std::string value = item.text;
    if (item.kind == AcDb::kDxfValueInt16 || item.kind == AcDb::kDxfValueInt32) value = std::to_string(item.integer);
    if (item.kind == AcDb::kDxfValueReal || item.kind == AcDb::kDxfValuePoint) {
      value = std::to_string(static_cast<int>(item.reals[0]));
    }
    text += (text.empty() ? "" : " ") + std::to_string(item.code) + "=" + value;
  }
  return text;
}

TEST(DxfSubclassLayout, EachGroupGoesIntoThePartOfItsKind) {
  std::vector<DxfItem> arc = {DxfItem::makeHandle(5, AcDbHandle("2F")),
                              DxfItem::makeText(8, "0"),
                              DxfItem::makeReal(50, 0.0),  // out of the usual order
                              DxfItem::makePoint(10, 5, 5, 0),
                              DxfItem::makeReal(40, 3.0),
                              DxfItem::makeInteger(62, 1),
                              DxfItem::makeReal(51, 90.0),
                              DxfItem::makeText(1001, "APP"),
                              DxfItem::makeText(1000, "kept behind")};
  ASSERT_TRUE(addSubclassMarkers("ARC", arc));
  EXPECT_EQ(shown(arc),
            "5=2F 100=AcDbEntity 8=0 62=1 100=AcDbCircle 10=5 40=3 100=AcDbArc 50=0 51=90 1001=APP 1000=kept behind");
  EXPECT_FALSE(addSubclassMarkers("ARC", arc));  // it has its markers now

  // The second part of a text holds its vertical alignment, even when there is none.
  std::vector<DxfItem> text = {DxfItem::makeText(1, "hello"), DxfItem::makeReal(40, 2.0)};
  ASSERT_TRUE(addSubclassMarkers("TEXT", text));
  EXPECT_EQ(shown(text), "100=AcDbEntity 100=AcDbText 1=hello 40=2 100=AcDbText");

  // A group the kind does not have goes into its last part.
  std::vector<DxfItem> line = {DxfItem::makePoint(10, 0, 0, 0), DxfItem::makeInteger(90, 7)};
  ASSERT_TRUE(addSubclassMarkers("LINE", line));
  EXPECT_EQ(shown(line), "100=AcDbEntity 100=AcDbLine 10=0 90=7");

  std::vector<DxfItem> unknown = {DxfItem::makeText(8, "0")};
  EXPECT_FALSE(addSubclassMarkers("WIDGET", unknown));
  EXPECT_EQ(shown(unknown), "8=0");
}

TEST(DxfSubclassLayout, FlagsChooseTheFormOfPolylinesVerticesInsertsAndDimensions) {
  auto partsOf = [](const char* name, std::vector<DxfItem> items) {
    addSubclassMarkers(name, items);
    std::string parts;
    for (const DxfItem& item : items) {
      if (item.code == 100) parts += (parts.empty() ? "" : " ") + item.text;
    }
    return parts;
  };
  auto flags = [](int value) { return std::vector<DxfItem>{DxfItem::makeInteger(70, value)}; };
  EXPECT_EQ(partsOf("POLYLINE", flags(1)), "AcDbEntity AcDb2dPolyline");
  EXPECT_EQ(partsOf("POLYLINE", flags(8)), "AcDbEntity AcDb3dPolyline");
  EXPECT_EQ(partsOf("POLYLINE", flags(16)), "AcDbEntity AcDbPolygonMesh");
  EXPECT_EQ(partsOf("POLYLINE", flags(64)), "AcDbEntity AcDbPolyFaceMesh");
  EXPECT_EQ(partsOf("VERTEX", flags(0)), "AcDbEntity AcDbVertex AcDb2dVertex");
  EXPECT_EQ(partsOf("VERTEX", flags(32)), "AcDbEntity AcDbVertex AcDb3dPolylineVertex");
  EXPECT_EQ(partsOf("VERTEX", flags(64)), "AcDbEntity AcDbVertex AcDbPolygonMeshVertex");
  EXPECT_EQ(partsOf("VERTEX", flags(192)), "AcDbEntity AcDbVertex AcDbPolyFaceMeshVertex");
  EXPECT_EQ(partsOf("VERTEX", flags(128)), "AcDbEntity AcDbVertex AcDbFaceRecord");
  EXPECT_EQ(partsOf("SEQEND", {}), "AcDbEntity");
  EXPECT_EQ(partsOf("INSERT", {}), "AcDbEntity AcDbBlockReference");
  EXPECT_EQ(partsOf("INSERT", flags(3)), "AcDbEntity AcDbMInsertBlock");
  EXPECT_EQ(partsOf("DIMENSION", flags(32)), "AcDbEntity AcDbDimension AcDbAlignedDimension AcDbRotatedDimension");
  EXPECT_EQ(partsOf("DIMENSION", flags(32 + 4)), "AcDbEntity AcDbDimension AcDbRadialDimension");
  EXPECT_EQ(partsOf("DIMENSION", flags(6)), "AcDbEntity AcDbDimension AcDbOrdinateDimension");
}

}  // namespace
