// The calculation screen's own lines: text mode and its colours, the
// parameter header above the year computation, and the line that asks for
// the printer before CALC+PRINT prints.
#pragma once

#include "platform/text_screen.h"
#include "solar/program_state.h"

// Text mode, the colours, and the star line with the year, the altitude and
// the town data as typed.
void showCalculationHeader(const ProgramState& state, platform::TextScreen& screen);
void showPrinterReady(platform::TextScreen& screen);
