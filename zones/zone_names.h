// Finding a zone by what a user types: small or capital letters, blanks for
// the underscores of a name, or a part that only one zone's name has. Pure
// matching over a list of names, for the window's time-zone box and for
// `sunrise zones`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Whether a typed time zone is meant as a zone's name: it begins (after
// blanks) with a letter, as every zone's name does and no number does
// ("5.5", "-5", "&H1" are numbers, read as they always were).
bool looksLikeZoneName(std::string_view typed);

// `text` as names are compared: small letters, every blank an underscore,
// the blanks at both ends taken off ("  New York " gives "new_york").
std::string zoneNameKey(std::string_view text);

// Whether the name `zone` holds `text` as a part (compared by zoneNameKey;
// an empty text is part of every name).
bool zoneNameHolds(std::string_view zone, std::string_view text);

struct ZoneNameMatch {
  // The zone meant: the one whose whole name is the text, else the only one
  // that holds it; empty when none or several do.
  std::string name;
  // With no zone meant: the names that hold the text (none: no such part).
  std::vector<std::string> candidates;
};

// The zone among `names` that `typed` means.
ZoneNameMatch matchZoneName(std::string_view typed, const std::vector<std::string>& names);
