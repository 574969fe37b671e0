// The code page a drawing is saved in, and the text both writers end with.
#include "platform/cad/dxf/writing/dxf_file_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "platform/cad/db/entities/db_2d_polyline.h"
#include "platform/cad/db/entities/db_block_reference.h"
#include "platform/cad/db/entities/db_line.h"
#include "platform/cad/db/entities/db_text.h"
#include "platform/cad/dxf/dxf_test_support.h"

using namespace dxf_test;

namespace {

TEST(DxfCodePageChoice, NamesWithEscapesChooseThePageThatHoldsThemAll) {
  // Only texts beyond ASCII: the file stays as it was, ANSI_1252 with escapes.
  EXPECT_FALSE(chooseDxfCodePage("  8\n0\n  1\ncaf\\U+00E9 \\U+D55C\n").encoded);
  const struct {
    const char* body;
    const char* page;
  } cases[] = {
      {"  8\nTsch\\U+00FCss\n  1\n\\U+D55C\n", "ANSI_1252"},           // the first that holds the names
      {"  2\n\\U+B808\\U+C774\\U+C5B4\n  1\ncaf\\U+00E9\n", "ANSI_949"},  // Korean
      {"  7\n\\U+8868\\U+793A\n  1\n\\U+30AB\\U+30BF\\U+30AB\\U+30CA\n", "ANSI_932"},  // kana: Japanese
      {"  6\n\\U+041B\\U+0438\\U+043D\\U+0438\\U+044F\n", "ANSI_1251"},               // Cyrillic
  };
  for (const auto& c : cases) {
    const DxfCodePageChoice choice = chooseDxfCodePage(c.body);
    EXPECT_TRUE(choice.encoded) << c.body;
    EXPECT_EQ(choice.name, c.page) << c.body;
  }
  // Greek and German in one name: no ANSI page holds both; escapes stay.
  EXPECT_FALSE(chooseDxfCodePage("  8\n\\U+039B\\U+0391\\U+00C4\n").encoded);
}

TEST(DxfCodePageChoice, TheTextTakesThePagesBytesWhereItHoldsTheCharacter) {
  DxfGroupWriter header, body;
  header.plain(9, "$DWGCODEPAGE");
  header.plain(3, "ANSI_949");
  body.string(8, "\xEB\xA0\x88\xEC\x9D\xB4\xEC\x96\xB4");  // 레이어
  body.string(1, "caf\xC3\xA9 \xED\x95\x9C \\ back");      // café 한, a backslash of the text
  DxfTextBuffer text;
  std::string message;
  ASSERT_TRUE(finishDxfText(header, body, chooseDxfCodePage(body.text()), text, message)) << message;
  EXPECT_EQ(text.view(),
            "  9\n$DWGCODEPAGE\n  3\nANSI_949\n  8\n\xB7\xB9\xC0\xCC\xBE\xEE\n  1\ncaf\\U+00E9 \xC7\xD1 \\ back\n");

  // In ANSI_1252 a value whose bytes would read as UTF-8 keeps its escapes.
  DxfGroupWriter head1252, body1252;
  body1252.string(8, "M\xC3\xBC");          // Mü
  body1252.string(1, "\xC3\x83\xC2\xA9");  // Ã© : C3 A9 in Windows-1252, é in UTF-8
  ASSERT_TRUE(finishDxfText(head1252, body1252, chooseDxfCodePage(body1252.text()), text, message));
  EXPECT_EQ(text.view(), "  8\nM\xFC\n  1\n\\U+00C3\\U+00A9\n");
}

TEST(DxfCodePageChoice, ANumberThatIsNotFiniteFailsTheText) {
  DxfGroupWriter header, body;
  body.real(40, std::nan(""));
  DxfTextBuffer text;
  std::string message;
  EXPECT_FALSE(finishDxfText(header, body, DxfCodePageChoice(), text, message));
  EXPECT_EQ(message, "cannot write the drawing: it holds a number that is not finite (group code 40)");
}

// A drawing whose layer of that name holds a line, a block reference and a 2D polyline,
// and a text.
std::unique_ptr<AcDbDatabase> drawingOnLayer(const char* layerName, const char* text) {
  auto db = std::make_unique<AcDbDatabase>();
  AcDbLayerTable* layers = nullptr;
  EXPECT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(layerName);
  EXPECT_EQ(layers->add(layer), Acad::eOk);
  layer->close();
  layers->close();
  AcDbBlockTable* blocks = nullptr;
  EXPECT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord();
  block->setName("PIN");
  AcDbObjectId blockId;
  EXPECT_EQ(blocks->add(blockId, block), Acad::eOk);
  block->close();
  blocks->close();
  append(*db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), "PIN");
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(5, 0, 0));
  points.append(AcGePoint3d(5, 5, 0));
  for (AcDbEntity* entity : {static_cast<AcDbEntity*>(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 4, 0))),
                             static_cast<AcDbEntity*>(new AcDbBlockReference(AcGePoint3d(9, 9, 0), blockId)),
                             static_cast<AcDbEntity*>(new AcDb2dPolyline(AcDb::k2dSimplePoly, points))}) {
    const AcDbObjectId id = append(*db, entity);
    AcDbEntity* appended = nullptr;
    EXPECT_EQ(acdbOpenObject(appended, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(appended->setLayer(layerName), Acad::eOk);
    appended->close();
  }
  append(*db, new AcDbText(AcGePoint3d(0, 9, 0), text));
  return db;
}

// ezdxf's own reader, not its recover mode, on the saved file: layers, entities' layers, texts.
const char* const kStrictRead = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print(doc.encoding, "audit", len(doc.audit().errors))
for e in doc.modelspace():
    print(e.dxftype(), e.dxf.layer, e.dxf.text if e.dxftype() == "TEXT" else "")
)";

TEST(DxfCodePageChoice, EzdxfsOwnReaderTakesTheSavedNames) {
  if (!ezdxfAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const struct {
    const char* layer;
    const char* text;
    const char* encoding;
  } cases[] = {
      {"\xEA\xB0\x80\xEA\xB3\xB5", "\xEA\xB0\x80\xEA\xB3\xB5 1 \xC2\xB0", "cp949"},  // 가공, a text of 가공 1 °
      {"Tsch\xC3\xBCss", "10 \xC2\xB0", "cp1252"},                                    // Tschüss, 10 °
  };
  for (const auto& c : cases) {
    const std::unique_ptr<AcDbDatabase> db = drawingOnLayer(c.layer, c.text);
    const std::string saved = save(*db);
    const std::string path = ::testing::TempDir() + "code_page_choice_" + std::to_string(::getpid()) + ".dxf";
    { std::ofstream(path, std::ios::binary) << saved; }
    const std::string layer(c.layer);
    EXPECT_EQ(runPython(kStrictRead, path), std::string(c.encoding) + " audit 0\nLINE " + layer + " \nINSERT " + layer +
                                                " \nPOLYLINE " + layer + " \nTEXT 0 " + c.text + "\n");
    // And this system reads its file back as it was.
    const std::unique_ptr<AcDbDatabase> again = load(saved);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(save(*again), saved);
    std::remove(path.c_str());
  }
}

}  // namespace
