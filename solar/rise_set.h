// Sunrise and sunset of one day and its 13-character day entry.
#pragma once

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

// Whether the sun crosses the altitude: decided by the cosine x of the
// semi-diurnal arc; |x| >= 1 or x not a number means it does not.
enum class SunCrossing { crosses, staysBelow, staysAbove };
SunCrossing crossingOf(double x);

std::string computeDayEntry(ProgramState& state);
// The entry text of a day that has a rise and a set: both local standard
// times (hours, without summertime) get the summertime hour, are rounded
// to the second and written as the rise, a blank and the set on the
// 12-hour clock. Writes hmsHours and clockHms.
std::string dayEntryFromTimes(ProgramState& state, double riseHours, double setHours);
// Returns how the day went: staysBelow or staysAbove as soon as one of the
// five passes had no crossing (the first such pass decides).
SunCrossing findRiseAndSet(ProgramState& state);
// The cosine x of the semi-diurnal arc.
double semiDiurnalCosine(const ProgramState& state, double altitude, double declination);
double semiDiurnalArc(const ProgramState& state, double altitude, double declination);
std::int32_t hoursToHms(ProgramState& state, double hours);
