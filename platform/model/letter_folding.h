// Letters folded for a search that ignores case and accents, and the plain
// Latin form of an accented letter: shared by the search for cities and the
// search for saved towns.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// UTF-8 `text` with every letter small and without its accents ("Zürich"
// and "ZURICH" both give "zurich"; "Łódź" gives "lodz", "ß" gives "ss").
// Letters outside the Latin alphabets stay as they are, so a search in them
// still finds its own script.
std::string foldedName(std::string_view text);

// The plain Latin form of one letter ("č" gives "c", "Ł" gives "L", "Æ"
// gives "AE"), or nothing when the letter has none.
std::string_view plainLetter(char32_t letter);

}  // namespace platform
