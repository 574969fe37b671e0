// Files other programs write in shapes older than R2000, or damaged in ways a reader can
// mend without guessing: they open with what the drawing needs made up, the damage
// mended and told in one line, and save as files that read again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_ellipse.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/dxf/dxf_test_support.h"
#include "platform/cad/dxf/reading/dxf_drawing_completion.h"

using namespace dxf_test;

namespace {

// A DXF text from "code|value|code|value...".
std::string dxf(const std::string& groups) {
  std::string text;
  std::size_t at = 0;
  bool code = true;
  while (at <= groups.size()) {
    const std::size_t bar = std::min(groups.find('|', at), groups.size());
    const std::string part = groups.substr(at, bar - at);
    text += (code && part.size() < 3 ? std::string(3 - part.size(), ' ') : "") + part + "\n";
    code = !code;
    at = bar + 1;
  }
  return text;
}

struct Read {
  std::unique_ptr<AcDbDatabase> db;
  std::string message;
  DxfReadReport report;
};

Read read(const std::string& text) {
  Read result;
  EXPECT_EQ(ReadDxfText(text, result.db, result.message, result.report), Acad::eOk) << result.message;
  return result;
}

AcDbObjectId blockNamed(AcDbDatabase& db, const char* name) { return findSymbolRecord(db.blockTableId(), name); }

// The entities of a block.
std::vector<AcDbObjectId> entitiesOf(AcDbDatabase& db, const char* block = ACDB_MODEL_SPACE) {
  const AcDbObjectId id = blockNamed(db, block);
  if (id.isNull()) return {};
  return Opened<AcDbBlockTableRecord>(id)->entityIds();
}

// An R2000 drawing of this program with one line (handle C), its handle seed raised
// above the handles the tests add.
std::string r2000Text() {
  AcDbDatabase db;
  append(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  std::string text = save(db);
  const std::size_t seed = text.find("\n", text.find("$HANDSEED\n  5\n") + 15);
  return text.replace(text.find("$HANDSEED\n  5\n") + 15, seed - text.find("$HANDSEED\n  5\n") - 15, "1000");
}

std::string edited(std::string text, const std::string& from, const std::string& to, const std::string& after = "") {
  const std::size_t at = text.find(from, after.empty() ? 0 : text.find(after));
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

TEST(DxfOlderShapes, AnEntitiesSectionAloneOpensWithItsLayersAndKeepsItsHandles) {
  // No header, tables or objects; no subclass markers; handles 1 and 2, no $HANDSEED.
  const Read opened = read(
      dxf("0|SECTION|2|ENTITIES|0|LINE|5|1|8|CUT|10|0|20|0|30|0|11|4|21|3|31|0|0|CIRCLE|5|2|8|0|10|5|20|5|30|0|40|2|"
          "0|ENDSEC|0|EOF"));
  ASSERT_NE(opened.db, nullptr);
  EXPECT_EQ(opened.report.repairs, "");
  EXPECT_EQ(opened.report.warnings.size(), 0u);
  const Opened<AcDbObject> first(idOf(*opened.db, AcDbHandle("1")));
  const auto* line = AcDbLine::cast(first.get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->endPoint(), AcGePoint3d(4, 3, 0));
  const std::unique_ptr<char, decltype(&std::free)> layer(line->layer(), &std::free);
  EXPECT_STREQ(layer.get(), "CUT");
  EXPECT_EQ(entitiesOf(*opened.db).size(), 2u);
  EXPECT_NE(load(save(*opened.db)), nullptr);
}

TEST(DxfOlderShapes, AnR12DrawingHasItsBlocksTablesAndElevations) {
  const std::string text =
      dxf("0|SECTION|2|HEADER|9|$ACADVER|1|AC1009|0|ENDSEC|"
          "0|SECTION|2|TABLES|0|TABLE|2|LAYER|70|1|0|LAYER|2|CUT|70|0|62|1|6|CONTINUOUS|0|ENDTAB|"
          "0|TABLE|2|STYLE|70|1|0|STYLE|2|STANDARD|70|0|40|0|41|1|50|0|71|0|42|2.5|3|txt|4||0|ENDTAB|0|ENDSEC|"
          "0|SECTION|2|BLOCKS|0|BLOCK|8|0|2|$MODEL_SPACE|70|0|10|0|20|0|30|0|3|$MODEL_SPACE|1||0|ENDBLK|8|0|"
          "0|BLOCK|8|0|2|PART|70|0|10|0|20|0|30|0|3|PART|1||0|CIRCLE|8|0|10|0|20|0|30|0|40|1|0|ENDBLK|8|0|0|ENDSEC|"
          "0|SECTION|2|ENTITIES|0|INSERT|8|CUT|2|PART|10|5|20|5|30|0|"
          "0|TEXT|8|0|10|0|20|0|30|0|40|2.5|1|Hello|7|STANDARD|72|1|11|1|21|0|31|0|73|2|"
          "0|ARC|8|0|38|7.5|10|1|20|2|40|3|50|0|51|90|"
          "0|LINE|8|0|10|1|11|2|20|3|21|4|0|ENDSEC|0|EOF");
  const Read opened = read(text);
  ASSERT_NE(opened.db, nullptr);
  EXPECT_EQ(opened.report.repairs, "");
  EXPECT_EQ(opened.report.warnings.size(), 0u) << opened.report.warnings.front();
  EXPECT_EQ(entitiesOf(*opened.db, "PART").size(), 1u);
  EXPECT_TRUE(blockNamed(*opened.db, "$MODEL_SPACE").isNull()) << "R12 names the model space so";
  const std::vector<AcDbObjectId> model = entitiesOf(*opened.db);
  ASSERT_EQ(model.size(), 4u);
  const Opened<AcDbObject> third(model[2]);
  const auto* arc = AcDbArc::cast(third.get());
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->center(), AcGePoint3d(1, 2, 7.5)) << "the elevation is the z of the centre";
  // Coordinates of a point apart from each other, as the oldest writers put them.
  const Opened<AcDbObject> fourth(model[3]);
  const auto* line = AcDbLine::cast(fourth.get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->startPoint(), AcGePoint3d(1, 3, 0));
  EXPECT_EQ(line->endPoint(), AcGePoint3d(2, 4, 0));
  const std::string saved = save(*opened.db);
  EXPECT_NE(saved.find("AcDbTextStyleTableRecord\n  2\nSTANDARD\n"), std::string::npos) << "the style, as R2000 has it";
  EXPECT_NE(load(saved), nullptr);
}

TEST(DxfOlderShapes, AnEntityWithoutItsOwnPartIsReadAsItsKind) {
  const std::string text = edited(edited(r2000Text(), "100\nAcDbLine\n", ""), "  0\nLINE\n",
                                  "  0\nELLIPSE\n  5\nF0\n100\nAcDbEntity\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n"
                                  " 11\n2\n 21\n0\n 31\n0\n 40\n0.5\n 41\n0\n 42\n6.283185307179586\n  0\nLINE\n");
  const Read opened = read(text);
  ASSERT_NE(opened.db, nullptr);
  EXPECT_NE(AcDbEllipse::cast(Opened<AcDbObject>(idOf(*opened.db, AcDbHandle("F0"))).get()), nullptr);
  EXPECT_NE(AcDbLine::cast(Opened<AcDbObject>(idOf(*opened.db, AcDbHandle("C"))).get()), nullptr);
}

TEST(DxfRepairs, NamesWhereHandlesBelongAreResolvedOrLeftOut) {
  // A DIMSTYLE that names its text style (340) and an arrow block (341) by name, and a
  // LINE whose own handle is no number.
  std::string text = edited(r2000Text(), "AcDbDimStyleTableRecord\n  2\nStandard\n 70\n0\n",
                            "AcDbDimStyleTableRecord\n  2\nStandard\n 70\n0\n340\nstandard\n341\nNoSuchBlock\n");
  text = edited(text, "  5\nC\n", "  5\nXYZ\n", "ENTITIES");
  // Its end's x before its start's y: the record is read twice, the repair told once.
  text = edited(text, " 20\n0.0\n 30\n0.0\n 11\n1.0\n", " 11\n1.0\n 20\n0.0\n 30\n0.0\n", "AcDbLine\n");
  const Read opened = read(text);
  ASSERT_NE(opened.db, nullptr);
  EXPECT_EQ(opened.report.repairs,
            "Repaired while reading: 1 record with a handle that is no number got a new one; 1 name where a handle "
            "belongs was resolved; 1 name where a handle belongs named nothing and was dropped.");
  const std::string saved = save(*opened.db);
  std::string styleHandle;
  for (const auto& [handle, record] : recordsByHandle(saved)) {
    if (record.find("0=STYLE\n") == 0) styleHandle = handle;
  }
  ASSERT_FALSE(styleHandle.empty());
  EXPECT_NE(saved.find("Standard\n 70\n0\n340\n" + styleHandle + "\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("NoSuchBlock"), std::string::npos);
  ASSERT_EQ(entitiesOf(*opened.db).size(), 1u);
  const Opened<AcDbObject> line(entitiesOf(*opened.db).front());
  ASSERT_NE(AcDbLine::cast(line.get()), nullptr);
  EXPECT_EQ(AcDbLine::cast(line.get())->endPoint(), AcGePoint3d(1, 1, 0));
}

TEST(DxfRepairs, DataOfXrecordsSortentsTablesAndShapeStylesIsKept) {
  const std::string objects =
      "  0\nXRECORD\n  5\nF0\n100\nAcDbXrecord\n280\n1\n102\nDISPLAYNAME\n  1\nshown\n102\nATTRRECORD}\n"
      "  0\nSORTENTSTABLE\n  5\nF1\n100\nAcDbSortentsTable\n330\n1F\n331\nC\n  5\nF2\n  0\nENDSEC\n";
  std::string text = edited(r2000Text(), "  0\nENDSEC\n", objects, "OBJECTS");
  // A text style for the shapes of linetypes has no name.
  text =
      edited(text, "  0\nENDTAB\n",
             "  0\nSTYLE\n  5\nF3\n330\nE\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n  2\n\n 70\n1\n"
             " 40\n0.0\n  3\nltypeshp.shx\n  0\nENDTAB\n",
             "AcDbTextStyleTableRecord");
  const Read opened = read(text);
  ASSERT_NE(opened.db, nullptr);
  EXPECT_EQ(opened.report.repairs, "");
  const std::string saved = save(*opened.db);
  EXPECT_NE(saved.find("102\nDISPLAYNAME\n  1\nshown\n102\nATTRRECORD}\n"), std::string::npos);
  EXPECT_NE(saved.find("331\nC\n  5\nF2\n"), std::string::npos);
  EXPECT_NE(recordsByHandle(saved)["F3"].find("2=\n70=1\n"), std::string::npos) << recordsByHandle(saved)["F3"];
  EXPECT_NE(load(saved), nullptr);
}

TEST(DxfRepairs, BlocksWithoutNamesTakeTheirRecordsNamesOrNewOnes) {
  // BLOCK 1: no name, its record (handle 1F, "Test") names it; BLOCK 2: neither.
  std::string text =
      edited(r2000Text(), "  0\nENDTAB\n",
             "  0\nBLOCK_RECORD\n  5\n1F\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
             "  2\nTest\n  0\nENDTAB\n",
             "*Paper_Space");
  text =
      edited(text, "  0\nENDSEC\n",
             "  0\nBLOCK\n  5\nF0\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n 70\n0\n 10\n0\n 20\n0\n"
             " 30\n0\n  0\nPOINT\n  5\nF1\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbPoint\n 10\n1\n 20\n1\n 30\n0\n"
             "  0\nENDBLK\n  5\nF2\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
             "  0\nBLOCK\n  5\nF3\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
             "  0\nENDBLK\n  5\nF4\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n",
             "BLOCKS");
  const Read opened = read(text);
  ASSERT_NE(opened.db, nullptr);
  EXPECT_EQ(opened.report.repairs,
            "Repaired while reading: 1 block without a name took that of its block record; 1 block without a name got "
            "one; 1 block without its block record got one.");
  EXPECT_EQ(entitiesOf(*opened.db, "Test").size(), 1u);
  EXPECT_FALSE(blockNamed(*opened.db, "UNNAMED_1").isNull());
  EXPECT_NE(load(save(*opened.db)), nullptr);
}

TEST(DxfRepairs, LayoutsFindTheirBlocks) {
  // Layout F0 links to nothing (FFFA) but *Paper_Space names it; the block of layout F1
  // ("*Paper_Space1", handle 2F) has no record; layout F2 has neither.
  std::string text = edited(r2000Text(), "  2\n*Paper_Space\n", "  2\n*Paper_Space\n340\nF0\n");
  text =
      edited(text, "  0\nENDSEC\n",
             "  0\nBLOCK\n  5\nE0\n330\n2F\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbBlockBegin\n  2\n*Paper_Space1\n"
             " 70\n0\n 10\n0\n 20\n0\n 30\n0\n  0\nENDBLK\n  5\nE1\n330\n2F\n100\nAcDbEntity\n  8\n0\n100\n"
             "AcDbBlockEnd\n  0\nENDSEC\n",
             "BLOCKS");
  std::string layouts;
  for (const auto& [handle, link] : {std::pair{"F0", "FFFA"}, {"F1", "2F"}, {"F2", "FFFB"}}) {
    layouts += std::string("  0\nLAYOUT\n  5\n") + handle + "\n100\nAcDbPlotSettings\n  1\n\n100\nAcDbLayout\n  1\nL" +
               handle + "\n 70\n1\n 71\n1\n330\n" + link + "\n";
  }
  text = edited(text, "  0\nENDSEC\n", layouts + "  0\nENDSEC\n", "OBJECTS");
  const Read opened = read(text);
  ASSERT_NE(opened.db, nullptr);
  EXPECT_EQ(opened.report.repairs,
            "Repaired while reading: 1 block without its block record got one; 1 layout's link to its block was "
            "mended; 1 layout without its block got an empty one.");
  const std::string saved = save(*opened.db);
  const auto records = recordsByHandle(saved);
  EXPECT_NE(records.at("2F").find("2=*Paper_Space1\n"), std::string::npos) << "the record takes the handle named";
  auto linkOf = [&](const char* layout) {
    const std::string& record = records.at(layout);
    return record.substr(record.rfind("330=") + 4, record.find('\n', record.rfind("330=")) - record.rfind("330=") - 4);
  };
  EXPECT_NE(records.at(linkOf("F0")).find("2=*Paper_Space\n"), std::string::npos);
  EXPECT_EQ(linkOf("F1"), "2F");
  EXPECT_NE(records.at(linkOf("F2")).find("0=BLOCK_RECORD\n"), std::string::npos);
  EXPECT_NE(load(saved), nullptr);
}

TEST(DxfRepairs, TheFrameIsMendedWhereNothingIsInDoubt) {
  const std::string base = r2000Text();
  // Bytes after the EOF are not read.
  Read opened = read(base + "trash\n\x01\x02 after the end\n");
  EXPECT_EQ(opened.report.repairs, "");
  // No EOF after the last section.
  opened = read(base.substr(0, base.rfind("  0\nEOF")));
  EXPECT_EQ(opened.report.repairs, "Repaired while reading: 1 missing EOF was supplied.");
  // Header variables between sections without their SECTION; table records without their TABLE.
  std::string text = edited(base, "  0\nSECTION\n  2\nENTITIES\n",
                            "  9\n$EXTMIN\n 10\n0\n 20\n0\n 30\n0\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n");
  text = edited(text, "  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n3\n330\n0\n100\nAcDbSymbolTable\n 70\n2\n", "");
  opened = read(text);
  ASSERT_NE(opened.db, nullptr);
  EXPECT_EQ(opened.report.repairs,
            "Repaired while reading: 1 table without its start was read as one; 1 section without its start was read "
            "as the header.");
  EXPECT_EQ(entitiesOf(*opened.db).size(), 1u);
  // What stays in doubt is refused: a file with no section, one cut inside a section.
  std::unique_ptr<AcDbDatabase> db;
  std::string message;
  EXPECT_EQ(ReadDxfText("  0\nEOF\n", db, message), Acad::eOk) << "an empty drawing";
  EXPECT_EQ(ReadDxfText("", db, message), Acad::eBadDxfSequence);
  EXPECT_EQ(ReadDxfText(base.substr(0, base.find("AcDbLine")), db, message), Acad::eBadDxfSequence);
  EXPECT_EQ(message.rfind("line ", 0), 0u) << message;
}

TEST(DxfRepairs, TextStylesThatTextsNameAreAdded) {
  const Read opened =
      read(dxf("0|SECTION|2|HEADER|9|$ACADVER|1|AC1009|0|ENDSEC|0|SECTION|2|ENTITIES|"
               "0|TEXT|8|0|10|0|20|0|30|0|40|2.5|1|Hello|7|ROMANS|0|ENDSEC|0|EOF"));
  ASSERT_NE(opened.db, nullptr);
  const std::string saved = save(*opened.db);
  EXPECT_NE(saved.find("AcDbTextStyleTableRecord\n  2\nROMANS\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("AcDbTextStyleTableRecord\n  2\nStandard\n"), std::string::npos);
  EXPECT_EQ(opened.report.repairs, "");
  if (!ezdxfAvailable()) return;
  const std::string path = ::testing::TempDir() + "dxf_repairs_styles_" + std::to_string(::getpid()) + ".dxf";
  std::string message;
  ASSERT_EQ(WriteDxfFile(*opened.db, path.c_str(), message), Acad::eOk) << message;
  const std::string audit = runPython(ezdxfAuditScript(), path);
  EXPECT_EQ(audit.rfind("errors 0\n", 0), 0u) << audit;
  std::remove(path.c_str());
}

TEST(DxfRepairs, AnEllipseWithItsAxesTheWrongWayRoundIsTheSameEllipseWithThemSwapped) {
  // Ratio 2: the minor axis (0, 6) is the longer one. An arc from 0.5 to 2.5 and a whole one.
  auto ellipse = [](const char* handle, const char* params) {
    return std::string("  0\nELLIPSE\n  5\n") + handle +
           "\n100\nAcDbEntity\n  8\n0\n100\nAcDbEllipse\n 10\n1\n 20\n2\n 30\n0\n 11\n3\n 21\n0\n 31\n0\n"
           " 40\n2\n" +
           params;
  };
  const std::string text =
      edited(r2000Text(), "  0\nLINE\n", ellipse("F0", " 41\n0.5\n 42\n2.5\n") + ellipse("F1", "") + "  0\nLINE\n");
  const Read opened = read(text);
  ASSERT_NE(opened.db, nullptr);
  EXPECT_EQ(opened.report.repairs,
            "Repaired while reading: 2 ellipses whose ratio was above 1 had their axes swapped.");
  // The points of the ellipse as the file describes it.
  auto pointAt = [](double param) { return AcGePoint3d(1 + 3 * std::cos(param), 2 + 6 * std::sin(param), 0); };
  Opened<AcDbEllipse> arc(idOf(*opened.db, AcDbHandle("F0")));
  ASSERT_NE(arc.get(), nullptr);
  EXPECT_TRUE(arc->majorAxis().isEqualTo(AcGeVector3d(0, 6, 0)));
  EXPECT_DOUBLE_EQ(arc->radiusRatio(), 0.5);
  AcGePoint3d start, end, middle;
  double from = 0, to = 0;
  ASSERT_EQ(arc->getStartPoint(start), Acad::eOk);
  ASSERT_EQ(arc->getEndPoint(end), Acad::eOk);
  ASSERT_EQ(arc->getStartParam(from), Acad::eOk);
  ASSERT_EQ(arc->getEndParam(to), Acad::eOk);
  ASSERT_EQ(arc->getPointAtParam((from + to) / 2, middle), Acad::eOk);
  EXPECT_TRUE(start.isEqualTo(pointAt(0.5))) << start.x << " " << start.y;
  EXPECT_TRUE(end.isEqualTo(pointAt(2.5))) << end.x << " " << end.y;
  EXPECT_TRUE(middle.isEqualTo(pointAt(1.5))) << middle.x << " " << middle.y;
  Opened<AcDbEllipse> whole(idOf(*opened.db, AcDbHandle("F1")));
  ASSERT_NE(whole.get(), nullptr);
  EXPECT_TRUE(whole->isClosed());
  AcGePoint3d point;
  ASSERT_EQ(whole->getPointAtParam(0.0, point), Acad::eOk);
  EXPECT_TRUE(point.isEqualTo(pointAt(std::numbers::pi / 2)));
  // Saved as R2000 holds it, and read again unchanged.
  const std::string saved = save(*opened.db);
  EXPECT_EQ(saved.find(" 40\n2.0\n"), std::string::npos);
  const Read again = read(saved);
  EXPECT_EQ(again.report.repairs, "");
}
