// Damaged files of every kind, text and binary, made at random from a drawing that holds
// the usual records: each reads or is refused with its place, and what reads saves and
// reads again. No crash, hang or runaway memory.
#include <gtest/gtest.h>


#include <random>

#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_circle.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_point.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/db/tables/db_group.h"
#include "platform/cad/dxf/dxf_test_support.h"
#include "platform/cad/dxf/reading/dxf_binary_test_support.h"

using namespace dxf_test;

namespace {

std::string sampleDrawing() {
  AcDbDatabase db;
  const AcDbObjectId line = append(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0)));
  append(db, new AcDbArc(AcGePoint3d(5, 5, 0), 2.5, 0.25, 2.5));
  append(db, new AcDbCircle(AcGePoint3d(1, 2, 3), AcGeVector3d::kZAxis, 4));
  auto* pline = new AcDbPolyline();
  for (unsigned i = 0; i < 4; ++i) pline->addVertexAt(i, AcGePoint2d(i, i * i), i % 2 == 0 ? 0.0 : 0.5, 0.1, 0.2);
  pline->setClosed(true);
  append(db, pline);
  append(db, new AcDbPoint(AcGePoint3d(7, 8, 9)));
  append(db, new AcDbText(AcGePoint3d(1, 1, 0), "caf\xC3\xA9 a^b\nline"));
  AcDbDictionary* groups = nullptr;
  EXPECT_EQ(db.getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
  auto* group = new AcDbGroup("first path");
  AcDbObjectId groupId;
  EXPECT_EQ(groups->setAt("PATH", group, groupId), Acad::eOk);
  group->append(line);
  group->close();
  groups->close();
  return save(db);
}

// One damage of a kind chosen at random: bytes changed, cut out, repeated or added,
// numbers made huge, lines swapped, the file cut short.
std::string damaged(const std::string& whole, std::mt19937& random, bool binary) {
  std::string text = whole;
  auto at = [&](std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size)(random); };
  const std::size_t start = binary ? 22 : 0;
  switch (std::uniform_int_distribution<int>(0, 7)(random)) {
    case 0:  // a few bytes changed
      for (int i = 0; i < 3; ++i) text[start + at(text.size() - start - 1)] = static_cast<char>(random());
      break;
    case 1: {  // a run cut out
      const std::size_t from = at(text.size() - 1);
      text.erase(from, at(200));
      break;
    }
    case 2: {  // a run repeated
      const std::size_t from = at(text.size() - 1);
      text.insert(at(text.size()), text.substr(from, at(400)));
      break;
    }
    case 3: {  // bytes of every value added
      std::string noise(at(16) + 1, '\0');
      for (char& c : noise) c = static_cast<char>(random());
      text.insert(start + at(text.size() - start), noise);
      break;
    }
    case 4:  // cut short
      text.resize(at(text.size()));
      break;
    case 5: {  // a count or flag made huge (or negative)
      const char* const values[] = {"2000000000", "-1", "4294967295", "65535", "99999999999999999999"};
      const std::size_t number = text.find("\n 9", at(text.size() - 1));
      if (number == std::string::npos || binary) {
        for (int i = 0; i < 4; ++i) text[start + at(text.size() - start - 1)] = '\xff';
        break;
      }
      const std::size_t value = text.find('\n', number + 1);
      const std::size_t end = value == std::string::npos ? std::string::npos : text.find('\n', value + 1);
      if (end != std::string::npos) text.replace(value + 1, end - value - 1, values[random() % 5]);
      break;
    }
    case 6: {  // two lines swapped
      const std::size_t a = text.find('\n', at(text.size() - 1)), b = text.find('\n', at(text.size() - 1));
      if (a == std::string::npos || b == std::string::npos || a == b) break;
      const std::size_t aEnd = text.find('\n', a + 1), bEnd = text.find('\n', b + 1);
      if (aEnd == std::string::npos || bEnd == std::string::npos || std::max(a, b) < std::min(aEnd, bEnd)) break;
      const std::string first = text.substr(std::min(a, b), (a < b ? aEnd : bEnd) - std::min(a, b));
      const std::string second = text.substr(std::max(a, b), (a < b ? bEnd : aEnd) - std::max(a, b));
      text.replace(std::max(a, b), second.size(), first);
      text.replace(std::min(a, b), first.size(), second);
      break;
    }
    default: {  // a record name changed into another kind's
      const char* const names[] = {"LINE", "SEQEND", "VERTEX", "POLYLINE", "ENDSEC", "BLOCK", "ENDBLK", "TABLE",
                                   "DICTIONARY", "INSERT", "EOF", "SECTION"};
      const std::size_t record = text.find(binary ? std::string("\0\0", 2) : std::string("  0\n"), at(text.size() - 1));
      if (record == std::string::npos) break;
      const std::size_t name = record + (binary ? 2 : 4);
      const std::size_t end = text.find(binary ? '\0' : '\n', name);
      if (end != std::string::npos) text.replace(name, end - name, names[random() % 12]);
      break;
    }
  }
  return text;
}

void expectReadOrRefused(const std::string& file, const char* kind, int round) {
  std::unique_ptr<AcDbDatabase> db;
  std::string message;
  if (ReadDxfText(file, db, message) != Acad::eOk) {
    EXPECT_EQ(db, nullptr);
    const bool placed = message.rfind("line ", 0) == 0 || message.rfind("byte offset ", 0) == 0;
    EXPECT_TRUE(placed) << kind << " round " << round << ": " << message;
    return;
  }
  std::string saved;
  if (WriteDxfText(*db, saved, message) != Acad::eOk) {
    EXPECT_FALSE(message.empty()) << kind << " round " << round;
    return;
  }
  std::unique_ptr<AcDbDatabase> again;
  EXPECT_EQ(ReadDxfText(saved, again, message), Acad::eOk) << kind << " round " << round << ": " << message;
}

}  // namespace

TEST(DxfTextAndBinaryFuzz, DamagedFilesReadOrAreRefusedWithTheirPlace) {
  const std::string text = sampleDrawing();
  const std::string binary = binaryOf(groupsOf(text));
  std::mt19937 random(1234);
  for (int round = 0; round < 4000; ++round) {
    expectReadOrRefused(damaged(text, random, false), "text", round);
    expectReadOrRefused(damaged(binary, random, true), "binary", round);
    if (HasFailure()) break;
  }
}
