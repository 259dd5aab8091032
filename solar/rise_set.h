// Sunrise and sunset of one day and its 13-character day entry.
#pragma once

#include <cstdint>
#include <string>

#include "solar/program_state.h"

std::string computeDayEntry(ProgramState& state);
void findRiseAndSet(ProgramState& state);
double semiDiurnalArc(const ProgramState& state, double altitude, double declination);
std::int32_t hoursToHms(ProgramState& state, double hours);
