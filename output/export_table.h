// What an export writes: the place, the altitude and, for every day of the
// period, the sunrise and the sunset exactly as the printed table shows them
// (the same computation, rounding and summertime), as numbers.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solar/calendar.h"
#include "solar/day_times.h"
#include "solar/program_state.h"

// One day of the period: its date and the numbers behind its day entry.
// A date the zone's clocks skip has no day here; a date whose noon they
// show twice (a zone that moved back across the date line) has two, one
// for each solar day, in time order, each with its own offsets. The date is the
// (proleptic) Gregorian one of the day's true instant, as ISO 8601 writes
// dates; a day before 15 October 1582, which the computation and the printed
// table count in the Julian calendar, also has that Julian date.
struct ExportDay {
  std::chrono::year_month_day date;
  DayTimes times;
  std::optional<CalendarDate> julianDate;
  // The second of a date's two days: the solar day of its later noon.
  bool laterNoon = false;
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
  // The state and the country of a city of the locations file (UTF-8);
  // empty for a typed or saved town.
  std::string state, country;
  std::string countryCode;  // its ISO 3166 letters, "CH"
};

// What the precise model assumes of the clocks for a year after the last
// day of the known ones (its leap second list), in figures: that day, and
// from the row of the later clocks' bounds for the year, what the spread of
// the extrapolated TT - UT1 is by then and how far it moves the times.
struct LaterClocks {
  std::optional<std::chrono::year_month_day> knownUntil;  // none: a date beyond the calendar's
  int year = 0;                                           // the bounds' row: "By 2030"
  double spreadSeconds = 0;
  double timesSeconds = 0;  // at latitudes up to 60 degrees
};

struct ExportTable {
  ExportPlace place;
  std::string altitudeTyped;  // "0.002444"
  double altitude = 0;        // degrees of the sun's centre
  std::vector<ExportDay> days;
  // The model the times come from and its accuracy, when it is not the
  // classic one (both empty: the classic model). The JSON names every
  // model; the CSV and the calendar name one other than the classic.
  std::string modelName;  // "precise model"
  std::string modelDescription;
  std::string modelAccuracy;  // the model's own, without laterClocks
  std::optional<LaterClocks> laterClocks;
};

// The days that have a sunrise, a sunset and both: the classic's days that
// cross, and the precise model's days of one crossing (riseOnly, setOnly).
bool hasSunrise(const DayTimes& times);
bool hasSunset(const DayTimes& times);

// ISO 8601 writes years of four digits: "" when every sunrise and sunset
// of the table falls on a date up to 9999-12-31, otherwise what falls past
// it: "the sunset of 9999-12-31 falls on 10000-01-01".
std::string eventPastLastIsoDate(const ExportTable& table);

// The set less the rise, in whole seconds between the two instants (the
// printed seconds; a change of offset between them counts).
std::int64_t dayLengthSeconds(const ExportDay& day);

// The status of a day, as every format writes it.
inline constexpr std::string_view sunRisesAndSetsStatus = "sun rises and sets";
inline constexpr std::string_view sunStaysBelowStatus = "sun stays below";
inline constexpr std::string_view sunStaysAboveStatus = "sun stays above";
inline constexpr std::string_view sunRisesThenStaysAboveStatus = "sun rises, then stays above";
inline constexpr std::string_view sunStaysAboveThenSetsStatus = "sun stays above, then sets";
std::string_view statusText(SunCrossing crossing);
// The status of a day, its one crossing included.
std::string_view statusText(const DayTimes& times);

// Whether any day of the table has a Julian date: the formats then give
// every day that field (empty on the later days).
bool hasJulianDates(const ExportTable& table);

// The year of the computation whose days hold `date` (Gregorian): the year
// itself from 15 October 1582 on, before it the year of the date's Julian
// date (1500-01-05 is 1499-12-26 of the Julian calendar). Years 1 to 9999.
int computedYearOf(std::chrono::year_month_day date);

// Appends the days from `from` to `to` (Gregorian dates, both included) that
// the computed year (calcYear) holds, in order, with the numbers the day loop
// kept: each day of the calendar once, under its Gregorian date (the loop's
// dates 5..14 October 1582 repeat days it counted already and are left
// out). A Julian leap day the loop does not reach (29 February 1500) is
// computed as the loop computes a day.
void appendComputedDays(const ProgramState& state, std::chrono::year_month_day from,
                        std::chrono::year_month_day to, std::vector<ExportDay>& days);
