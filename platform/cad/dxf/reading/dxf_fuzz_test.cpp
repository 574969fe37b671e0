// Damaged files of every kind, made by changing good ones at random (lines lost,
// doubled, swapped, replaced by values readers stumble on; bytes flipped; the end
// cut): the reader never crashes, hangs or hands out half a drawing. It either
// refuses with the line of the damage and leaves the open drawing as it was, or opens
// a drawing that saves as a file which opens again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_block_reference.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/dxf/dxf_test_support.h"

using namespace dxf_test;

namespace {

std::string r2000Seed() {
  AcDbDatabase db;
  append(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  append(db, new AcDbArc(AcGePoint3d(5, 5, 0), 2.0, 0.5, 2.5));
  auto* pline = new AcDbPolyline();
  pline->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
  pline->addVertexAt(1, AcGePoint2d(4, 0));
  pline->addVertexAt(2, AcGePoint2d(4, 4));
  append(db, pline);
  append(db, new AcDbText(AcGePoint3d(1, 1, 0), "label"));
  return save(db);
}

const char* const kR12Seed =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$HANDSEED\n  5\n40\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  2\nCUT\n 70\n0\n 62\n1\n  6\nCONTINUOUS\n"
    "  0\nENDTAB\n  0\nTABLE\n  2\nSTYLE\n 70\n1\n  0\nSTYLE\n  2\nSTANDARD\n 70\n0\n  3\ntxt\n  0\nENDTAB\n  "
    "0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nPART\n 70\n2\n 10\n0\n 20\n0\n 30\n0\n  3\nPART\n"
    "  0\nCIRCLE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 40\n1\n  0\nATTDEF\n  8\n0\n 10\n0\n 20\n0\n 40\n1\n  1\n\n"
    "  3\nName?\n  2\nNAME\n 70\n0\n  0\nENDBLK\n  8\n0\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  5\n20\n  8\nCUT\n 66\n1\n  2\nPART\n 10\n5\n 20\n5\n 30\n0\n"
    "  0\nATTRIB\n  5\n21\n  8\nCUT\n 10\n5\n 20\n3\n 40\n1\n  1\nbolt\n  2\nNAME\n 70\n0\n  0\nSEQEND\n  5\n22\n"
    "  8\nCUT\n  0\nPOLYLINE\n  5\n23\n  8\n0\n 66\n1\n 70\n9\n 10\n0\n 20\n0\n 30\n0\n  0\nVERTEX\n  5\n24\n  8\n0\n"
    " 10\n0\n 20\n0\n 30\n0\n 70\n32\n  0\nVERTEX\n  5\n25\n  8\n0\n 10\n3\n 20\n1\n 30\n2\n 70\n32\n  0\nSEQEND\n"
    "  5\n26\n  8\n0\n  0\nTEXT\n  5\n27\n  8\n0\n 10\n0\n 20\n0\n 40\n2\n  1\nHi\n  7\nSTANDARD\n 73\n1\n"
    "  0\nARC\n  5\n28\n  8\n0\n 38\n1\n 10\n1\n 20\n1\n 40\n2\n 50\n0\n 51\n90\n  0\nENDSEC\n  0\nEOF\n";

const char* const kObjectsSeed =
    "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nACAD_LAYOUT\n350\n1A\n"
    "  0\nDICTIONARY\n  5\n1A\n330\nC\n100\nAcDbDictionary\n  3\nModel\n350\n1B\n"
    "  0\nLAYOUT\n  5\n1B\n330\n1A\n100\nAcDbPlotSettings\n  1\n\n100\nAcDbLayout\n  1\nModel\n 70\n1\n330\nFFFA\n"
    "  0\nXRECORD\n  5\n1C\n100\nAcDbXrecord\n280\n1\n102\nDISPLAYNAME\n  5\n1D\n  0\nSORTENTSTABLE\n  5\n1E\n"
    "100\nAcDbSortentsTable\n330\n1F\n331\n1\n  5\n2\n  0\nENDSEC\n  0\nEOF\n";

// Values and records readers stumble on.
const char* const kTokens[] = {"0",
                               "SECTION",
                               "ENDSEC",
                               "EOF",
                               "TABLE",
                               "ENDTAB",
                               "BLOCK",
                               "ENDBLK",
                               "SEQEND",
                               "VERTEX",
                               "5",
                               "105",
                               "330",
                               "100",
                               "102",
                               "{ACAD_REACTORS",
                               "}",
                               "2",
                               "70",
                               "66",
                               "1001",
                               "-1",
                               "1e308",
                               "nan",
                               "99999999999",
                               "FFFFFFFFFFFFFFFF",
                               "",
                               "AcDbEntity",
                               "AcDbLine",
                               "$MODEL_SPACE",
                               "AC1009",
                               "AC1015",
                               "POLYLINE",
                               "LAYOUT"};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string damaged(const std::string& seed, std::mt19937& random) {
  std::vector<std::string> lines = linesOf(seed);
  auto pick = [&](std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(random); };
  const int changes = 1 + static_cast<int>(pick(2));
  for (int change = 0; change < changes && lines.size() > 2; ++change) {
    const std::size_t at = pick(lines.size());
    switch (pick(7)) {
      case 0:
        lines.erase(lines.begin() + static_cast<long>(at));
        break;
      case 1:
        lines.insert(lines.begin() + static_cast<long>(at), lines[at]);
        break;
      case 2:
        std::swap(lines[at], lines[pick(lines.size())]);
        break;
      case 3:
        lines[at] = kTokens[pick(std::size(kTokens))];
        break;
      case 4:
        lines.insert(lines.begin() + static_cast<long>(at & ~std::size_t{1}),
                     {kTokens[pick(std::size(kTokens))], kTokens[pick(std::size(kTokens))]});
        break;
      case 5:
        if (!lines[at].empty()) lines[at][pick(lines[at].size())] = static_cast<char>(pick(256));
        break;
      default:
        lines.resize(at + 1);
        break;
    }
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

TEST(DxfFuzz, DamagedFilesAreRefusedWithTheirLineOrOpenAndSaveWhatOpensAgain) {
  const std::string seeds[] = {r2000Seed(), kR12Seed, kObjectsSeed};
  // DXF_FUZZ_SEED runs other damage than the suite's.
  const char* seedText = std::getenv("DXF_FUZZ_SEED");
  std::mt19937 random(seedText != nullptr ? static_cast<unsigned>(std::atoi(seedText)) : 20240613u);
  int opened = 0, refused = 0;
  for (const std::string& seed : seeds) {
    ASSERT_NE(load(seed), nullptr) << "the seed itself opens";
    for (int round = 0; round < 3000; ++round) {
      const std::string text = damaged(seed, random);
      auto kept = std::make_unique<AcDbDatabase>();
      const AcDbDatabase* before = kept.get();
      std::string message;
      const Acad::ErrorStatus es = ReadDxfText(text, kept, message);
      if (es != Acad::eOk) {
        ++refused;
        ASSERT_EQ(es, Acad::eBadDxfSequence) << text;
        ASSERT_EQ(kept.get(), before) << "a refused file replaced the drawing";
        ASSERT_EQ(message.rfind("line ", 0), 0u) << message << "\n" << text;
        continue;
      }
      ++opened;
      std::string saved;
      if (WriteDxfText(*kept, saved, message) != Acad::eOk) {
        ASSERT_FALSE(message.empty());
        continue;
      }
      std::unique_ptr<AcDbDatabase> again;
      ASSERT_EQ(ReadDxfText(saved, again, message), Acad::eOk) << message << "\nread from\n" << text;
    }
  }
  // Both ways were taken often: the damage was neither all harmless nor all fatal.
  EXPECT_GT(opened, 300);
  EXPECT_GT(refused, 300);
}
