// The frozen day loop of bench/baseline_day_loop.cpp: the year computation
// as it was before its arithmetic was reworked for speed.
#pragma once

#include "platform/text_screen.h"
#include "solar/program_state.h"

namespace baseline {

void computeYear(ProgramState& state, platform::TextScreen& screen);
void computeAllDays(ProgramState& state, platform::TextScreen& screen);
void convertCoordinates(ProgramState& state);
void decideLeapYear(ProgramState& state, platform::TextScreen& screen);
void findSummertimeDays(ProgramState& state, platform::TextScreen& screen);
void loadWorkingFields(ProgramState& state);

}  // namespace baseline
