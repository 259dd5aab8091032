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

// The characters of UTF-8 `text` that code page 850 has no byte for, each
// once, in the order of the text, as UTF-8: "Ł", "Ł and ź", "Ł, ő and ź".
// Empty when every character has its byte.
std::string charactersWithoutByte(std::string_view text);

// The refusal of a name a code page 850 output cannot hold, naming the
// characters it lacks: "Ł has no place in the town file's code page" for
// `where` "the town file's code page". Empty when every character fits.
std::string noPlaceInCodePage(std::string_view text, std::string_view where);

// For a terminal that only shows ASCII: the character itself, or '?'.
char32_t asciiFallback(char32_t character);

}  // namespace platform
