// Reading and writing UTF-8 one character at a time.
#include "platform/model/utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<char32_t> characters(std::string_view text) {
  std::vector<char32_t> out;
  std::size_t at = 0;
  while (at < text.size()) out.push_back(platform::readUtf8(text, at));
  return out;
}

TEST(Utf8, ReadsCharactersAndRefusesMalformedBytesOneByOne) {
  constexpr char32_t bad = platform::replacementCharacter;
  const struct {
    const char* what;
    std::string text;
    std::vector<char32_t> read;
  } cases[] = {
      {"ascii", "Ab", {U'A', U'b'}},
      {"two, three, four bytes", "\xc3\xbc\xe2\x82\xac\xf0\x9f\x8c\x85", {0xFC, 0x20AC, 0x1F305}},
      {"stray continuation", "\x80z", {bad, U'z'}},
      {"cut off at the end", "a\xe2\x82", {U'a', bad, bad}},
      {"interrupted", "\xc3z", {bad, U'z'}},
      {"overlong slash", "\xc0\xaf", {bad, bad}},
      {"surrogate", "\xed\xa0\x80", {bad, bad, bad}},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", {bad, bad, bad, bad}},
      {"not a lead byte", "\xff", {bad}},
  };
  for (const auto& c : cases) EXPECT_EQ(characters(c.text), c.read) << c.what;
}

TEST(Utf8, WritesWhatItReads) {
  for (char32_t c : {U'\0', U'A', char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                     char32_t{0xFFFD}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
    std::string bytes;
    platform::appendUtf8(bytes, c);
    std::size_t at = 0;
    EXPECT_EQ(platform::readUtf8(bytes, at), c);
    EXPECT_EQ(at, bytes.size());
  }
}

}  // namespace
