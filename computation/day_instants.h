// The classic model's sunrise and sunset of every day of a year at a place
// given in decimal degrees, before they are rounded to the second: for
// measuring the model against a reference sun (tools/accuracy), which wants
// the instants themselves and not the entry's text. The days are computed
// as the year loop computes them, without summertime and without a zone.
#pragma once

#include <cstdint>
#include <vector>

#include "solar/day_times.h"

// The place and the altitude as numbers, not as typed.
struct DayPlace {
  double latitude = 0;   // degrees, north positive, -90 to 90
  double longitude = 0;  // degrees, east positive, -180 to 180
  double timeZone = 0;   // hours east of Greenwich: the local standard time
  double altitude = 0;   // degrees of the sun's centre above the horizon, negative below
};

struct DayInstants {
  SunCrossing crossing = SunCrossing::crosses;
  // Hours of local standard time from the midnight that opens the date,
  // before any rounding; below 0 or from 24 on where the rise or the set
  // falls on the day before or after. Only a day that crosses has them.
  double riseHours = 0;
  double setHours = 0;
  // The second the day entry shows for each, from the same midnight (0 on a
  // day that does not cross).
  std::int32_t riseSeconds = 0;
  std::int32_t setSeconds = 0;
  // As DayTimes::settled: false when the last refining step of either
  // time still moved it by more than half a second.
  bool settled = true;
};

// The years computeYearInstants takes: the whole years of the Gregorian
// calendar the request takes (before 1583 the computation counts Julian
// dates).
inline constexpr int firstInstantsYear = 1583;
inline constexpr int lastInstantsYear = 9999;

// Every day of `year`, 1 January first: 365 or 366 entries, none for a year
// outside firstInstantsYear to lastInstantsYear.
std::vector<DayInstants> computeYearInstants(const DayPlace& place, int year);
