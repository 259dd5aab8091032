// Changing a saved town: seek it, ask four new values, rewrite its record.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "solar/program_state.h"

// Runs the seek (reusing the loaded lists when `reuseLoadedTowns`), and when
// it made a town current, asks the new name, longitude, latitude and time
// zone and writes them, as typed, into that town's record. A time zone
// typed as a zone's name (zones/zone_names.h) writes the zone's standard
// time of `zoneYear` into the record and the zone into the companion; a
// name that is no zone is said in a box and the time zone asked again. Ends without
// writing when the seek made no town current. Returns false only when the
// record could not be written (a box has said why; the lists keep the old
// values, as the file does).
bool changeTown(ProgramState& state, platform::Platform& p, bool reuseLoadedTowns, int zoneYear);

// The title of the box for a typed name that is no zone.
inline constexpr std::string_view unknownZoneTitle = "TIME ZONE";
