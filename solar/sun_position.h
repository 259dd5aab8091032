// The sun's apparent right ascension and declination from an analytic series
// (mean elements counted from 1900, equation of the centre, perturbations by
// Venus, Mars, Jupiter and the Moon, nutation; no aberration term), and the
// local apparent sidereal time. Angles in degrees, right ascension and
// sidereal time in hours; time as Modified Julian Date (days, UT) or Julian
// centuries from J2000.0.
#pragma once

#include <limits>

#include "solar/program_state.h"

// Degrees to radians: this decimal constant, not pi / 180.
inline constexpr double rad = 0.01745329252;

struct SunPosition {
  double alpha;  // apparent right ascension, hours, 0 <= alpha < 24
  double delta;  // apparent declination, degrees, -90..90 (within about 23.5 of 0)
};

// a: any finite angle, degrees. Returns a - floor(a / 360) * 360, 0 <= result < 360.
double reduce360(double a);
// T: Julian centuries of 36525 days from J2000.0 (JD 2451545.0, UT as the
// day loop gives it). The terms are summed in the order of the theory.
SunPosition sunPosition(double T);
// mjd: Modified Julian Date in UT. Returns the local apparent sidereal time
// at calcLongitude (degrees, east positive), hours, 0 <= value < 24.
double localSiderealTime(const ProgramState& state, double mjd);

// The terms of the sidereal time that only the day (0h UT) decides: the
// century polynomial and the equation of the equinoxes, both in hours. The
// day loop takes them once a day instead of once a pass, the same values.
struct SiderealDay {
  double mjd0;         // whole Modified Julian Date of 0h UT; NaN before the first day
  double centuryTerm;  // hours
  double equinoxTerm;  // hours
};
inline constexpr SiderealDay noSiderealDay{std::numeric_limits<double>::quiet_NaN(), 0, 0};
SiderealDay siderealDay(double mjd0);
// mjd: Modified Julian Date in UT; longitudeHours: the east longitude over
// 15. day is taken anew when mjd falls on another day than the one it holds.
// Returns the same value as localSiderealTime(state, mjd), 0 <= value < 24.
double localSiderealTime(double mjd, double longitudeHours, SiderealDay& day);
