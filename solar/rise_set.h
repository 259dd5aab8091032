// Sunrise and sunset of one day and its 13-character day entry.
//
// The place and day come from the program state: calcLatitude and
// calcLongitude (degrees, north and east positive), calcTimeZone (hours east
// of Greenwich, the local standard time), sunAltitude (degrees of the sun's
// centre above the horizon, negative below; -0.833333 for the upper limb
// at the horizon with refraction, -6, -12, -18 the twilights) and
// the date calcYear-calcMonth-calcDay. Times are hours of local standard
// time from the local midnight that starts the date, without summertime,
// until the day entry adds the clock's summertime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "solar/program_state.h"

// Day entries of days on which the sun does not cross the chosen altitude.
// They keep the positions of a normal entry (1 blank, 2-6 rise, 7 blank,
// 8-13 set), so the readers cut them like any other entry.
// Below all day: polar night, or a twilight depth the sun never reaches.
inline constexpr std::string_view sunBelowAllDayEntry = " -----  -----";
// Above all day: midnight sun, or a twilight night that never gets dark enough.
inline constexpr std::string_view sunAboveAllDayEntry = " *****  *****";

// A date the zone's clocks jump over: no rise, no set, no day.
inline constexpr std::string_view missingDateEntry = " xxxxx  xxxxx";

// Whether the sun crosses the altitude, from the cosine x of the
// semi-diurnal arc (SunCrossing: solar/day_times.h): x >= 1 or not a number
// stays below, x <= -1 stays above.
SunCrossing crossingOf(double x);

// The altitude's sine and the latitude's sine and cosine, the same in every
// pass of every day of a year.
struct PlaceTerms {
  double sinAltitude;
  double sinLatitude;
  double cosLatitude;
};
// What the day loop takes once for the year: the place terms of sunAltitude
// and calcLatitude, and calcLongitude / 15 (hours). The same values each
// pass would take.
struct YearTerms {
  PlaceTerms place;
  double longitudeHours;
};
YearTerms yearTerms(const ProgramState& state);

// A day entry as it is written, before the day table cuts or pads it to 13
// characters: at most 20 bytes (a rise of ten digits and its sign, a blank,
// a set of at most eight bytes).
struct DayEntryText {
  char bytes[24];
  std::size_t size = 0;
  std::string_view view() const { return {bytes, size}; }
};

// A fixed entry (at most 20 bytes) as the entry text.
DayEntryText entryTextOf(std::string_view text);

// findRiseAndSet and dayEntryText in one: the entry of the computed date.
std::string computeDayEntry(ProgramState& state);
// The entry of a day that findRiseAndSet found to go as `day`: the times of
// riseHours and setHours, or the entry of a day without a crossing. Also
// fills dayTimes, the numbers behind the entry (on a day without a crossing
// both times 0 and the clock's offset at the date's noon).
DayEntryText dayEntryText(ProgramState& state, SunCrossing day);
// The entry text of a day that has a rise and a set: both local standard
// times (hours, without summertime) get the summertime hour (or the zone's
// summertime at that instant), are rounded to the second and written as the
// rise, a blank and the set on the 12-hour clock: the rise " hmmss" and the
// set " hmmss" with 12 taken off its hours. 13 characters for a rise before
// 10h and a set from 12h to before 22h; longer or shorter otherwise (the day
// table cuts or pads). Writes hmsHours, clockHms and the times and offsets of
// dayTimes.
std::string dayEntryFromTimes(ProgramState& state, double riseHours, double setHours);
DayEntryText dayEntryText(ProgramState& state, double riseHours, double setHours);
// Finds the rise and the set of the computed date by a fixed-count iteration
// on the sun's hour angle, with no convergence test: three passes for the
// rise from 06:00 local standard time, two for the set from the rise plus
// twice the semi-diurnal arc. The hour-angle difference, a sidereal
// quantity, is added to the time as it is.
//
// Returns how the day went: staysBelow or staysAbove as soon as one of the
// five passes had no crossing (the first such pass decides). Writes
// riseHours and setHours (local standard time, without summertime, always
// finite; outside 0..24 where the day's rise or set falls on the day before
// or after) and daySettled: false when the day has a rise and a set and the
// last pass of either still moved its time by more than half a second (the
// iteration has a fixed count, so such a time may be a second or more off).
// The flag changes no time. On a day without a crossing the times are those
// of the arc held at its limit (0 hours below, 12 above), not a rise or set.
SunCrossing findRiseAndSet(ProgramState& state);
// The same with the year's terms taken once by the caller: the same results.
SunCrossing findRiseAndSet(ProgramState& state, const YearTerms& year);
// altitude, declination: degrees; the latitude is calcLatitude. Returns the
// cosine x of the hour angle at which the sun's centre stands at the
// altitude: 1 or more when it stays below all day, -1 or less when it stays
// above.
double semiDiurnalCosine(const ProgramState& state, double altitude, double declination);
// The semi-diurnal arc of semiDiurnalCosine, hours, 0..12: 0 when the sun
// stays below the altitude, 12 when it stays above.
double semiDiurnalArc(const ProgramState& state, double altitude, double declination);
// hours: any value (a time that is not finite counts as 0). Returns hhmmss
// as one number (all parts of one sign), rounded to the nearest second,
// halves up; 59.5 seconds carry into the minute and 59 minutes 59.5 seconds
// into the hour (6.9999 h gives 70000). Minutes and seconds are held at
// single precision: that rounding decides the second at its edges. Also
// leaves the result in clockHms and its hour part in hmsHours.
std::int32_t hoursToHms(ProgramState& state, double hours);
// hhmmss as hoursToHms writes it (all parts of one sign) back to seconds.
std::int32_t secondsOfHms(std::int32_t hms);
