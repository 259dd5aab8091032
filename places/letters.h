// Letters of place names: UTF-8 read code point by code point, names folded
// for a search that ignores case and accents, accented letters written
// plainly where the town file's code page lacks them, and texts of the
// locations file made safe to show.
#pragma once

#include <string>
#include <string_view>

#include "platform/model/letter_folding.h"
#include "platform/model/utf8.h"

namespace places {

// The folding of letters (platform/model/letter_folding.h), as the search
// for cities uses it.
using platform::foldedName;
using platform::plainLetter;

// `text` with every control character (C0, DEL, C1), every direction
// override and every malformed UTF-8 sequence replaced by '?': what the
// locations file holds may reach a terminal only this way.
std::string safeText(std::string_view text);

// Calls `each(codePoint)` for every character of UTF-8 `text`; a malformed
// sequence gives one U+FFFD for its first byte.
template <class Each>
void forEachCharacter(std::string_view text, Each each);

// Whether `text` holds a letter or a digit: an ASCII one, or any character
// from U+00C0 on that is not a sign, a space or a mark of punctuation of
// the blocks place names could meet (general punctuation and the symbols
// after it, the CJK punctuation, the full-width signs). A search text
// without one names no city, however many names hold its signs.
bool hasLetterOrDigit(std::string_view text);

// The number of characters of UTF-8 text (its width in a column of names).
std::size_t characterCount(std::string_view text);
// `text` (UTF-8) and blanks after it to `width` characters, for a column.
std::string padded(std::string_view text, std::size_t width);

// ---------------- implementation of the template ----------------

template <class Each>
void forEachCharacter(std::string_view text, Each each) {
  std::size_t at = 0;
  while (at < text.size()) each(platform::readUtf8(text, at));
}

}  // namespace places
