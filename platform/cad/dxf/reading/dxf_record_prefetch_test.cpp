// A large file read on several threads gives what it gives on one: the same drawing,
// the same repairs and warnings, and for a damaged file the same message, wherever
// the damage falls among the pieces the threads split.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "platform/cad/dxf/dxf_large_drawing_test.h"

using namespace dxf_test;

namespace {

struct Outcome {
  Acad::ErrorStatus status = Acad::eOk;
  std::string message, saved, repairs;
  std::vector<std::string> warnings;
};

Outcome readWith(std::size_t workers, const std::string& text) {
  Outcome outcome;
  std::unique_ptr<AcDbDatabase> db;
  DxfReadReport report;
  {
    const WorkerLimit limit(workers);
    outcome.status = ReadDxfText(text, db, outcome.message, report);
  }
  if (db != nullptr) {
    const WorkerLimit oneThread(1);
    outcome.saved = save(*db);
  }
  outcome.repairs = report.repairs;
  outcome.warnings = report.warnings;
  return outcome;
}

void expectAlike(const std::string& text, const std::string& what) {
  const Outcome one = readWith(1, text), many = readWith(8, text);
  EXPECT_EQ(one.status, many.status) << what;
  EXPECT_EQ(one.message, many.message) << what;
  EXPECT_EQ(one.repairs, many.repairs) << what;
  EXPECT_EQ(one.warnings, many.warnings) << what;
  EXPECT_TRUE(one.saved == many.saved) << what << ": the drawings differ";
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace

TEST(DxfRecordPrefetch, ALargeFileReadsAlikeOnOneThreadAndOnMany) {
  const std::string& text = largeDrawingText();
  ASSERT_GT(text.size(), std::size_t{1} << 21);
  const Outcome one = readWith(1, text), many = readWith(8, text);
  ASSERT_EQ(many.status, Acad::eOk) << many.message;
  EXPECT_TRUE(one.saved == many.saved) << "the drawings differ";
  EXPECT_EQ(many.repairs, one.repairs);
  EXPECT_NE(many.repairs.find("4 names where a handle belongs"), std::string::npos) << many.repairs;
  EXPECT_NE(many.saved.find("ACME_WIDGET"), std::string::npos);
}

TEST(DxfRecordPrefetch, DamageAnywhereIsToldAsOnOneThread) {
  const std::vector<std::string> lines = linesOf(largeDrawingText());
  std::size_t first = 0;
  while (lines[first] != "ENTITIES") ++first;
  std::mt19937 random(37);
  std::uniform_int_distribution<std::size_t> anyLine(first, lines.size() - 1);
  for (int round = 0; round < 40; ++round) {
    std::vector<std::string> damaged = lines;
    const std::size_t at = anyLine(random);
    std::string what = "line " + std::to_string(at + 1) + ": ";
    switch (round % 8) {
      case 0:
        damaged.erase(damaged.begin() + static_cast<long>(at));
        what += "lost";
        break;
      case 1:
        damaged.insert(damaged.begin() + static_cast<long>(at), damaged[at]);
        what += "doubled";
        break;
      case 2:
        damaged[at] = "1.5x";
        what += "a bad number";
        break;
      case 3:
        damaged[at] = "  0";
        what += "a record start";
        break;
      case 4:
        damaged.insert(damaged.begin() + static_cast<long>(at), {"  0", "SEQEND"});
        what += "a stray SEQEND";
        break;
      case 5:
        std::swap(damaged[at], damaged[at + 1]);
        what += "swapped";
        break;
      case 6:
        damaged.resize(at);
        what += "the end cut";
        break;
      default:
        damaged.insert(damaged.begin() + static_cast<long>(at), {"330", "NO_SUCH_BLOCK"});
        what += "a pointer by an unknown name";
        break;
    }
    expectAlike(joined(damaged), what);
  }
}

TEST(DxfRecordPrefetch, StringsInTheDrawingsCodePageReadAlike) {
  std::string text = largeDrawingText();
  const std::size_t codePage = text.find("ANSI_1252");
  ASSERT_NE(codePage, std::string::npos);
  text.replace(codePage, 9, "ANSI_949");
  // "label 1234" becomes Korean in the code page's own bytes: 한 is C7 D1.
  for (std::size_t at = text.find("label 1"); at != std::string::npos; at = text.find("label 1", at + 1)) {
    text.replace(at, 5, "\xC7\xD1\xC7\xD1\xC7\xD1");
  }
  const Outcome one = readWith(1, text), many = readWith(8, text);
  ASSERT_EQ(many.status, Acad::eOk) << many.message;
  EXPECT_TRUE(one.saved == many.saved) << "the drawings differ";
  EXPECT_NE(many.saved.find("\\U+D55C\\U+D55C\\U+D55C 1"), std::string::npos) << "the Korean did not come through";
}

TEST(DxfRecordPrefetch, ARecordLargerThanThePiecesReadsAlike) {
  std::string text = largeDrawingText();
  std::string huge = "  0\nLWPOLYLINE\n100\nAcDbEntity\n  8\n0\n100\nAcDbPolyline\n 90\n60000\n 70\n0\n";
  for (int v = 0; v < 60000; ++v) huge += " 10\n" + std::to_string(v) + ".25\n 20\n" + std::to_string(v % 97) + ".5\n";
  std::size_t at = text.find("ENTITIES\n");
  for (int i = 0; i < 2000; ++i) at = text.find("  0\nLINE\n", at + 1);
  text.insert(at, huge);
  ASSERT_GT(huge.size(), std::size_t{1} << 20);
  const Outcome one = readWith(1, text), many = readWith(8, text);
  ASSERT_EQ(many.status, Acad::eOk) << many.message;
  EXPECT_TRUE(one.saved == many.saved) << "the drawings differ";
}
