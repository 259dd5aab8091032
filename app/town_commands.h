// The click handlers of the town-file column: SEEK, SAVE, CHANGE, SHOW, LIST.
#pragma once

#include "platform/platform.h"
#include "solar/program_state.h"

void seekCommand(ProgramState& state, platform::Platform& p);    // Command10
void saveCommand(ProgramState& state, platform::Platform& p);    // Command11
void changeCommand(ProgramState& state, platform::Platform& p);  // Command12
void showCommand(ProgramState& state, platform::Platform& p);    // Command13
void listCommand(ProgramState& state, platform::Platform& p);    // Command14
