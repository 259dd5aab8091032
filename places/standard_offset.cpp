// Standard offsets from the system's zone database, through the zones library.
#include "places/standard_offset.h"

#include "zones/zone_clock.h"

namespace places {

std::optional<int> standardOffsetMinutes(std::string_view zone, int year) {
  const ZoneFound found = findZone(zone);
  if (!found.clock) return std::nullopt;
  return standardOffsetMinutes(*found.clock, year);
}

}  // namespace places
