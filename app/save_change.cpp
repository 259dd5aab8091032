// Changing a town in place: only its own 46 bytes of the town file are
// rewritten, so its list number stays what SEEK and SHOW show.
#include "app/save_change.h"

#include <string>
#include <string_view>

#include "app/seek.h"
#include "app/town_load.h"
#include "towns/town_file.h"
#include "zones/zone_clock.h"
#include "zones/zone_names.h"

namespace {

struct NewValueBox {
  std::string_view prompt;
  std::string_view title;
};

constexpr NewValueBox newNameBox = {"Please input new name of town max.20 letters.",
                                    "INPUT NEW TOWN"};
constexpr NewValueBox newLongitudeBox = {
    "Please input new geogr.longitude, e.g. 8.2359 for 8deg23'59''   (if west then negative)",
    "INPUT NEW LONGITUDE"};
constexpr NewValueBox newLatitudeBox = {
    "Please input new geogr.latitude, e.g. 47.5930 for 47deg59'30'' (if south then negative)",
    "INPUT NEW LATITUDE"};
constexpr NewValueBox newTimeZoneBox = {
    "Please input new time zone: MEZ=1, GMT=0, for NEW YORK=-5 (if west then negative)",
    "INPUT NEW TIME ZONE"};

std::string ask(platform::Dialogs& dialogs, const NewValueBox& box) {
  return dialogs.inputBox(box.prompt, box.title, "");
}

}  // namespace

bool changeTown(ProgramState& state, platform::Platform& p, bool reuseLoadedTowns, int zoneYear) {
  const std::int16_t n = seekTown(state, p, reuseLoadedTowns);
  if (state.matchCount == 0) return true;
  // The seek may have offered towns without choosing one ("e" at the first
  // offer); then there is no town of this seek to rewrite.
  if (n < 1 || n > state.townTotal) return true;

  TownList& list = state.townList;
  const TownNameText oldName = list.townNames[n];
  const LongitudeText oldLongitude = list.townLongitudes[n];
  const LatitudeText oldLatitude = list.townLatitudes[n];
  const TimeZoneText oldTimeZone = list.townTimeZones[n];
  const std::string oldZone = list.townZones[n];

  list.townNames[n] = ask(p.dialogs, newNameBox);
  list.townLongitudes[n] = ask(p.dialogs, newLongitudeBox);
  list.townLatitudes[n] = ask(p.dialogs, newLatitudeBox);
  std::string timeZone = ask(p.dialogs, newTimeZoneBox);
  // A zone's name: the record holds its standard time, the companion the zone.
  list.townZones[n].clear();
  while (looksLikeZoneName(timeZone)) {
    const ZoneFound zone = findTypedZone(timeZone);
    if (zone.clock) {
      list.townZones[n] = zone.clock->name();
      timeZone = standardTimeZoneText(*zone.clock, zoneYear);
      break;
    }
    (void)p.dialogs.messageBox(zone.message, unknownZoneTitle, platform::Buttons::Ok);
    timeZone = ask(p.dialogs, newTimeZoneBox);
  }
  list.townTimeZones[n] = timeZone;

  platform::Status status = writeTownRecord(state, p.storage, n);
  if (status) return true;
  list.townNames[n] = oldName;
  list.townLongitudes[n] = oldLongitude;
  list.townLatitudes[n] = oldLatitude;
  list.townTimeZones[n] = oldTimeZone;
  list.townZones[n] = oldZone;
  showTownFileFault(p.dialogs, townFileCouldNotBeWritten, status);
  return false;
}
