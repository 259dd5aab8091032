// The equinoxes and solstices of a year, to mark them in the chart.
#pragma once

#include <array>

namespace render {

struct SeasonMoment {
  int month = 0;     // 1..12
  int day = 0;       // 1..31
  double hours = 0;  // universal time of day, 0 <= hours < 24
};

// The March equinox, June solstice, September equinox and December solstice
// of `year` in universal time, from the mean season series with its 24
// periodic terms (good to a few minutes for the years 1000 to 3000, and to
// the day well beyond; the difference of dynamical and universal time,
// about a minute, is left out). The calendar is the Gregorian one.
std::array<SeasonMoment, 4> seasonMoments(int year);

}  // namespace render
