// The printed year table: two sheets, January to June with the header block,
// July to December.
#pragma once

#include <string>

#include "platform/printer.h"
#include "platform/text_screen.h"
#include "solar/program_state.h"

// The text lines of each sheet (CR LF after each), without the printer's
// set-up and page end. Both write blanks into the days that do not exist.
std::string yearTableSheet1(ProgramState& state);
std::string yearTableSheet2(ProgramState& state);
// Set-up, sheet 1, page end, set-up, sheet 2, page end. A printer fault ends
// the printing and is returned.
platform::Status printYearTable(ProgramState& state, platform::Printer& printer,
                                platform::TextScreen& screen);
