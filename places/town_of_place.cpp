// Writing a city into the town file's four fields.
#include "places/town_of_place.h"

#include "places/letters.h"
#include "places/standard_offset.h"
#include "places/typed_degrees.h"
#include "platform/model/code_page.h"
#include "solar/clock_rule.h"
#include "towns/town_record.h"

namespace places {

// Turns one city into the town file's texts: codePageName walks the UTF-8 name character by
// character, keeping code page bytes and falling back to plain letters, and townFieldsOf builds
// the name field on its result.
std::string codePageName(const std::string& utf8Name) {
  std::string out;
  forEachCharacter(utf8Name, [&](char32_t c) {
    if (const auto byte = platform::byteOf(c)) {
      out += static_cast<char>(*byte);
      return;
    }
    const std::string_view plain = plainLetter(c);
    out += plain.empty() ? std::string_view("?") : plain;
  });
  return out;
}

std::optional<TownFields> townFieldsOf(const Place& place, int offsetMinutes) {
  TownFields fields;
  // The cut comes after the conversion, so it counts code page bytes and cannot split a UTF-8
  // sequence.
  fields.name = upperCaseName(codePageName(place.name)).substr(0, townNameWidth);
  fields.longitude = typedFromDegrees(place.longitude);
  fields.latitude = typedFromDegrees(place.latitude);
  fields.timeZone = typedHoursText(offsetMinutes);
  // A text that is too wide is refused, because cutting it could leave a different offset.
  if (fields.timeZone.size() > timeZoneWidth) return std::nullopt;
  return fields;
}

}  // namespace places
