// The equinoxes and solstices against the published moments (universal
// time, to the minute); the series is good to a few minutes.
#include "render/seasons.h"

#include <gtest/gtest.h>

namespace {

struct SeasonCase {
  int year;
  int season;  // 0 March equinox, 1 June solstice, 2 September equinox, 3 December solstice
  int month, day, hour, minute;
};

const SeasonCase seasonCases[] = {
    {1995, 0, 3, 21, 2, 14},  {1995, 1, 6, 21, 20, 34},  {1995, 2, 9, 23, 12, 13},
    {1995, 3, 12, 22, 8, 17}, {2000, 0, 3, 20, 7, 35},   {2000, 1, 6, 21, 1, 48},
    {2000, 2, 9, 22, 17, 27}, {2000, 3, 12, 21, 13, 37},
};

// Tolerance of the series, minutes.
constexpr double toleranceMinutes = 5;

TEST(Seasons, MomentsAgreeWithThePublishedOnes) {
  for (const SeasonCase& c : seasonCases) {
    const render::SeasonMoment m =
        render::seasonMoments(c.year)[static_cast<std::size_t>(c.season)];
    EXPECT_EQ(m.month, c.month) << c.year << " season " << c.season;
    EXPECT_EQ(m.day, c.day) << c.year << " season " << c.season;
    EXPECT_NEAR(m.hours * 60, c.hour * 60 + c.minute, toleranceMinutes)
        << c.year << " season " << c.season;
  }
}

}  // namespace
