// The equinoxes and solstices of the sun the day loop computes with, to mark
// them in the chart on the days whose curves they belong to.
#pragma once

#include <array>
#include <vector>

#include "render/chart.h"

namespace render {

struct SeasonMoment {
  int month = 0;     // 1..12
  int day = 0;       // 1..31
  double hours = 0;  // universal time of day, 0 <= hours < 24
};

// season: 0 the March equinox, 1 the June solstice, 2 the September
// equinox, 3 the December solstice.
struct SeasonInstant {
  int season = 0;
  double mjd = 0;  // Modified Julian Date, UT as the day loop takes it
};

// Every instant from firstMjd (included) to endMjd (excluded) at which the
// sun of the day loop's theory (sunPosition, at UT) reaches the right
// ascension 0h, 6h, 12h or 18h, in the order they come, moved by the 8.3
// minutes of the aberration the theory leaves out. The same theory draws
// the curves, so
// in every year, however far from ours (where any theory of the sun is
// only a guess), the solstices fall on the longest and the shortest days of
// the chart; near our time the instants come 1 to 3 minutes after the
// published ones (the theory leaves out the difference of dynamical and
// universal time, about a minute, and the aberration is taken at the sun's
// mean motion). A season can come
// twice in a span longer than the tropical year.
std::vector<SeasonInstant> seasonInstants(double firstMjd, double endMjd);

// The March equinox, June solstice, September equinox and December solstice
// of the Gregorian year `year` (the calendar carried back before 1582) in
// universal time, from seasonInstants: the first of each in the year.
std::array<SeasonMoment, 4> seasonMoments(int year);

// A season marked on a day of the chart: days[dayIndex] is the day of the
// local clock on which the instant falls.
struct SeasonMark {
  int season = 0;
  int dayIndex = 0;
};
// The seasons of the chart's span, each on the day its instant falls on by
// the chart's clock of that day (the days' mjd); a season whose day the
// chart does not hold is left out.
std::vector<SeasonMark> seasonMarks(const ChartData& chart);

}  // namespace render
