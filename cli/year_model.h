// The model a subcommand computes its year with: the classic (the default,
// the printed table's) or the precise one, chosen with --model.
#pragma once

#include <optional>
#include <string>

#include "cli/options.h"
#include "output/export_table.h"
#include "precise/time_scales.h"
#include "solar/program_state.h"

enum class YearModel { classic, precise };

// --model=classic|precise.
Option modelOption(YearModel& model);

// Names the model in `table` when it is not the classic one (the classic
// model's table names none, as it always did).
void nameModel(YearModel model, ExportTable& table);

// Reads the precise model's clocks into `scales` unless they are there:
// "" when done, otherwise why not.
std::string loadTimeScales(std::optional<precise::TimeScales>& scales);

// Computes the year that readYearRequest has read into `state`, in the
// model: the classic's computeYear, or the precise model's year with the
// clocks in `scales` (read on the first precise year: the leap second list
// of the zone database). Returns "" when done, otherwise why not.
std::string computeYearIn(YearModel model, ProgramState& state,
                          std::optional<precise::TimeScales>& scales);

// The same for the days from the key `firstKey` to `lastKey` (month * 100 +
// day) of the year alone (computeYearDays, precise::computePreciseYearDays):
// the other keys of the tables are not computed.
std::string computeYearDaysIn(YearModel model, ProgramState& state,
                              std::optional<precise::TimeScales>& scales, int firstKey,
                              int lastKey);
