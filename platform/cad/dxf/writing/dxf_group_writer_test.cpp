// The group writer lays out codes and values as other readers expect, whatever the
// value and however large the text grows.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/cad/db/filing/dxf_item_filer.h"
#include "platform/cad/dxf/writing/dxf_group_writer.h"

TEST(DxfGroupWriter, WritesEachKindOfGroupAsReadersExpectIt) {
  DxfGroupWriter out;
  out.plain(0, "LINE");
  out.handle(5, AcDbHandle(0x2F));
  out.string(1, "caf\xC3\xA9^\nx");
  out.point(10, 1.0, -0.5, 1e-7);
  out.point2d(11, 100000.0, 0.1);
  out.integer(70, -3);
  out.integer(1071, 70000);
  DxfItem chunk;
  chunk.code = 310;
  chunk.kind = AcDb::kDxfValueBinary;
  chunk.bytes = {0x00, 0xAB, 0xFF};
  out.item(chunk);
  out.item(DxfItem::makeReal(40, 2.0));
  out.item(DxfItem::makePoint(1010, 1, 2, 3));
  EXPECT_EQ(out.text(),
            "  0\nLINE\n  5\n2F\n  1\ncaf\\U+00E9^ ^Jx\n"
            " 10\n1.0\n 20\n-0.5\n 30\n1e-07\n 11\n1e+05\n 21\n0.1\n 70\n-3\n1071\n70000\n"
            "310\n00ABFF\n 40\n2.0\n1010\n1.0\n1020\n2.0\n1030\n3.0\n");
  EXPECT_EQ(out.takeNonFiniteCode(), 0);
  EXPECT_FALSE(out.failed());
}

TEST(DxfGroupWriter, GrowsPastItsFirstRoomAndNamesANonFiniteReal) {
  DxfGroupWriter out;
  const std::string large(3u << 20, 'x');
  out.string(1, large);
  for (int i = 0; i < 100000; ++i) out.real(40, 0.25);
  out.real(41, std::numeric_limits<double>::quiet_NaN());
  out.real(42, std::numeric_limits<double>::infinity());
  const std::string_view text = out.text();
  EXPECT_EQ(text.substr(0, 4), "  1\n");
  EXPECT_EQ(text.substr(4, large.size()), large);
  EXPECT_EQ(text.size(), 4 + large.size() + 1 + 100000 * 9 + 8 + 8);
  EXPECT_EQ(out.takeNonFiniteCode(), 41);
  EXPECT_EQ(out.takeNonFiniteCode(), 0);
  DxfTextBuffer taken = out.takeText();
  EXPECT_EQ(taken.size(), text.size());
}
