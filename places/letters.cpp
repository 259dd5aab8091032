// Reading UTF-8 and folding the letters of place names.
#include "places/letters.h"

namespace places {

namespace {

// Cleans, tests and pads UTF-8 text by code point rather than by byte, each pass going through
// forEachCharacter.
constexpr char32_t replacement = platform::replacementCharacter;

// Control characters, and the bidirectional embeddings, overrides and isolates that could reorder
// the text around them.
bool unsafe(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == replacement;
}

}  // namespace

std::string safeText(std::string_view text) {
  // Printable ASCII, as nearly every name is, stays as it is.
  bool printable = true;
  // Bytes of a multi-byte character fail here whether char is signed (negative) or unsigned (above
  // 0x7E).
  for (const char c : text) printable = printable && c >= 0x20 && c < 0x7F;
  if (printable) return std::string(text);
  std::string out;
  out.reserve(text.size());
  forEachCharacter(text, [&](char32_t c) { platform::appendUtf8(out, unsafe(c) ? U'?' : c); });
  return out;
}

bool hasLetterOrDigit(std::string_view text) {
  bool found = false;
  forEachCharacter(text, [&](char32_t c) {
    const bool ascii = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // Whatever lies outside these ranges counts as a letter, so Cyrillic or Chinese names pass;
    // 0xD7 and 0xF7 are × and ÷ amid the Latin letters.
    const bool sign = c < 0xC0 || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) ||
                      (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE30 && c <= 0xFE4F) ||
                      (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || c >= 0xFFF0 ||
                      c == replacement;
    found = found || ascii || !sign;
  });
  return found;
}

std::size_t characterCount(std::string_view text) {
  std::size_t n = 0;
  forEachCharacter(text, [&](char32_t) { ++n; });
  return n;
}

std::string padded(std::string_view text, std::size_t width) {
  const std::size_t length = characterCount(text);
  // Longer text stays uncut, and the test keeps the unsigned subtraction from wrapping; "Zürich",
  // 6 characters in 7 bytes, gets 2 spaces at width 8.
  return std::string(text) + std::string(width > length ? width - length : 0, ' ');
}

}  // namespace places
