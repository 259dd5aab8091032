// Code page 850, the program's internal character set, and its meeting with
// the terminal: what each byte looks like on screen, and which byte a typed
// character becomes. Nothing outside the terminal implementation converts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The character a byte stands for in code page 850 (0x00..0x7F as ASCII).
char32_t unicodeOf(unsigned char byte);

// What is drawn for a byte: control bytes (below 0x20 and 0x7F) never reach
// the terminal; they show as the glyphs the PC text screen used for them.
char32_t glyphOf(unsigned char byte);

// The code page 850 byte of a typed character; nothing for characters the
// code page lacks and for control characters.
std::optional<unsigned char> byteOf(char32_t character);

// Code page 850 text as UTF-8, each byte drawn as glyphOf() says.
std::string utf8Of(std::string_view cp850);

// UTF-8 text as code page 850; characters without a byte (and malformed
// sequences) become '?' and clear `complete`.
std::string cp850Of(std::string_view utf8, bool& complete);

// For a terminal that only shows ASCII: the character itself, or '?'.
char32_t asciiFallback(char32_t character);

}  // namespace platform
