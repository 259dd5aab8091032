// The year computation: typed town data to numbers, leap year, summertime
// days, and every day of the year into the day table, with its progress.
#pragma once

#include <string_view>

#include "platform/text_screen.h"
#include "solar/program_state.h"

// One blank and 79 stars: opens the calculation header and closes the
// computation's announcement.
inline constexpr std::string_view starLine =
    " *******************************************************************************";

// Steps up to setting the calculated marker; printing for CALC+PRINT is the
// caller's (the calculation screen runs it right after).
void computeYear(ProgramState& state, platform::TextScreen& screen);
void convertCoordinates(ProgramState& state);
double degreesFromTyped(double v);
void loadWorkingFields(ProgramState& state);
void computeAllDays(ProgramState& state, platform::TextScreen& screen);
