// Binary DXF: the groups come out as the text form holds them, a drawing reads the same
// from either form, and damage names its byte offset.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/cad/db/entities/db_arc.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_polyline.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/dxf/dxf_test_support.h"
#include "platform/cad/dxf/reading/dxf_binary_test_support.h"
#include "platform/cad/dxf/reading/dxf_group_reader.h"

using namespace dxf_test;

namespace {

struct Expected {
  int code;
  std::string value;
  std::size_t offset;
};

void expectGroups(const std::string& bytes, const std::vector<Expected>& expected) {
  DxfGroupReader reader(bytes);
  DxfGroup group;
  for (const Expected& want : expected) {
    ASSERT_TRUE(reader.next(group)) << reader.error();
    EXPECT_EQ(group.code, want.code);
    EXPECT_EQ(group.value, want.value) << "group code " << want.code;
    EXPECT_EQ(dxfPlace(group.line), "byte offset " + std::to_string(want.offset));
  }
  EXPECT_FALSE(reader.next(group));
  EXPECT_FALSE(reader.failed()) << reader.error();
}

std::string drawingText() {
  AcDbDatabase db;
  append(db, new AcDbLine(AcGePoint3d(0.1, -2.5, 1e-300), AcGePoint3d(1.0 / 3.0, 123456789.125, 0)));
  append(db, new AcDbArc(AcGePoint3d(5, 5, 0), 2.5, 0.25, 2.5));
  auto* pline = new AcDbPolyline();
  pline->addVertexAt(0, AcGePoint2d(0, 0), 0.41421356237309503, 0.5, 0.75);
  pline->addVertexAt(1, AcGePoint2d(10, 0));
  pline->setClosed(true);
  append(db, pline);
  append(db, new AcDbText(AcGePoint3d(1, 1, 0), "caf\xC3\xA9 \xEA\xB0\x80 a^b\nline"));
  return save(db);
}

// The first line where two texts differ, or "" when they are equal.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::size_t line = 1, start = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) {
      return "line " + std::to_string(line) + ": '" + a.substr(start, a.find('\n', start) - start) + "' / '" +
             b.substr(start, b.find('\n', start) - start) + "'";
    }
    if (a[i] == '\n') {
      ++line;
      start = i + 1;
    }
  }
  return a.size() == b.size() ? "" : "one text ends at line " + std::to_string(line);
}

// ezdxf stamps each save with a new GUID and the time.
std::string withoutSaveStamps(const std::string& text) {
  std::string out;
  std::string previous;
  for (const auto& [code, value] : groupsOf(text)) {
    const bool stamp = previous == "$VERSIONGUID" || (code == 1 && value.find(" @ ") != std::string::npos);
    out += std::to_string(code) + "\n" + (stamp ? std::string() : value) + "\n";
    previous = value;
  }
  return out;
}

std::string expectDamage(const std::string& bytes, const std::string& start) {
  std::unique_ptr<AcDbDatabase> db;
  std::string message;
  EXPECT_NE(ReadDxfText(bytes, db, message), Acad::eOk);
  EXPECT_EQ(db, nullptr);
  EXPECT_EQ(message.rfind(start, 0), 0u) << message << " (expected " << start << ")";
  return message;
}

}  // namespace

TEST(DxfBinaryGroups, ComeOutAsTheTextFormHoldsThem) {
  BinaryDxf file;
  std::vector<Expected> expected;
  auto add = [&](int code, const std::string& value, auto&& write) {
    expected.push_back({code, value, file.offset()});
    write();
  };
  add(0, "SECTION", [&] { file.string(0, "SECTION"); });
  add(0, "LINE", [&] { file.string(0, "LINE  "); });  // record names lose their blanks
  add(1, " two words ", [&] { file.string(1, " two words "); });
  add(5, "2F", [&] { file.string(5, "2F"); });
  add(10, "0.1", [&] { file.real(10, 0.1); });
  add(20, "-123456789.125", [&] { file.real(20, -123456789.125); });
  add(40, "1e-300", [&] { file.real(40, 1e-300); });
  add(62, "-7", [&] { file.integer(62, -7, 2); });
  add(90, "2000000000", [&] { file.integer(90, 2000000000, 4); });
  add(160, "-9000000000", [&] { file.integer(160, -9000000000LL, 8); });
  add(280, "3", [&] { file.integer(280, 3, 2); });
  add(290, "1", [&] { file.integer(290, 1, 1); });
  add(310, "00FF1A", [&] { file.chunk(310, std::string("\0\xff\x1a", 3)); });
  add(330, "1F", [&] { file.string(330, "1F"); });
  add(1004, "", [&] { file.chunk(1004, ""); });
  add(1071, "-1", [&] { file.integer(1071, -1, 4); });
  expectGroups(file.bytes(), expected);
}

TEST(DxfBinaryGroups, R12CodesTakeOneByteAndEscapeTheLargerOnes) {
  BinaryDxf file(/*r12=*/true);
  std::vector<Expected> expected;
  expected.push_back({0, "SECTION", file.offset()});
  file.string(0, "SECTION");
  expected.push_back({2, "ENTITIES", file.offset()});
  file.string(2, "ENTITIES");
  expected.push_back({70, "1", file.offset()});
  file.integer(70, 1, 2);
  expected.push_back({1001, "APP", file.offset()});
  file.string(1001, "APP");
  expected.push_back({1071, "999999", file.offset()});
  file.integer(1071, 999999, 4);
  expected.push_back({1040, "2.5", file.offset()});
  file.real(1040, 2.5);
  expectGroups(file.bytes(), expected);
}

TEST(DxfBinaryGroups, DamageNamesTheByteOffset) {
  BinaryDxf file;
  file.string(0, "SECTION").real(10, 1.5).integer(90, 7, 4).chunk(310, "abc").string(1, "text");
  const std::string whole = file.bytes();
  // Cut anywhere: a group is whole or the reader says where the file ends inside one.
  for (std::size_t size = 23; size < whole.size(); ++size) {
    DxfGroupReader reader(std::string_view(whole.data(), size));
    DxfGroup group;
    int groups = 0;
    while (reader.next(group)) ++groups;
    if (reader.failed()) {
      EXPECT_EQ(reader.error().rfind("byte offset ", 0), 0u) << reader.error();
      EXPECT_NE(reader.error().find("the file ends inside"), std::string::npos) << reader.error();
    } else {
      EXPECT_TRUE(size == 32 || size == 42 || size == 48 || size == 54) << "no error at size " << size;
    }
    EXPECT_LE(groups, 5);
  }
  BinaryDxf unknown;
  unknown.string(0, "SECTION").integer(5000, 1, 2);
  DxfGroupReader reader(unknown.bytes());
  DxfGroup group;
  ASSERT_TRUE(reader.next(group));
  EXPECT_FALSE(reader.next(group));
  EXPECT_EQ(reader.error(), "byte offset 32: bad group code 5000");

  // A chunk that claims more bytes than the file has.
  BinaryDxf longChunk;
  longChunk.string(0, "SECTION").code(310);
  std::string bytes = longChunk.bytes() + "\xff" + "abc";
  DxfGroupReader chunkReader(bytes);
  ASSERT_TRUE(chunkReader.next(group));
  EXPECT_FALSE(chunkReader.next(group));
  EXPECT_EQ(chunkReader.error(), "byte offset 32: the file ends inside the value of group code 310");
}

TEST(DxfBinaryFile, ReadsAsItsTextForm) {
  const std::string text = drawingText();
  for (bool r12Codes : {false, true}) {
    const std::string binary = binaryOf(groupsOf(text), r12Codes);
    std::unique_ptr<AcDbDatabase> db;
    std::string message;
    if (r12Codes) {
      // An R2000 drawing with the codes of R12 is no file any program writes: it
      // still reads group by group, up to the version's check.
      DxfGroupReader reader(binary);
      DxfGroup group;
      std::size_t groups = 0;
      while (reader.next(group)) ++groups;
      EXPECT_FALSE(reader.failed()) << reader.error();
      EXPECT_EQ(groups, groupsOf(text).size());
      continue;
    }
    ASSERT_EQ(ReadDxfText(binary, db, message), Acad::eOk) << message;
    EXPECT_EQ(firstDifference(save(*db), save(*load(text))), "");
  }
}

TEST(DxfBinaryFile, DamageNamesTheByteOffset) {
  const auto groups = groupsOf(drawingText());
  // A coordinate that is no number, and a TABLE among the entities.
  BinaryDxf nan;
  std::size_t nanOffset = 0;
  bool inLine = false, done = false;
  for (const auto& [code, value] : groups) {
    inLine = code == 0 ? value == "LINE" : inLine;
    if (inLine && code == 10 && !done) {
      nanOffset = nan.offset();
      nan.real(10, std::numeric_limits<double>::quiet_NaN());
      done = true;
      continue;
    }
    nan.group(code, value);
  }
  expectDamage(nan.bytes(), "byte offset " + std::to_string(nanOffset) + ": group code 10 needs a number");

  BinaryDxf twice;
  std::vector<std::pair<int, std::string>> line;
  for (const auto& [code, value] : groups) {
    if (code == 0) {
      if (!line.empty() && line.front().second == "LINE") {
        for (const auto& [lineCode, lineValue] : line) twice.group(lineCode, lineValue);
        for (const auto& [lineCode, lineValue] : line) twice.group(lineCode, lineValue);
      } else {
        for (const auto& [lineCode, lineValue] : line) twice.group(lineCode, lineValue);
      }
      line.clear();
    }
    line.emplace_back(code, value);
  }
  for (const auto& [code, value] : line) twice.group(code, value);
  // A handle used twice is mended; a record of the frame among the entities is not.
  std::unique_ptr<AcDbDatabase> mended;
  std::string message;
  EXPECT_EQ(ReadDxfText(twice.bytes(), mended, message), Acad::eOk) << message;
  BinaryDxf framed;
  std::size_t table = 0;
  for (const auto& [code, value] : groups) {
    if (code == 0 && value == "LINE" && table == 0) {
      table = framed.offset();
      framed.group(0, "TABLE").group(2, "LAYER");
    }
    framed.group(code, value);
  }
  expectDamage(framed.bytes(), "byte offset " + std::to_string(table) + ": a TABLE cannot stand here");
  expectDamage(twice.bytes().substr(0, twice.bytes().size() - 3), "byte offset ");
}

TEST(DxfBinaryFile, ItsTextInAnotherCodePageComesOutInUtf8) {
  BinaryDxf file;
  file.string(0, "SECTION").string(2, "HEADER").string(9, "$ACADVER").string(1, "AC1015");
  file.string(9, "$DWGCODEPAGE").string(3, "ANSI_949").string(0, "ENDSEC");
  file.string(0, "SECTION").string(2, "ENTITIES").string(0, "TEXT");
  const std::size_t handle = file.offset();
  file.string(5, "\xC7\xD1");  // not a string: left as it came
  file.string(1, "\xC7\xD1\xB1\xDB").string(0, "ENDSEC").string(0, "EOF");
  DxfGroupReader reader(file.bytes());
  DxfGroup group;
  while (reader.next(group) && group.line != -1 - static_cast<long>(handle)) {
  }
  EXPECT_EQ(group.value, "\xC7\xD1");
  ASSERT_TRUE(reader.next(group));
  EXPECT_EQ(group.value, "\xED\x95\x9C\xEA\xB8\x80");  // 한글
}

class DxfBinaryWithEzdxf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ezdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
  }
};

// ezdxf writes one drawing as text and as binary: both read to the same drawing.
TEST_F(DxfBinaryWithEzdxf, ItsBinaryFilesReadAsItsTextFiles) {
  const char* const script = R"(
import sys, ezdxf
for version in ("R2000", "R2018"):
    doc = ezdxf.new(version)
    doc.layers.add("\ub808\uc774\uc5b4", color=3)
    msp = doc.modelspace()
    msp.add_line((0.1, 0.2, 0.3), (1 / 3, 2 / 3, 1e-300), dxfattribs={"layer": "\ub808\uc774\uc5b4"})
    msp.add_arc((5, 5), 2.5, 10, 200)
    msp.add_lwpolyline([(0, 0, 0.5, 0.75, 0.25), (10, 0, 0, 0, -1)], format="xyseb", close=True)
    msp.add_text("caf\u00e9 \ud55c\uae00", dxfattribs={"height": 2.5})
    msp.add_line((0, 0), (1, 1)).set_xdata("APP", [(1000, "note"), (1040, 2.5), (1071, 70000), (1004, b"\x00\xff")])
    doc.header["$HANDSEED"] = doc.header["$HANDSEED"]
    doc.saveas(sys.argv[1] + version + ".dxf")
    doc.saveas(sys.argv[1] + version + "b.dxf", fmt="bin")
print("made")
)";
  const std::string base = ::testing::TempDir() + "ezdxf_binary_" + std::to_string(::getpid()) + "_";
  ASSERT_EQ(runPython(script, base), "made\n");
  for (const char* version : {"R2000", "R2018"}) {
    std::unique_ptr<AcDbDatabase> text, binary;
    std::string message;
    ASSERT_EQ(ReadDxfFile((base + version + ".dxf").c_str(), text, message), Acad::eOk) << message;
    ASSERT_EQ(ReadDxfFile((base + version + "b.dxf").c_str(), binary, message), Acad::eOk) << message;
    const std::string saved = save(*binary);
    EXPECT_EQ(firstDifference(withoutSaveStamps(saved), withoutSaveStamps(save(*text))), "") << version;
    // The Korean layer name goes in the code page that holds it, not as escapes.
    EXPECT_NE(saved.find("$DWGCODEPAGE\n  3\nANSI_949\n"), std::string::npos) << version;
    EXPECT_NE(saved.find("\n  8\n\xB7\xB9\xC0\xCC\xBE\xEE\n"), std::string::npos) << version;
    std::remove((base + version + ".dxf").c_str());
    std::remove((base + version + "b.dxf").c_str());
  }
}

// Binary files of other programs, R12 to 2000 (where the folder of real drawings is):
// every group reads up to EOF, and the entities are those ezdxf finds.
TEST_F(DxfBinaryWithEzdxf, RealBinaryFilesReadGroupByGroup) {
  const std::string folder = "/work/shared/dxf-corpus/";
  const char* const script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(" ".join(e.dxftype() for e in doc.modelspace()))
)";
  int read = 0;
  for (const char* version : {"r12", "r13", "r14", "r2000"}) {
    const std::string path = folder + "integration_tests_data_bin_dxf_" + version + ".dxf";
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (file == nullptr) continue;
    std::string bytes;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) bytes.append(buffer, got);
    DxfGroupReader reader(bytes);
    ASSERT_TRUE(reader.binary()) << path;
    DxfGroup group;
    std::string kinds, section;
    bool sawEof = false;
    int depth = 0;  // inside a POLYLINE or an INSERT with attributes, up to SEQEND
    while (reader.next(group)) {
      if (group.code == 2 && section == "?") section = std::string(group.value);
      if (group.code != 0) continue;
      if (group.value == "EOF") sawEof = true;
      if (group.value == "SECTION") section = "?";
      if (group.value == "ENDSEC") section.clear();
      if (group.value == "ENDSEC" || group.value == "SECTION" || section != "ENTITIES") continue;
      if (group.value == "SEQEND") depth = 0;
      if (group.value == "VERTEX" || group.value == "ATTRIB" || group.value == "SEQEND" || depth > 0) continue;
      if (group.value == "POLYLINE") depth = 1;
      kinds += (kinds.empty() ? "" : " ") + std::string(group.value);
    }
    EXPECT_FALSE(reader.failed()) << path << ": " << reader.error();
    EXPECT_TRUE(sawEof) << path;
    EXPECT_EQ(kinds + "\n", runPython(script, path)) << path;
    ++read;
  }
  if (read == 0) GTEST_SKIP() << "no binary files in " << folder;
}
