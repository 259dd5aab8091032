// The equinoxes and solstices against the published moments (universal
// time, to the minute); the series is good to a few minutes.
#include "render/seasons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "render/year_chart.h"
#include "solar/year_computation.h"
#include "tests/solar/recorded_progress.h"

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

// The chart of a computed year at the reference place (47.8 N), without
// summertime.
render::ChartData chartOf(int year, const char* latitude = "47.4559") {
  ProgramState state;
  state.year = static_cast<std::int16_t>(year);
  state.sunAltitude = 0.002444;
  state.townName = "REFERENCE TOWN";
  state.longitudeText = "8.2359";
  state.latitudeText = latitude;
  state.timeZoneText = "1";
  progresstest::RecordedProgress quiet;
  computeYear(state, quiet);
  return render::yearChart(state);
}

double dayLength(const render::ChartDay& d) { return d.setHours - d.riseHours; }

// The chart counts the days before 15 October 1582 in the Julian calendar,
// as the table does: its solstices are marked on its own longest and
// shortest days, in every year the window takes, far from ours too (where
// the curves are the theory's guess, and the marks go with them).
TEST(SeasonMarks, TheSolsticesAreTheChartsLongestAndShortestDays) {
  struct Case {
    int year;
    const char* latitude;
    int juneMonth, juneDay;  // the June solstice's day in the chart's calendar; 0: not checked
  } cases[] = {
      {1995, "47.4559", 6, 21}, {2026, "47.4559", 6, 21}, {1500, "47.4559", 6, 12},
      {1582, "47.4559", 6, 12}, {1, "47.4559", 6, 25},    {-32768, "47.4559", 0, 0},
      {32767, "47.4559", 0, 0}, {1500, "-33.5", 6, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.latitude);
    const render::ChartData chart = chartOf(c.year, c.latitude);
    const std::vector<render::SeasonMark> marks = render::seasonMarks(chart);
    double longest = 0, shortest = 24;
    for (const render::ChartDay& d : chart.days) {
      longest = std::max(longest, dayLength(d));
      shortest = std::min(shortest, dayLength(d));
    }
    const bool north = c.latitude[0] != '-';
    int seen[4] = {};
    for (const render::SeasonMark& m : marks) {
      ++seen[m.season];
      const render::ChartDay& d = chart.days[static_cast<std::size_t>(m.dayIndex)];
      // Next to a solstice the day length changes by a few seconds a day.
      constexpr double fiveSeconds = 5.0 / 3600;
      if (m.season == 1) {
        EXPECT_NEAR(dayLength(d), north ? longest : shortest, fiveSeconds)
            << d.month << "/" << d.day;
        if (c.juneMonth != 0) {
          EXPECT_EQ(d.month, c.juneMonth);
          EXPECT_EQ(d.day, c.juneDay);
        }
      }
      if (m.season == 3) {
        EXPECT_NEAR(dayLength(d), north ? shortest : longest, fiveSeconds)
            << d.month << "/" << d.day;
      }
      // At an equinox day and night are about equal (the day's own change
      // of declination and the sun's centre at the horizon keep them a few
      // minutes apart).
      if (m.season == 0 || m.season == 2) {
        EXPECT_NEAR(dayLength(d), 12, 0.2) << d.month << "/" << d.day;
      }
    }
    for (int s = 0; s < 4; ++s) EXPECT_GE(seen[s], 1) << "season " << s;
  }
}

}  // namespace
