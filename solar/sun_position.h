// The sun's apparent right ascension and declination, and the local
// apparent sidereal time.
#pragma once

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
