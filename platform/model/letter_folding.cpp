// The folding of letters for searches.
#include "platform/model/letter_folding.h"

#include <array>

#include "platform/model/utf8.h"

namespace platform {

namespace {

// The plain form of U+00C0..U+017F; empty for the two signs there (× ÷).
constexpr std::array<std::string_view, 0xC0> latinPlain = {
    "A", "A", "A",  "A",  "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",   // U+00C0
    "D", "N", "O",  "O",  "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss",  // U+00D0
    "a", "a", "a",  "a",  "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // U+00E0
    "d", "n", "o",  "o",  "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // U+00F0
    "A", "a", "A",  "a",  "A", "a", "C",  "c", "C", "c", "C", "c", "C", "c", "D",  "d",   // U+0100
    "D", "d", "E",  "e",  "E", "e", "E",  "e", "E", "e", "E", "e", "G", "g", "G",  "g",   // U+0110
    "G", "g", "G",  "g",  "H", "h", "H",  "h", "I", "i", "I", "i", "I", "i", "I",  "i",   // U+0120
    "I", "i", "IJ", "ij", "J", "j", "K",  "k", "k", "L", "l", "L", "l", "L", "l",  "L",   // U+0130
    "l", "L", "l",  "N",  "n", "N", "n",  "N", "n", "n", "N", "n", "O", "o", "O",  "o",   // U+0140
    "O", "o", "OE", "oe", "R", "r", "R",  "r", "R", "r", "S", "s", "S", "s", "S",  "s",   // U+0150
    "S", "s", "T",  "t",  "T", "t", "T",  "t", "U", "u", "U", "u", "U", "u", "U",  "u",   // U+0160
    "U", "u", "U",  "u",  "W", "w", "Y",  "y", "Y", "Z", "z", "Z", "z", "Z", "z",  "s",   // U+0170
};

// Letters beyond that block that place names use: the Romanian comma
// letters and the typographic apostrophes.
struct PlainPair {
  char32_t letter;
  std::string_view plain;
};
constexpr PlainPair otherPlain[] = {
    {0x0218, "S"}, {0x0219, "s"}, {0x021A, "T"}, {0x021B, "t"},
    {0x2018, "'"}, {0x2019, "'"}, {0x02BB, "'"}, {0x02BC, "'"},
};

}  // namespace

std::string_view plainLetter(char32_t letter) {
  if (letter >= 0xC0 && letter < 0x180) return latinPlain[letter - 0xC0];
  for (const PlainPair& p : otherPlain)
    if (p.letter == letter) return p.plain;
  return {};
}

std::string foldedName(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const char32_t c = readUtf8(text, at);
    if (c < 0x80) {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      continue;
    }
    const std::string_view plain = plainLetter(c);
    if (plain.empty()) {
      appendUtf8(out, c);
      continue;
    }
    for (char p : plain) out += static_cast<char>(p >= 'A' && p <= 'Z' ? p - 'A' + 'a' : p);
  }
  return out;
}

}  // namespace platform
