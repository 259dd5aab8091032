// Zone names sought as a user types them, and the zones near a text that
// none holds: for `sunrise zones` and the web face's zone search.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace places {

// What a zone name is sought by: small letters, and an underscore for a
// blank ("new york" is New_York).
std::string searchedZoneText(std::string_view text);

// Up to five zones whose name, or a part of it between the slashes, is a
// few edits from `text`, the nearest first, each shown in printable ASCII.
std::vector<std::string> nearZones(std::string_view text, int year);

// A zone name is a file name of the database: anything but printable ASCII
// is shown as "?", so no stray byte reaches a terminal or a page.
std::string printableZone(std::string text);

}  // namespace places
