// Names fitted to DXF R12 and texts in its code page.
#include <gtest/gtest.h>

#include "platform/cad/dxf/writing/dxf_r12_names.h"
#include "platform/cad/dxf/writing/dxf_r12_text.h"

TEST(DxfR12Names, EachNameGetsOneFittingNameAndNoTwoTheSame) {
  DxfR12Names names;
  EXPECT_EQ(names.of("Continuous"), "CONTINUOUS");
  EXPECT_EQ(names.of("CONTINUOUS"), "CONTINUOUS");  // the same name in other capitals
  EXPECT_EQ(names.of("외곽 가공"), "_____");        // one mark for each character, not each byte
  EXPECT_EQ(names.of("a b-c"), "A_B-C");
  EXPECT_EQ(names.of("A_B-C"), "A_B-C_2");  // taken by the name before
  EXPECT_EQ(names.of("*U12"), "*U12");
  EXPECT_EQ(names.of("*"), "_");
  const std::string longName(40, 'x');
  EXPECT_EQ(names.of(longName), std::string(31, 'X'));
  EXPECT_EQ(names.of(longName + "y"), std::string(29, 'X') + "_2");
  EXPECT_EQ(names.of("a b-c"), "A_B-C");  // asked again: the same
  // Changed beyond their capitals: the Korean, the spaced, the taken, the star and the two long ones.
  EXPECT_EQ(names.changed(), 6);
}

TEST(DxfR12Text, CodePageCharactersAreBytesAndTheRestEscapes) {
  EXPECT_EQ(encodeR12String("plain"), "plain");
  EXPECT_EQ(encodeR12String("Café €5 ½"),
            "Caf\xE9 \x80"
            "5 \xBD");
  EXPECT_EQ(encodeR12String("가공"), "\\U+AC00\\U+ACF5");
  EXPECT_EQ(encodeR12String("😀"), "\\U+D83D\\U+DE00");  // beyond 16 bits: a surrogate pair
  EXPECT_EQ(encodeR12String("a^b\nc"), "a^ b^Jc");
}
