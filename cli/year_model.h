// The option that chooses the model a subcommand computes its year with:
// the classic (the default, the printed table's) or the precise one.
#pragma once

#include "cli/options.h"
#include "computation/model.h"

// --model=classic|precise.
Option modelOption(YearModel& model);
