// UTF-8, the terminal's and the data files' encoding: one character
// written, one character read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The character U+FFFD stands for what is no character.
inline constexpr char32_t replacementCharacter = 0xFFFD;

// Appends the UTF-8 bytes of `character` (up to U+10FFFF).
void appendUtf8(std::string& out, char32_t character);

// The length of the UTF-8 sequence that `lead` begins: 1 for ASCII, 2 to 4
// for the lead bytes of longer ones, 0 for a byte that begins none (a
// continuation byte, 0xF8 and above). Whether the sequence is sound is
// known only once it is complete (readUtf8).
std::size_t utf8SequenceLength(unsigned char lead);

// The character that starts at byte `at` of `text`, moving `at` past it. A
// malformed sequence (a stray continuation byte, a cut-off or overlong
// sequence, a surrogate, a value past U+10FFFF) gives U+FFFD for its first
// byte alone, so the bytes after it are read afresh.
char32_t readUtf8(std::string_view text, std::size_t& at);

// Where the first malformed sequence of `text` begins (as readUtf8 tells
// them), or std::string_view::npos when all of `text` is UTF-8. A U+FFFD
// written out in its three bytes is a character like any other.
std::size_t firstMalformedUtf8(std::string_view text);

// The columns a terminal gives `character`: 2 for the wide characters of
// the East Asian scripts, 0 for combining marks and the other characters
// of no width, 1 for the rest (the unassigned and control characters
// included, which the program never writes raw).
int terminalColumns(char32_t character);

// The columns of all of `text` (UTF-8) on a terminal.
std::size_t terminalColumns(std::string_view text);

// The longest beginning of `text` (whole characters) that takes at most
// `columns` columns on a terminal.
std::string_view firstColumns(std::string_view text, std::size_t columns);

}  // namespace platform
