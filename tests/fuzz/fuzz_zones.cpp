// Zone names as typed: the lookup of one zone and the listing of the zones
// containing a text (in the system's zone database).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zones/zone_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const ZoneFound found = findZone(name);
  if (found.clock && found.fault != ZoneFault::none) std::abort();
  if (!found.clock && found.message.empty()) std::abort();
  // A zone found is one whose name was asked for, never a file elsewhere.
  if (found.clock && (name.find("..") != std::string::npos || name.starts_with("/"))) std::abort();
  if (found.clock) (void)found.clock->clockYear(2026);
  // Listing every zone takes long: only for texts that narrow it down.
  if (size >= 3 && size <= 40) (void)listZones(name, 2026);
  return 0;
}
