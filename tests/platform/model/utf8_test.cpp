// Reading and writing UTF-8 one character at a time.
#include "platform/model/utf8.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/model/code_page.h"

namespace {

std::vector<char32_t> characters(std::string_view text) {
  std::vector<char32_t> out;
  std::size_t at = 0;
  while (at < text.size()) out.push_back(platform::readUtf8(text, at));
  return out;
}

// Each case with where its first malformed sequence begins, and what code
// page 850 makes of it: a malformed sequence is never a character there
// either (an overlong slash is no slash).
TEST(Utf8, ReadsCharactersAndRefusesMalformedBytesOneByOne) {
  constexpr char32_t bad = platform::replacementCharacter;
  constexpr std::size_t none = std::string_view::npos;
  const struct {
    const char* what;
    std::string text;
    std::vector<char32_t> read;
    std::size_t malformedAt;
    std::string cp850;
  } cases[] = {
      {"ascii", "Ab", {U'A', U'b'}, none, "Ab"},
      {"two, three, four bytes",
       "\xc3\xbc\xe2\x82\xac\xf0\x9f\x8c\x85",
       {0xFC, 0x20AC, 0x1F305},
       none,
       "\x81??"},
      {"U+FFFD written out", "a\xef\xbf\xbd", {U'a', bad}, none, "a?"},
      {"stray continuation", "\x80z", {bad, U'z'}, 0, "?z"},
      {"cut off at the end", "a\xe2\x82", {U'a', bad, bad}, 1, "a??"},
      {"interrupted", "\xc3z", {bad, U'z'}, 0, "?z"},
      {"overlong slash",
       "A\xc0\xaf"
       "B",
       {U'A', bad, bad, U'B'},
       1,
       "A??B"},
      {"surrogate", "\xed\xa0\x80", {bad, bad, bad}, 0, "???"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", {bad, bad, bad, bad}, 0, "????"},
      {"not a lead byte", "ok\xff", {U'o', U'k', bad}, 2, "ok?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(characters(c.text), c.read) << c.what;
    EXPECT_EQ(platform::firstMalformedUtf8(c.text), c.malformedAt) << c.what;
    bool complete = true;
    EXPECT_EQ(platform::cp850Of(c.text, complete), c.cp850) << c.what;
    EXPECT_EQ(complete, c.cp850 == c.text) << c.what;
  }
}

// The columns of a terminal: two for a wide character, none for a
// combining mark; a text cut to a width keeps whole characters.
TEST(Utf8, CountsTheColumnsATerminalGives) {
  const std::string tokyo = "\xe6\x9d\xb1\xe4\xba\xac";  // two wide characters
  const std::string decomposed = "Zu\xcc\x88rich";       // u and a combining diaeresis
  const struct {
    std::string text;
    std::size_t columns;
    std::size_t cutTo;
    std::string cut;
  } cases[] = {
      {"", 0, 3, ""},
      {"Adelboden", 9, 3, "Ade"},
      {"\xc5\x81\xc3\xb3"
       "d\xc5\xba",
       4, 2, "\xc5\x81\xc3\xb3"},
      {tokyo, 4, 3, "\xe6\x9d\xb1"},
      {"ab" + tokyo, 6, 3, "ab"},
      {decomposed, 6, 2, "Zu\xcc\x88"},
      {"\xf0\x9f\x8c\x85 dawn", 7, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::terminalColumns(c.text), c.columns) << c.text;
    EXPECT_EQ(platform::firstColumns(c.text, c.cutTo), c.cut) << c.text;
  }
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
