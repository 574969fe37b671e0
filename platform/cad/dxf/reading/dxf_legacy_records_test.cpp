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

TEST(DxfLegacyRecords, EachGroupGoesIntoThePartOfItsKind) {
  std::vector<DxfItem> arc = {DxfItem::makeHandle(5, AcDbHandle("2F")),
                              DxfItem::makeText(8, "0"),
                              DxfItem::makeReal(50, 0.0),  // out of the usual order
                              DxfItem::makePoint(10, 5, 5, 0),
                              DxfItem::makeReal(40, 3.0),
                              DxfItem::makeInteger(62, 1),
                              DxfItem::makeReal(51, 90.0),
                              DxfItem::makeText(1001, "APP"),
                              DxfItem::makeText(1000, "kept behind")};
  ASSERT_TRUE(addEntityMarkers("ARC", arc));
  const std::string once = shown(arc);
  EXPECT_EQ(once, "5=2F 100=AcDbEntity 8=0 62=1 100=AcDbCircle 10=5 40=3 100=AcDbArc 50=0 51=90 1001=APP 1000=kept behind");
  EXPECT_FALSE(lacksOwnParts(arc));  // it has its markers now
  ASSERT_TRUE(addEntityMarkers("ARC", arc));
  EXPECT_EQ(shown(arc), once) << "given its parts again, a record stays as it is";

  // The second part of a text holds its vertical alignment, even when there is none.
  std::vector<DxfItem> text = {DxfItem::makeText(1, "hello"), DxfItem::makeReal(40, 2.0)};
  ASSERT_TRUE(addEntityMarkers("TEXT", text));
  EXPECT_EQ(shown(text), "100=AcDbEntity 100=AcDbText 1=hello 40=2 100=AcDbText");

  // A group the kind does not have goes into its own part.
  std::vector<DxfItem> line = {DxfItem::makePoint(10, 0, 0, 0), DxfItem::makeInteger(90, 7)};
  ASSERT_TRUE(addEntityMarkers("LINE", line));
  EXPECT_EQ(shown(line), "100=AcDbEntity 100=AcDbLine 10=0 90=7");

  // Proxy graphics belong to the common part; a hatch's own 92 does not.
  std::vector<DxfItem> proxy = {DxfItem::makeText(360, "3A"), DxfItem::makePoint(10, 0, 0, 0),
                                DxfItem::makeInteger(92, 2), DxfItem::makeText(310, "00FF")};
  ASSERT_TRUE(addEntityMarkers("POINT", proxy));
  EXPECT_EQ(shown(proxy), "360=3A 100=AcDbEntity 92=2 310=00FF 100=AcDbPoint 10=0");
  std::vector<DxfItem> hatch = {DxfItem::makeInteger(91, 1), DxfItem::makeInteger(92, 2),
                                DxfItem::makeInteger(93, 4)};
  ASSERT_TRUE(addEntityMarkers("HATCH", hatch));
  EXPECT_EQ(shown(hatch), "100=AcDbEntity 100=AcDbHatch 91=1 92=2 93=4");

  std::vector<DxfItem> unknown = {DxfItem::makeText(8, "0")};
  EXPECT_FALSE(addEntityMarkers("WIDGET", unknown));
  EXPECT_EQ(shown(unknown), "8=0");
}

TEST(DxfLegacyRecords, FlagsChooseTheFormOfPolylinesVerticesInsertsAndDimensions) {
  auto partsOf = [](const char* name, std::vector<DxfItem> items) {
    addEntityMarkers(name, items);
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
  EXPECT_EQ(partsOf("VERTEX", flags(128)), "AcDbEntity AcDbFaceRecord");
  EXPECT_EQ(partsOf("SEQEND", {}), "AcDbEntity");
  EXPECT_EQ(partsOf("INSERT", {}), "AcDbEntity AcDbBlockReference");
  EXPECT_EQ(partsOf("INSERT", flags(1)), "AcDbEntity AcDbBlockReference");
  EXPECT_EQ(partsOf("INSERT", flags(3)), "AcDbEntity AcDbMInsertBlock");
  EXPECT_EQ(partsOf("INSERT", {DxfItem::makeInteger(71, 2)}), "AcDbEntity AcDbMInsertBlock");
  EXPECT_EQ(partsOf("DIMENSION", flags(32)), "AcDbEntity AcDbDimension AcDbAlignedDimension AcDbRotatedDimension");
  EXPECT_EQ(partsOf("DIMENSION", flags(32 + 4)), "AcDbEntity AcDbDimension AcDbRadialDimension");
  EXPECT_EQ(partsOf("DIMENSION", flags(6)), "AcDbEntity AcDbDimension AcDbOrdinateDimension");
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
