// The rules a zone file gives in its last line, as any text: read by the
// date/tz library's POSIX zone, taken only where they continue the listed
// years, and never changing those years.
#include <date/tz.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>

#include "zones/zone_clock.h"

namespace {

bool sameYear(const ClockYear& a, const ClockYear& b) {
  if (a.known != b.known || a.atStart.offsetSeconds != b.atStart.offsetSeconds ||
      a.standardAtStartSeconds != b.standardAtStartSeconds || a.changes.size() != b.changes.size())
    return false;
  for (std::size_t i = 0; i < a.changes.size(); ++i)
    if (a.changes[i].month != b.changes[i].month || a.changes[i].day != b.changes[i].day ||
        a.changes[i].offsetAfterSeconds != b.changes[i].offsetAfterSeconds)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const date::time_zone* const berlin = date::locate_zone("Europe/Berlin");
  static const date::time_zone* const casablanca = date::locate_zone("Africa/Casablanca");
  static const ZoneClock berlinListed(*berlin, ""), casablancaListed(*casablanca, "");
  const std::string footer(reinterpret_cast<const char*>(data), size);
  // A year wholly before the last listed change, and one after.
  for (const auto& [zone, listed, before, after] :
       {std::tuple(berlin, &berlinListed, 2037, 2038),
        std::tuple(casablanca, &casablancaListed, 2086, 2088)}) {
    const ZoneClock clock(*zone, footer);
    if (!sameYear(clock.clockYear(before), listed->clockYear(before))) std::abort();
    for (int year : {after, 2100, 9999}) {
      (void)clock.clockYear(year);
      for (int month = 1; month <= 12; month += 3) {
        (void)clock.clockDay(year, month, 28);
        (void)clock.offsetAt(year, month, 28, 1.5);
      }
    }
  }
  return 0;
}
