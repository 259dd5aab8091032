// What an export writes: the place, the altitude and, for every day of the
// period, the sunrise and the sunset exactly as the printed table shows them
// (the same computation, rounding and summertime), as numbers.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "solar/day_times.h"
#include "solar/program_state.h"

// One day of the period: its date and the numbers behind its day entry.
// A date the zone's clocks skip has no day here.
struct ExportDay {
  std::chrono::year_month_day date;
  DayTimes times;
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

// Appends the days of the computed year (calcYear) from `from` to `to`, both
// included, that fall in that year, with the numbers the day loop kept.
void appendComputedDays(const ProgramState& state, std::chrono::year_month_day from,
                        std::chrono::year_month_day to, std::vector<ExportDay>& days);
