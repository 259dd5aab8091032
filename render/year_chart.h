// The chart of a computed year: its days as the chart draws them, taken from
// the numbers behind the day entries (the same seconds the table shows).
#pragma once

#include "render/chart.h"
#include "solar/program_state.h"

namespace render {

// The year of the day table (after the computation): town, year, place,
// clock and altitude, and every date of the year the clocks do not skip.
ChartData yearChart(const ProgramState& state);

// How the clock is set: the zone's name, or the typed offset ("UTC+1",
// "UTC+5:30"; whether Europe's summertime rule is kept is the chart's
// europeanSummertime).
std::string clockText(const ProgramState& state);

}  // namespace render
