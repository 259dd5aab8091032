// Summertime: the change days of a year, their screen line, and which days
// get the added hour.
#include "solar/summertime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solar/calendar.h"
#include "tests/solar/recorded_progress.h"

namespace {

ProgramState summertimeState(int year, int mode, int startMonth, int endMonth) {
  ProgramState state;
  state.year = static_cast<std::int16_t>(year);
  state.summertimeMode = static_cast<std::int16_t>(mode);
  state.summertimeStartMonth = static_cast<std::int16_t>(startMonth);
  state.summertimeEndMonth = static_cast<std::int16_t>(endMonth);
  progresstest::RecordedProgress quiet;
  state.summertimeMode = 0;
  decideLeapYear(state, quiet);
  state.summertimeMode = static_cast<std::int16_t>(mode);
  return state;
}

TEST(FindSummertimeDays, ChangeDaysAndLine) {
  struct Case {
    int year, mode, startMonth, endMonth;
    int startDay, firstDayNumber, endDay, lastDayNumber;
    const char* line;
  } cases[] = {
      {1995, 1, 3, 10, 26, 85, 28, 301,
       " calculated simmertime from  26 . 3 . 1995  to  28 . 10 .  1995 "},
      {1996, 1, 3, 10, 31, 91, 26, 300,
       " calculated simmertime from  31 . 3 . 1996  to  26 . 10 .  1996 "},
      // The last Sunday of October 1993 is the 31st.
      {1993, 1, 3, 10, 28, 87, 30, 303,
       " calculated simmertime from  28 . 3 . 1993  to  30 . 10 .  1993 "},
      {1995, 0, 3, 10, 26, 85, 28, 301, " no summertime changes"},
      // Start after end: both dates still shown.
      {1995, 1, 10, 3, 29, 302, 25, 84,
       " calculated simmertime from  29 . 10 . 1995  to  25 . 3 .  1995 "},
      // April 2022 has 30 days and 1 May 2022 is a Sunday: the start stays in April.
      {2022, 1, 4, 9, 24, 114, 24, 267,
       " calculated simmertime from  24 . 4 . 2022  to  24 . 9 .  2022 "},
      // Month fields still 0 right after start: taken as 31-day months.
      {1995, 0, 0, 0, 27, -3, 26, -4, " no summertime changes"},
      {2024, 0, 0, 0, 25, -5, 24, -6, " no summertime changes"},
  };
  for (const Case& c : cases) {
    ProgramState state = summertimeState(c.year, c.mode, c.startMonth, c.endMonth);
    progresstest::RecordedProgress progress;
    findSummertimeDays(state, progress);
    EXPECT_EQ(state.summertimeStartDay, c.startDay) << c.line;
    EXPECT_EQ(state.summertimeFirstDayNumber, c.firstDayNumber) << c.line;
    EXPECT_EQ(state.summertimeEndDay, c.endDay) << c.line;
    EXPECT_EQ(state.summertimeLastDayNumber, c.lastDayNumber) << c.line;
    EXPECT_EQ(progress.transcript, std::vector<std::string>{c.line});
    EXPECT_EQ(progress.currentLine, "");
  }
}

TEST(ApplySummertime, OneHourInsideThePeriodOnly) {
  struct Case {
    int mode, startMonth, endMonth, dayNumber;
    double hours;
  } cases[] = {
      {1, 3, 10, 84, 6.5},   // Saturday 25 March 1995
      {1, 3, 10, 85, 7.5},   // Sunday 26 March: already summertime
      {1, 3, 10, 301, 7.5},  // Saturday 28 October: the last summertime day
      {1, 3, 10, 302, 6.5},  // Sunday 29 October: standard time again
      {0, 3, 10, 200, 6.5},  // summertime off
      {1, 10, 3, 1, 6.5},    // start after end: no day of the year
      {1, 10, 3, 200, 6.5}, {1, 10, 3, 365, 6.5},
  };
  for (const Case& c : cases) {
    ProgramState state = summertimeState(1995, c.mode, c.startMonth, c.endMonth);
    progresstest::RecordedProgress progress;
    findSummertimeDays(state, progress);
    state.dayNumber = static_cast<std::int16_t>(c.dayNumber);
    double hours = 6.5;
    applySummertime(state, hours);
    EXPECT_EQ(hours, c.hours) << "day " << c.dayNumber << " mode " << c.mode;
  }
}

}  // namespace
