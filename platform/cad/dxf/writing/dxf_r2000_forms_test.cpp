// Saving as R2000 a drawing read from a newer file: what R2000 has no form for is
// written as read and told once, by kind with counts.
#include <gtest/gtest.h>

#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/db/tables/db_layer_table.h"
#include "platform/cad/dxf/dxf_test_support.h"
#include "platform/cad/dxf/writing/dxf_r2000_forms.h"

using namespace dxf_test;

namespace {

// Records of a 2010 file the drawing keeps: two meshes, one with a true colour,
// and a visual style.
const char* const kNewerRecords =
    "  0\nMESH\n  5\nA01\n100\nAcDbEntity\n  8\n0\n420\n16711680\n100\nAcDbSubDMesh\n 71\n2\n 72\n0\n"
    "  0\nMESH\n  5\nA02\n100\nAcDbEntity\n  8\n0\n440\n33554687\n100\nAcDbSubDMesh\n 71\n2\n 72\n0\n";

std::string drawingWithNewerRecords(const std::string& layerName) {
  AcDbDatabase db;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  append(db, line);
  // 200 Korean letters: 600 bytes, but within the limit, which counts characters.
  std::string korean;
  for (int i = 0; i < 200; ++i) korean += "가";
  append(db, new AcDbText(AcGePoint3d(0, 0, 0), korean.c_str(), AcDbObjectId::kNull, 1.0, 0.0));
  append(db, new AcDbText(AcGePoint3d(0, 0, 0), std::string(256, 'x').c_str(), AcDbObjectId::kNull, 1.0, 0.0));
  AcDbLayerTable* table = nullptr;
  EXPECT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(layerName.c_str());
  EXPECT_EQ(table->add(layer), Acad::eOk);
  layer->close();
  table->close();
  std::string text = save(db);
  const std::size_t entities = text.find("ENTITIES\n") + 9;
  text.insert(entities, kNewerRecords);
  return text;
}

}  // namespace

TEST(DxfR2000Forms, NewerRecordsAndGroupsAreWrittenAsReadAndToldOnce) {
  const std::string longName(300, 'L');
  std::unique_ptr<AcDbDatabase> db = load(drawingWithNewerRecords(longName));
  ASSERT_NE(db, nullptr);
  std::string text, message;
  std::vector<std::string> notes;
  ASSERT_EQ(WriteDxfText(*db, text, DxfVersion::kR2000, message, notes), Acad::eOk) << message;
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0],
            "Written as read, though DXF R2000 has no such records (programs reading R2000 may skip them): "
            "2 MESH.");
  EXPECT_EQ(notes[1],
            "Written as read, though DXF R2000 has no such groups (records holding them): 1 transparency, "
            "1 true colour.");
  EXPECT_EQ(notes[2], "Names longer than the 255 characters DXF R2000 allows, written whole: 1 LAYER.");
  EXPECT_EQ(notes[3], "Strings longer than the 255 characters DXF R2000 allows in a value, written whole: 1 TEXT.");
  // Nothing is dropped: the records and the name are there as they came.
  EXPECT_NE(text.find("420\n16711680\n"), std::string::npos);
  EXPECT_NE(text.find("440\n33554687\n"), std::string::npos);
  EXPECT_NE(text.find("\n" + longName + "\n"), std::string::npos);

  // A drawing of this program's own holds nothing to tell.
  AcDbDatabase fresh;
  append(fresh, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  ASSERT_EQ(WriteDxfText(fresh, text, DxfVersion::kR2000, message, notes), Acad::eOk) << message;
  EXPECT_TRUE(notes.empty());
}

TEST(DxfR2000Forms, RecordsOfLaterVersionsAreKnownByNameAndFamily) {
  for (const char* newer : {"MESH", "MULTILEADER", "VISUALSTYLE", "BLOCKVISIBILITYPARAMETER", "ACDBASSOCNETWORK",
                            "EXTRUDEDSURFACE", "PDFUNDERLAY", "PDFDEFINITION", "MENTALRAYRENDERSETTINGS",
                            "ACDB_MLEADEROBJECTCONTEXTDATA_CLASS", "POINTCLOUDDEFEX"}) {
    EXPECT_TRUE(isNewerThanR2000Record(newer)) << newer;
  }
  for (const char* r2000 : {"BLOCK", "LINE", "MTEXT", "DICTIONARY", "XRECORD", "LAYOUT", "WIPEOUT", "IMAGEDEF",
                            "ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER", "SORTENTSTABLE", "OST_CUSTOM_DRAW_ENTITY"}) {
    EXPECT_FALSE(isNewerThanR2000Record(r2000)) << r2000;
  }
}
