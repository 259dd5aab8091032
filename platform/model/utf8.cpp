// Writing and reading UTF-8 one character at a time.
#include "platform/model/utf8.h"

namespace platform {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

char32_t readUtf8(std::string_view text, std::size_t& at) {
  const auto first = static_cast<unsigned char>(text[at]);
  int extra = 0;
  char32_t c = 0;
  char32_t least = 0;
  if (first < 0x80) {
    ++at;
    return first;
  } else if ((first & 0xE0) == 0xC0) {
    extra = 1;
    c = first & 0x1F;
    least = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    extra = 2;
    c = first & 0x0F;
    least = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    extra = 3;
    c = first & 0x07;
    least = 0x10000;
  } else {
    ++at;
    return replacementCharacter;
  }
  if (at + extra >= text.size()) {  // cut off at the end
    ++at;
    return replacementCharacter;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return replacementCharacter;
    }
    c = (c << 6) | (next & 0x3F);
  }
  if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
    ++at;
    return replacementCharacter;
  }
  at += extra + 1;
  return c;
}

std::size_t firstMalformedUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t begin = at;
    if (readUtf8(text, at) == replacementCharacter && at == begin + 1) return begin;
  }
  return std::string_view::npos;
}

}  // namespace platform
