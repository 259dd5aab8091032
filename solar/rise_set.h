// Sunrise and sunset of one day and its 13-character day entry.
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

// Whether the sun crosses the altitude (SunCrossing: solar/day_times.h).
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

std::string computeDayEntry(ProgramState& state);
// The entry of a day that findRiseAndSet found to go as `day`: the times of
// riseHours and setHours, or the entry of a day without a crossing. Also
// fills dayTimes, the numbers behind the entry.
DayEntryText dayEntryText(ProgramState& state, SunCrossing day);
// The entry text of a day that has a rise and a set: both local standard
// times (hours, without summertime) get the summertime hour (or the zone's
// summertime at that instant), are rounded to the second and written as the
// rise, a blank and the set on the 12-hour clock. Writes hmsHours, clockHms
// and the times and offsets of dayTimes.
std::string dayEntryFromTimes(ProgramState& state, double riseHours, double setHours);
DayEntryText dayEntryText(ProgramState& state, double riseHours, double setHours);
// Returns how the day went: staysBelow or staysAbove as soon as one of the
// five passes had no crossing (the first such pass decides). Writes
// riseHours and setHours (local standard time, without summertime, always
// finite) and daySettled: false when the day has a rise and a set and the
// last pass of either still moved its time by more than half a second (the
// iteration has a fixed count, so such a time may be a second or more off).
// The flag changes no time.
SunCrossing findRiseAndSet(ProgramState& state);
// The same with the year's terms taken once by the caller: the same results.
SunCrossing findRiseAndSet(ProgramState& state, const YearTerms& year);
// The cosine x of the semi-diurnal arc.
double semiDiurnalCosine(const ProgramState& state, double altitude, double declination);
double semiDiurnalArc(const ProgramState& state, double altitude, double declination);
std::int32_t hoursToHms(ProgramState& state, double hours);
// hhmmss as hoursToHms writes it (all parts of one sign) back to seconds.
std::int32_t secondsOfHms(std::int32_t hms);
