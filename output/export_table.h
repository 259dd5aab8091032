// What an export writes: the place, the altitude and, for every day of the
// period, the sunrise and the sunset exactly as the printed table shows them
// (the same computation, rounding and summertime), as numbers.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "solar/rise_set.h"

// One day of the period. The clock seconds count from the local midnight
// that opens `date`; a rise before that midnight is negative, a set after
// the next midnight is 86400 or more. Offsets are seconds east of UTC.
struct ExportDay {
  std::chrono::year_month_day date;
  SunCrossing crossing = SunCrossing::crosses;  // no times unless crosses
  std::int32_t riseSeconds = 0;
  std::int32_t setSeconds = 0;
  std::int32_t riseUtcOffset = 0;
  std::int32_t setUtcOffset = 0;
  bool riseSummertime = false;
  bool setSummertime = false;
};

struct ExportPlace {
  std::string name;            // UTF-8, trailing blanks taken off
  std::string longitudeTyped;  // degrees.minutesseconds as typed: "-8.2359"
  std::string latitudeTyped;
  double longitude = 0;       // decimal degrees, east positive
  double latitude = 0;        // decimal degrees, north positive
  std::string timeZoneTyped;  // hours east of Greenwich as typed; empty with a zone name
  double timeZoneHours = 0;
  std::string zoneName;    // "Europe/Zurich"; empty without one
  std::string summertime;  // the rule without a zone name: "no", "yes", "4-9"
};

struct ExportTable {
  ExportPlace place;
  std::string altitudeTyped;  // "0.002444"
  double altitude = 0;        // degrees of the sun's centre
  std::vector<ExportDay> days;
};

// The set less the rise, in whole seconds between the two instants (the
// printed seconds; a change of offset between them counts).
std::int64_t dayLengthSeconds(const ExportDay& day);

// The status of a day, as every format writes it.
inline constexpr std::string_view sunRisesAndSetsStatus = "sun rises and sets";
inline constexpr std::string_view sunStaysBelowStatus = "sun stays below";
inline constexpr std::string_view sunStaysAboveStatus = "sun stays above";
std::string_view statusText(SunCrossing crossing);
