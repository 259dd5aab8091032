// The calculation behind CALCULATE and CALC+PRINT (and "sunrise print"):
// the calculation screen's header, the year computed into a fresh day
// table with its progress on the text screen, and for CALC+PRINT the
// printed year table.
#pragma once

#include "platform/printer.h"
#include "platform/text_screen.h"
#include "solar/program_state.h"

// Computes the year the state was read for (readYearRequest) and, with
// `print`, prints its table; returns the printer's fault when that printing
// failed.
platform::Status runCalculation(ProgramState& state, platform::TextScreen& screen,
                                platform::Printer& printer, bool print);
