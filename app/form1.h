// The main window Form1: its controls, its load handler and the dispatch of
// clicks to the commands.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "solar/program_state.h"

// Builds Form1 with all its controls (not shown yet) and runs onLoad: the
// first-start hints, the defaults, the printer-driver items.
void loadForm1(ProgramState& state, platform::Platform& p);
// Runs one click on a control; false when the click was EXIT.
bool dispatchClick(ProgramState& state, platform::Platform& p, std::string_view control);
// Shows the window with the focus on Command7 and dispatches clicks until
// EXIT, or until the window reports that the program is to end.
void runForm1(ProgramState& state, platform::Platform& p);
