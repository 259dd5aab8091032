// The frozen day loop of bench/baseline_day_loop.cpp: the year computation
// as it was before its arithmetic was reworked for speed.
#pragma once

#include "solar/program_state.h"
#include "solar/progress.h"

namespace baseline {

void computeYear(ProgramState& state, Progress& progress);
void computeAllDays(ProgramState& state, Progress& progress);
void convertCoordinates(ProgramState& state);
void decideLeapYear(ProgramState& state, Progress& progress);
void findSummertimeDays(ProgramState& state, Progress& progress);
void loadWorkingFields(ProgramState& state);

}  // namespace baseline
