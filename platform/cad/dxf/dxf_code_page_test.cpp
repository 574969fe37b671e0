// Text in the code page of a file before 2007, in "\M+" escapes and in the UTF-8 of
// later files comes out in UTF-8, and goes back out so that ezdxf reads the same strings.
#include <gtest/gtest.h>

#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/dxf/dxf_code_page.h"
#include "platform/cad/dxf/dxf_string_codec.h"
#include "platform/cad/dxf/dxf_test_support.h"

#include <fstream>

using namespace dxf_test;

namespace {

const char* const kLayer = "\xEB\xA0\x88\xEC\x9D\xB4\xEC\x96\xB4";        // 레이어
const char* const kText = "\xED\x95\x9C\xEA\xB8\x80 \xEB\x8F\x84\xEB\xA9\xB4";  // 한글 도면

std::string inCodePage(const char* dxfName, std::string_view bytes, bool* clean = nullptr) {
  std::unique_ptr<DxfCodePage> page = DxfCodePage::open(dxfName);
  if (page == nullptr) return "(none)";
  std::string out;
  const bool allRead = page->appendUtf8(out, bytes);
  if (clean != nullptr) *clean = allRead;
  return out;
}

// A drawing with one layer and a TEXT on it, both named by placeholders, as text.
std::string drawingWithPlaceholders() {
  AcDbDatabase db;
  AcDbLayerTable* table = nullptr;
  EXPECT_EQ(db.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName("LAYERNAME");
  EXPECT_EQ(table->add(layer), Acad::eOk);
  layer->close();
  table->close();
  const AcDbObjectId id = append(db, new AcDbText(AcGePoint3d(1, 2, 0), "TEXTSTRING"));
  AcDbEntity* text = nullptr;
  EXPECT_EQ(acdbOpenObject(text, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(text->setLayer("LAYERNAME"), Acad::eOk);
  text->close();
  return save(db);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The names of the layers and the strings of the TEXTs of a drawing.
std::string layersAndTexts(AcDbDatabase& db) {
  std::string out;
  AcDbLayerTable* table = nullptr;
  EXPECT_EQ(db.getLayerTable(table, AcDb::kForRead), Acad::eOk);
  for (AcDbObjectId id : table->recordIds()) {
    Opened<AcDbLayerTableRecord> layer(id);
    if (std::string(layer->name()) != "Defpoints") out += std::string("layer ") + layer->name() + "\n";
  }
  table->close();
  AcDbBlockTable* blocks = nullptr;
  EXPECT_EQ(db.getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecord* modelSpace = nullptr;
  EXPECT_EQ(blocks->getAt(ACDB_MODEL_SPACE, modelSpace, AcDb::kForRead), Acad::eOk);
  blocks->close();
  for (AcDbObjectId id : modelSpace->entityIds()) {
    Opened<AcDbText> text(id);
    char* layer = text->layer();
    out += std::string("text ") + text->textStringConst() + " on " + layer + "\n";
    std::free(layer);
  }
  modelSpace->close();
  return out;
}

std::string expected(const std::string& layer, const std::string& text) {
  return "layer 0\nlayer " + layer + "\ntext " + text + " on " + layer + "\n";
}

// What ezdxf reads from a file: its layers and texts, the "\U+" escapes of R2000 read
// as the recover mode reads them.
const char* const kEzdxfStrings = R"(
import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
for layer in doc.layers:
    if layer.dxf.name != "Defpoints":
        print("layer", layer.dxf.name)
for text in doc.modelspace().query("TEXT"):
    print("text", text.dxf.text, "on", text.dxf.layer)
)";

}  // namespace

TEST(DxfCodePage, TurnsTheCodePagesOfOlderFilesIntoUtf8) {
  EXPECT_EQ(inCodePage("ANSI_949", "\xC7\xD1\xB1\xDB"), "\xED\x95\x9C\xEA\xB8\x80");  // 한글
  EXPECT_EQ(inCodePage("ansi_932", "\x95\x5C\x8E\xA6"), "\xE8\xA1\xA8\xE7\xA4\xBA");  // 表示, a '\' as trail byte
  EXPECT_EQ(inCodePage("ANSI_936", "\xD6\xD0\xCE\xC4"), "\xE4\xB8\xAD\xE6\x96\x87");  // 中文
  EXPECT_EQ(inCodePage("ANSI_950", "\xC1\x63\xC5\xE9"), "\xE7\xB9\x81\xE9\xAB\x94");  // 繁體
  EXPECT_EQ(inCodePage("ANSI_1250", "\xA3\xF3\x64\x9F"), "\xC5\x81\xC3\xB3\x64\xC5\xBA");  // Łódź
  EXPECT_EQ(inCodePage("DOS437", "caf\x82"), "caf\xC3\xA9");
  EXPECT_EQ(inCodePage("ANSI_1252", "caf\xE9"), "(none)");  // the string codec reads it
  EXPECT_EQ(inCodePage("NO_SUCH_PAGE", "x"), "(none)");
  bool clean = true;
  // A lead byte without its trail byte: taken as Windows-1252, and said.
  EXPECT_EQ(inCodePage("ANSI_949", "a\xC7", &clean), "a\xC3\x87");
  EXPECT_FALSE(clean);
}

TEST(DxfStringCodec, ReadsCharactersOfDoubleByteCodePagesInEscapes) {
  EXPECT_EQ(decodeDxfString("\\M+3C7D1\\M+3B1DB!"), "\xED\x95\x9C\xEA\xB8\x80!");  // 한글 in Wansung
  EXPECT_EQ(decodeDxfString("\\M+1955C"), "\xE8\xA1\xA8");                          // 表 in Shift-JIS
  EXPECT_EQ(decodeDxfString("\\M+2C163"), "\xE7\xB9\x81");                          // 繁 in Big5
  EXPECT_EQ(decodeDxfString("\\M+4D065"), "\xED\x95\x9C");                          // 한 in Johab
  EXPECT_EQ(decodeDxfString("\\M+5D6D0"), "\xE4\xB8\xAD");                          // 中 in GB2312
  for (const char* kept : {"\\M+9C7D1", "\\M+3C7", "\\M+3XYZW", "\\M+3C7FF"}) EXPECT_EQ(decodeDxfString(kept), kept);
}

TEST(DxfCodePageFile, StringsInTheCodePageOfTheFileComeOutInUtf8) {
  const std::string ours = drawingWithPlaceholders();
  struct Case {
    const char* codePage;
    std::string layerBytes, textBytes, layer, text;
  };
  const Case cases[] = {
      {"ANSI_949", "\xB7\xB9\xC0\xCC\xBE\xEE", "\xC7\xD1\xB1\xDB \xB5\xB5\xB8\xE9", kLayer, kText},
      {"ANSI_932", "\x95\x5C", "\x95\x5C\x8E\xA6^J", "\xE8\xA1\xA8", "\xE8\xA1\xA8\xE7\xA4\xBA\n"},
      {"ANSI_1252", "Caf\xE9", "\x80 5", "Caf\xC3\xA9", "\xE2\x82\xAC 5"},
  };
  for (const Case& c : cases) {
    std::string file = replaced(ours, "ANSI_1252", c.codePage);
    file = replaced(replaced(file, "LAYERNAME", c.layerBytes), "TEXTSTRING", c.textBytes);
    std::unique_ptr<AcDbDatabase> db = load(file);
    ASSERT_NE(db, nullptr) << c.codePage;
    EXPECT_EQ(layersAndTexts(*db), expected(c.layer, c.text)) << c.codePage;
    // From 2007 on the text is UTF-8 whatever code page the header names.
    const std::string utf8 = replaced(replaced(replaced(ours, "AC1015", "AC1021"), "ANSI_1252", c.codePage),
                                      "LAYERNAME", kLayer);
    EXPECT_EQ(layersAndTexts(*load(utf8)), expected(kLayer, "TEXTSTRING")) << c.codePage;
  }
}

class DxfCodePageWithEzdxf : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ezdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
  }
  std::string path(const std::string& name) {
    return ::testing::TempDir() + "code_page_" + std::to_string(::getpid()) + "_" + name;
  }
};

TEST_F(DxfCodePageWithEzdxf, KoreanOfAnAnsi949FileIsWrittenBackAsEzdxfReadsIt) {
  std::string file = replaced(drawingWithPlaceholders(), "ANSI_1252", "ANSI_949");
  file = replaced(replaced(file, "LAYERNAME", "\xB7\xB9\xC0\xCC\xBE\xEE"), "TEXTSTRING",
                  "\xC7\xD1\xB1\xDB \xB5\xB5\xB8\xE9");
  const std::string original = path("949.dxf");
  { std::ofstream(original, std::ios::binary) << file; }
  // ezdxf reads the file we made as we do.
  const std::string theirs = runPython(kEzdxfStrings, original);
  EXPECT_EQ(theirs, expected(kLayer, kText)) << theirs;

  std::unique_ptr<AcDbDatabase> db;
  std::string message;
  ASSERT_EQ(ReadDxfFile(original.c_str(), db, message), Acad::eOk) << message;
  const std::string saved = path("949_saved.dxf");
  ASSERT_EQ(WriteDxfFile(*db, saved.c_str(), message), Acad::eOk) << message;
  EXPECT_EQ(runPython(kEzdxfStrings, saved), expected(kLayer, kText));
  std::remove(original.c_str());
  std::remove(saved.c_str());
}

TEST_F(DxfCodePageWithEzdxf, KoreanOfItsUtf8FilesComesThroughAndGoesBack) {
  const char* const script = R"(
import sys, ezdxf
doc = ezdxf.new("R2018")
doc.layers.add("\ub808\uc774\uc5b4")
doc.modelspace().add_text("\ud55c\uae00 \ub3c4\uba74", dxfattribs={"layer": "\ub808\uc774\uc5b4"})
doc.saveas(sys.argv[1])
print("made")
)";
  const std::string original = path("2018.dxf");
  ASSERT_EQ(runPython(script, original), "made\n");
  std::unique_ptr<AcDbDatabase> db;
  std::string message;
  ASSERT_EQ(ReadDxfFile(original.c_str(), db, message), Acad::eOk) << message;
  EXPECT_EQ(layersAndTexts(*db), expected(kLayer, kText));
  const std::string saved = path("2018_saved.dxf");
  ASSERT_EQ(WriteDxfFile(*db, saved.c_str(), message), Acad::eOk) << message;
  EXPECT_EQ(runPython(kEzdxfStrings, saved), expected(kLayer, kText));
  std::remove(original.c_str());
  std::remove(saved.c_str());
}
