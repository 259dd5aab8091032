// The code page 850 table and the conversions at the terminal's edge.
#include "platform/model/code_page.h"

#include <array>

#include "platform/model/utf8.h"

namespace platform {

namespace {

// Bytes 0x80..0xFF of code page 850.
constexpr std::array<char16_t, 128> upperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  //
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  //
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  //
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  //
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  //
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  //
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  //
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  //
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  //
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  //
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  //
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// How the PC text screen showed bytes 0x00..0x1F; byte 0 is a blank cell.
constexpr std::array<char16_t, 32> controlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr char32_t deleteGlyph = 0x2302;

}  // namespace

char32_t unicodeOf(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{upperHalf[byte - 0x80]};
}

char32_t glyphOf(unsigned char byte) {
  if (byte < 0x20) return controlGlyphs[byte];
  if (byte == 0x7F) return deleteGlyph;
  return unicodeOf(byte);
}

std::optional<unsigned char> byteOf(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<unsigned char>(character);
  for (int i = 0; i < 128; ++i)
    if (upperHalf[i] == character) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

std::string utf8Of(std::string_view cp850) {
  std::string out;
  for (char ch : cp850) appendUtf8(out, glyphOf(static_cast<unsigned char>(ch)));
  return out;
}

std::string cp850Of(std::string_view utf8, bool& complete) {
  complete = true;
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t begin = i;
    const char32_t c = readUtf8(utf8, i);
    // A malformed sequence (an overlong "/" among them) is no character.
    const bool valid = c != replacementCharacter || i != begin + 1;
    // Bytes below 0x20 pass unchanged so that line ends survive.
    std::optional<unsigned char> b = valid && c < 0x20 ? std::optional<unsigned char>(c)
                                     : valid           ? byteOf(c)
                                                       : std::nullopt;
    if (b) {
      out.push_back(static_cast<char>(*b));
    } else {
      out.push_back('?');
      complete = false;
    }
  }
  return out;
}

std::string charactersWithoutByte(std::string_view text) {
  std::u32string missing;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = readUtf8(text, at);
    if (!byteOf(c) && c >= 0x20 && missing.find(c) == std::u32string::npos) missing += c;
  }
  std::string named;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    if (i > 0) named += i + 1 == missing.size() ? " and " : ", ";
    appendUtf8(named, missing[i]);
  }
  return named;
}

std::string noPlaceInCodePage(std::string_view text, std::string_view where) {
  const std::string named = charactersWithoutByte(text);
  if (named.empty()) return "";
  const bool several = named.find(" and ") != std::string::npos;
  return named + (several ? " have" : " has") + " no place in " + std::string(where);
}

char32_t asciiFallback(char32_t character) {
  return character >= 0x20 && character < 0x7F ? character : U'?';
}

}  // namespace platform
