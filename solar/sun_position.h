// The sun's apparent right ascension and declination, and the local
// apparent sidereal time.
#pragma once

#include <limits>

#include "solar/program_state.h"

// Degrees to radians: this decimal constant, not pi / 180.
inline constexpr double rad = 0.01745329252;

struct SunPosition {
  double alpha;  // right ascension, hours, 0 <= alpha < 24
  double delta;  // declination, degrees
};

double reduce360(double a);
SunPosition sunPosition(double T);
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
