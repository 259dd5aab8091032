// Standard offsets from the system's zone database, through the zones library.
#include "places/standard_offset.h"

#include <cmath>

#include "zones/zone_clock.h"

namespace places {

std::optional<int> standardOffsetMinutes(std::string_view zone, int year) {
  const ZoneFound found = findZone(zone);
  if (!found.clock) return std::nullopt;
  const int seconds = found.clock->clockDay(year, 1, 1).standardOffsetSeconds;
  return static_cast<int>(std::lround(seconds / 60.0));
}

}  // namespace places
