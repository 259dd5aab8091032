// Code page 850 at the terminal's edge: the table, the typed characters and
// what control bytes look like.
#include "platform/model/code_page.h"

#include <gtest/gtest.h>

namespace {

using platform::byteOf;
using platform::glyphOf;
using platform::unicodeOf;

TEST(CodePage, EveryPrintableByteRoundTrips) {
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x7F) continue;
    auto back = byteOf(unicodeOf(static_cast<unsigned char>(b)));
    ASSERT_TRUE(back.has_value()) << "byte 0x" << std::hex << b;
    EXPECT_EQ(*back, b) << "byte 0x" << std::hex << b;
    EXPECT_EQ(glyphOf(static_cast<unsigned char>(b)), unicodeOf(static_cast<unsigned char>(b)));
  }
}

TEST(CodePage, KnownCharacters) {
  struct Case {
    char32_t character;
    int byte;
  };
  const Case cases[] = {{U'ä', 0x84}, {U'ö', 0x94}, {U'ü', 0x81},  {U'ß', 0xE1}, {U'é', 0x82},
                        {U'Ä', 0x8E}, {U'Ö', 0x99}, {U'Ü', 0x9A},  {U'°', 0xF8}, {U'A', 0x41},
                        {U'─', 0xC4}, {U'│', 0xB3}, {0x00A0, 0xFF}};
  for (const Case& c : cases) {
    ASSERT_TRUE(byteOf(c.character).has_value()) << "U+" << std::hex << int(c.character);
    EXPECT_EQ(*byteOf(c.character), c.byte) << "U+" << std::hex << int(c.character);
    EXPECT_EQ(unicodeOf(static_cast<unsigned char>(c.byte)), c.character);
  }
}

TEST(CodePage, CharactersWithoutAByteAreRefused) {
  for (char32_t c : {U'€', U'字', char32_t{0x1F600}, U'\t', U'\r', char32_t{0x1B}, char32_t{0x7F}})
    EXPECT_FALSE(byteOf(c).has_value()) << "U+" << std::hex << int(c);
}

TEST(CodePage, ControlBytesAreShownAsGlyphs) {
  struct Case {
    int byte;
    char32_t glyph;
  };
  const Case cases[] = {{0x00, U' '}, {0x01, U'☺'}, {0x07, U'•'}, {0x0A, U'◙'}, {0x0D, U'♪'},
                        {0x18, U'↑'}, {0x19, U'↓'}, {0x1B, U'←'}, {0x1F, U'▼'}, {0x7F, U'⌂'}};
  for (const Case& c : cases)
    EXPECT_EQ(glyphOf(static_cast<unsigned char>(c.byte)), c.glyph) << "byte " << c.byte;
  for (int b = 0; b < 0x20; ++b) EXPECT_GE(glyphOf(static_cast<unsigned char>(b)), 0x20u) << b;
}

TEST(CodePage, TextConversions) {
  struct Case {
    std::string cp850;
    std::string utf8;
  };
  const Case cases[] = {
      {"Gr\x81\xE1"
       "e",
       "Grüße"},
      {"\x84\x94\x81\xE1\x82", "äöüßé"},
      {"a\x1B[2Jb", "a←[2Jb"},  // an escape never reaches the terminal
      {"\x07\x7F", "•⌂"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::utf8Of(c.cp850), c.utf8) << c.utf8;

  bool complete = false;
  EXPECT_EQ(platform::cp850Of("Grüße é\r\n", complete),
            "Gr\x81\xE1"
            "e \x82\r\n");
  EXPECT_TRUE(complete);
  EXPECT_EQ(platform::cp850Of("5 €, \xFF!", complete), "5 ?, ?!");
  EXPECT_FALSE(complete);
  std::string all;
  for (int b = 0x20; b <= 0xFF; ++b)
    if (b != 0x7F) all.push_back(static_cast<char>(b));
  EXPECT_EQ(platform::cp850Of(platform::utf8Of(all), complete), all);
  EXPECT_TRUE(complete);
}

// The refusal of a name names each character the code page lacks, once,
// in the order of the name.
TEST(CodePage, NamesTheCharactersWithoutAByte) {
  struct Case {
    const char* text;
    const char* named;
    const char* refusal;
  };
  const Case cases[] = {
      {"Zürich", "", ""},
      {"España", "", ""},
      {"Łódź", "Ł and ź", "Ł and ź have no place in the town file's code page"},
      {"Győr", "ő", "ő has no place in the town file's code page"},
      {"ŁŁódź Łeba ő", "Ł, ź and ő", "Ł, ź and ő have no place in the town file's code page"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(platform::charactersWithoutByte(c.text), c.named);
    EXPECT_EQ(platform::noPlaceInCodePage(c.text, "the town file's code page"), c.refusal);
  }
}

TEST(CodePage, AsciiFallback) {
  EXPECT_EQ(platform::asciiFallback(U'a'), U'a');
  EXPECT_EQ(platform::asciiFallback(U'ä'), U'?');
  EXPECT_EQ(platform::asciiFallback(U'─'), U'?');
}

}  // namespace
