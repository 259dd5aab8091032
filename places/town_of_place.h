// A city as the town file holds a town: the four fields SAVE writes.
#pragma once

#include <optional>
#include <string>

#include "places/place.h"

namespace places {

// The town file's fields, in code page 850 as typed into the window.
struct TownFields {
  std::string name;       // capitals, at most 21 characters
  std::string longitude;  // D.MMSS, west negative
  std::string latitude;   // D.MMSS, south negative
  std::string timeZone;   // standard offset in hours, at most 5 characters
};

// The name upper-cased in code page 850 (a letter the code page lacks is
// written plainly first: "Łódź" becomes "LODZ", a character without a plain
// form '?'), cut to 21 characters; the coordinates in the typed form; the
// zone's standard offset `offsetMinutes` in hours. Nothing when the offset
// needs more than the 5 characters of the field.
std::optional<TownFields> townFieldsOf(const Place& place, int offsetMinutes);

// The name alone in code page 850, not upper-cased.
std::string codePageName(const std::string& utf8Name);

}  // namespace places
