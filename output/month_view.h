// The month view of the computed year on the text screen.
#pragma once

#include "platform/text_screen.h"
#include "solar/program_state.h"

void showMonthView(const ProgramState& state, platform::TextScreen& screen);
