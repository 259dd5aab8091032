// The year computation: typed town data to numbers, leap year, summertime
// days, and every day of the year into the day table, with its progress.
#pragma once

#include <string_view>

#include "solar/program_state.h"
#include "solar/progress.h"

// One blank and 79 stars: opens the calculation header and closes the
// computation's announcement.
inline constexpr std::string_view starLine =
    " *******************************************************************************";

// The whole computation of the year: convertCoordinates, decideLeapYear,
// findSummertimeDays, loadWorkingFields, then computeAllDays, and sets the
// calculated marker (also after ESC: the table then holds the days before
// the stopped one). Printing for CALC+PRINT is the caller's (runCalculation
// in app/calculation.h runs it right after).
void computeYear(ProgramState& state, Progress& progress);
// The current town's texts to numbers: calcTownName; longitudeTyped and
// latitudeTyped (the texts read as numbers, without their sign);
// timeZoneValue (decimal hours, 5.5 or 5.75, east positive);
// longitudeDecimal and latitudeDecimal (decimal degrees, east and north
// positive, by degreesFromTyped). No range test: a text that is not a
// number gives 0, and minutes or seconds of 60 or more are simply added. A
// minus sign counts only as the very first character, and is taken off the
// text field.
void convertCoordinates(ProgramState& state);

// After computeYear: whether ESC stopped the day loop before the year's
// end, and the last day computed then (month and day, both 0 when it
// stopped before the first day).
struct StoppedDayLoop {
  bool stopped = false;
  int month = 0, day = 0;
};
StoppedDayLoop stoppedDayLoop(const ProgramState& state);

// Whether the current town's texts, read as convertCoordinates reads them
// (degrees.minutesseconds, decimal hours), name a place on the Earth: a
// longitude within 180 degrees either way, a latitude within 90, a time
// zone within 14 hours. The first field out of range, in box order.
enum class PlaceFault { none, longitude, latitude, timeZone };
inline constexpr double largestLongitude = 180;  // degrees
inline constexpr double largestLatitude = 90;    // degrees
inline constexpr double largestTimeZone = 14;    // hours
PlaceFault checkPlace(const ProgramState& state);

// v: degrees.minutesseconds (8.2359 is 8 deg 23' 59''), any sign. Returns
// decimal degrees. The single-precision roundings are meant: they turn a
// typed 8.29 into 29 minutes 0 seconds, where doubles alone would give 28
// minutes 99.99999999999 seconds.
double degreesFromTyped(double v);
// The computation's own copies: calcYear from year, calcLongitude,
// calcLatitude and calcTimeZone from the converted town, and the zone's
// clock of calcYear when a clock rule is set.
void loadWorkingFields(ProgramState& state);
// Every date of the year, 1 January to 31 December, into the day table and
// the day times table (keys month * 100 + day; a date a zone's clocks jump
// over gets missingDateEntry), and unsettledDays. Progress
// every fifth day as a number item and a blank, on one line that the
// screen breaks at its edge; the keyboard is looked at once a day, and ESC
// returns before that day is computed, leaving the line open.
void computeAllDays(ProgramState& state, Progress& progress);
// The days of the year from the key `firstKey` to `lastKey` (month * 100 +
// day) alone, for a command that needs only a few of them: computeYear's
// steps before the day loop, then the day loop over every date, the clock's
// standard time carried from day to day as the loop carries it, but the
// rise and set computed and stored only for those days (the same numbers
// and entries computeYear gives them). The other keys of the tables keep
// what they held, and the calculated marker is not set: the state holds no
// whole year.
void computeYearDays(ProgramState& state, int firstKey, int lastKey);
// The numbers of one date of the computed year (after computeAllDays),
// computed as the day loop computes a day, on a copy of the state: for a
// date the loop does not reach, 29 February of a year the Julian calendar
// counts as a leap year and the loop's Gregorian rule does not (1500). The
// date's day number is the one dayOfYear gives it.
DayTimes computeDayTimes(const ProgramState& state, int month, int day);
