// The click handlers of the time-table and extras columns: CALCULATE, PRINT,
// CALC+PRINT, SCREEN, HELP, EXIT.
#pragma once

#include "platform/platform.h"
#include "solar/program_state.h"

void calculateCommand(ProgramState& state, platform::Platform& p);  // Command7
void printCommand(ProgramState& state, platform::Platform& p);      // Command8
void calcPrintCommand(ProgramState& state, platform::Platform& p);  // Command9
void screenCommand(ProgramState& state, platform::Platform& p);     // Command15
void helpCommand(ProgramState& state, platform::Platform& p);       // Command16
void exitCommand(ProgramState& state);                              // Command17
