// Writing and reading UTF-8 one character at a time.
#include "platform/model/utf8.h"

#include <locale.h>
#include <wchar.h>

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

std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC0 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  return 0;
}

char32_t readUtf8(std::string_view text, std::size_t& at) {
  // The payload bits of each lead byte, and the least value its length may
  // hold (a smaller one is an overlong form).
  constexpr unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto first = static_cast<unsigned char>(text[at]);
  const std::size_t length = utf8SequenceLength(first);
  if (length == 1) {
    ++at;
    return first;
  }
  if (length == 0) {
    ++at;
    return replacementCharacter;
  }
  const std::size_t extra = length - 1;
  char32_t c = first & leadBits[length];
  if (at + extra >= text.size()) {  // cut off at the end
    ++at;
    return replacementCharacter;
  }
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return replacementCharacter;
    }
    c = (c << 6) | (next & 0x3F);
  }
  if (c < least[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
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

int terminalColumns(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return 1;
  // The widths of the C library's UTF-8 character type, whatever the
  // process's own locale is (a terminal program may run in the "C" one).
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  if (utf8 == locale_t{}) return 1;
  const locale_t before = uselocale(utf8);
  const int width = wcwidth(static_cast<wchar_t>(c));
  uselocale(before);
  return width < 0 ? 1 : width;
}

std::size_t terminalColumns(std::string_view text) {
  std::size_t columns = 0;
  for (std::size_t at = 0; at < text.size();)
    columns += static_cast<std::size_t>(terminalColumns(readUtf8(text, at)));
  return columns;
}

std::string_view firstColumns(std::string_view text, std::size_t columns) {
  std::size_t used = 0, end = 0;
  for (std::size_t at = 0; at < text.size();) {
    used += static_cast<std::size_t>(terminalColumns(readUtf8(text, at)));
    if (used > columns) break;
    end = at;
  }
  return text.substr(0, end);
}

}  // namespace platform
