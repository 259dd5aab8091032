// Standard offsets from the system's zone database, through the zones library.
#include "places/standard_offset.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "zones/zone_clock.h"

namespace places {

std::optional<int> standardOffsetMinutes(std::string_view zone, int year) {
  const ZoneFound found = findZone(zone);
  if (!found.clock) return std::nullopt;
  const int seconds = found.clock->clockDay(year, 1, 1).standardOffsetSeconds;
  return static_cast<int>(std::lround(seconds / 60.0));
}

std::string hoursText(int minutes) {
  const int whole = std::abs(minutes) / 60;
  const int rest = std::abs(minutes) % 60;
  std::string text = minutes < 0 ? "-" : "";
  text += std::to_string(whole);
  if (rest == 0) return text;
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, "%.2f", rest / 60.0);
  std::string digits = fraction + 1;  // ".50"
  while (digits.back() == '0') digits.pop_back();
  return text + digits;
}

}  // namespace places
