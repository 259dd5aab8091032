// The calculation behind CALCULATE and CALC+PRINT: the calculation
// screen's header, the year the window's query was read for computed by
// the computation into the window's state (a fresh day table) with its
// progress on the text screen, and for CALC+PRINT the printed year table.
#pragma once

#include "computation/period.h"
#include "platform/printer.h"
#include "platform/text_screen.h"
#include "solar/program_state.h"

// Computes the year of `query` that readParameters read into the state
// and, with `print`, prints its table; returns the printer's fault when
// that printing failed.
platform::Status runCalculation(const PeriodQuery& query, ProgramState& state,
                                platform::TextScreen& screen, platform::Printer& printer,
                                bool print);
