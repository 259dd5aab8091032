// European summertime: the two change days of the year and the added hour.
#pragma once

#include "solar/program_state.h"
#include "solar/progress.h"

void findSummertimeDays(ProgramState& state, Progress& progress);
void applySummertime(const ProgramState& state, double& hours);
