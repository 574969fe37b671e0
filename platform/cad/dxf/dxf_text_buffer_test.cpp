// The file buffer keeps every byte across growth (which remaps, not copies), puts the
// header in front of the body without moving it, and hands the memory of a large
// buffer that went to the next one.
#include <gtest/gtest.h>

#include <string>

#include "platform/cad/dxf/dxf_text_buffer.h"

TEST(DxfTextBuffer, GrowthKeepsEveryByte) {
  DxfTextBuffer buffer;
  std::string expected;
  for (int i = 0; expected.size() < (std::size_t{9} << 20); ++i) {
    const std::string piece = std::to_string(i) + (i % 7 == 0 ? std::string(4000, 'x') : std::string("\n"));
    buffer.append(piece);
    expected += piece;
  }
  EXPECT_FALSE(buffer.failed());
  EXPECT_GE(buffer.capacity(), expected.size());
  EXPECT_TRUE(buffer.view() == expected);

  buffer.prepend("head\n");
  EXPECT_EQ(buffer.size(), expected.size() + 5);
  EXPECT_TRUE(buffer.view() == "head\n" + expected);
}

TEST(DxfTextBuffer, SpareRoomIsFilledInPlace) {
  DxfTextBuffer buffer;
  EXPECT_TRUE(buffer.view().empty());
  char* room = buffer.spare(3);
  ASSERT_NE(room, nullptr);
  room[0] = 'a';
  room[1] = 'b';
  buffer.grow(2);
  DxfTextBuffer moved(std::move(buffer));
  EXPECT_EQ(moved.view(), "ab");
  EXPECT_TRUE(buffer.view().empty());
  moved.clear();
  moved.prepend("x");
  EXPECT_EQ(moved.view(), "x");
}

TEST(DxfTextBuffer, ImpossibleSizeFailsWithoutLosingTheText) {
  DxfTextBuffer buffer;
  buffer.append("kept");
  EXPECT_FALSE(buffer.reserve(static_cast<std::size_t>(1) << 62));
  EXPECT_TRUE(buffer.failed());
  EXPECT_EQ(buffer.spare(std::size_t{1} << 62), nullptr);
  EXPECT_EQ(buffer.view(), "kept");
}

TEST(DxfTextBuffer, HeaderGoesInFrontWithoutMovingTheBody) {
  DxfTextBuffer buffer;
  buffer.append("body\n");
  const char* body = buffer.data();
  const std::string header(4000, 'h');
  buffer.prepend(header);
  EXPECT_EQ(buffer.data() + header.size(), body);
  EXPECT_TRUE(buffer.view() == header + "body\n");
  // A header larger than the room in front still goes in front.
  const std::string large(std::size_t{1} << 20, 'l');
  buffer.prepend(large);
  EXPECT_TRUE(buffer.view() == large + header + "body\n");
  EXPECT_FALSE(buffer.failed());
}

TEST(DxfTextBuffer, TheMemoryOfALargeBufferServesTheNextOne) {
  // Larger than any buffer of the other tests, so that its mapping is the one kept.
  const std::size_t large = std::size_t{512} << 20;
  const char* first = nullptr;
  {
    DxfTextBuffer opened;
    ASSERT_TRUE(opened.reserve(large));
    first = opened.data();
    opened.append("text of the file");
  }
  DxfTextBuffer small;  // a small buffer leaves it alone
  small.append("x");
  EXPECT_NE(small.data(), first);
  DxfTextBuffer saved;
  ASSERT_TRUE(saved.reserve(large / 2));
  EXPECT_EQ(saved.data(), first);
  EXPECT_TRUE(saved.view().empty());
  saved.append("saved");
  EXPECT_EQ(saved.view(), "saved");
}
