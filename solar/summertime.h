// European summertime: the two change days of the year and the added hour.
#pragma once

#include "platform/text_screen.h"
#include "solar/program_state.h"

void findSummertimeDays(ProgramState& state, platform::TextScreen& screen);
void applySummertime(const ProgramState& state, double& hours);
