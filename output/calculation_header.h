// The calculation screen: text mode and colours, a blank day table, the
// parameter header, the year computation, and for CALC+PRINT the table.
#pragma once

#include "platform/printer.h"
#include "platform/text_screen.h"
#include "solar/program_state.h"

// Returns the printer's fault when CALC+PRINT could not print.
platform::Status runCalculation(ProgramState& state, platform::TextScreen& screen,
                                platform::Printer& printer);
