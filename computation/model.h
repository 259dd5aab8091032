// The model a year is computed in: the classic (the printed table's) or the
// precise one, and the computation of a read year in it.
#pragma once

#include <optional>
#include <string>

#include "output/export_table.h"
#include "precise/time_scales.h"
#include "solar/program_state.h"
#include "solar/progress.h"

enum class YearModel { classic, precise };

// Names the model in `table` when it is not the classic one (the classic
// model's table names none, as it always did).
void nameModel(YearModel model, ExportTable& table);

// For the precise model's table of years up to `lastYear`: the figures of
// what it assumes after the known clocks, when the year ends after them
// (none otherwise).
void noteLaterClocks(const precise::TimeScales& scales, int lastYear, ExportTable& table);

// Reads the precise model's clocks into `scales` unless they are there:
// "" when done, otherwise why not.
std::string loadTimeScales(std::optional<precise::TimeScales>& scales);

// Computes the year that readYearRequest has read into `state`, in the
// model: the classic's computeYear with `progress`, or the precise model's
// year with the clocks in `scales` (read on the first precise year: the
// leap second list of the zone database). Returns "" when done, otherwise
// why not: for the precise model a year outside its years
// (precise::preciseYearRefusal) too.
std::string computeYearIn(YearModel model, ProgramState& state, Progress& progress,
                          std::optional<precise::TimeScales>& scales);

// The same for the days from the key `firstKey` to `lastKey` (month * 100 +
// day) of the year alone (computeYearDays, precise::computePreciseYearDays):
// the other keys of the tables are not computed.
std::string computeYearDaysIn(YearModel model, ProgramState& state,
                              std::optional<precise::TimeScales>& scales, int firstKey,
                              int lastKey);
