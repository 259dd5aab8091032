// Calendar arithmetic: Modified Julian Dates across the calendar switch,
// the leap-year decision and its line, month lengths, day numbers, weekdays.
#include "solar/calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solar/single.h"
#include "tests/solar/recorded_progress.h"

namespace {

ProgramState dateState(int year, int month, int day) {
  ProgramState state;
  state.calcYear = year;
  state.calcMonth = month;
  state.calcDay = day;
  return state;
}

TEST(ModifiedJulianDate, DaysAndHours) {
  // Expected values counted independently (a proleptic day count for the
  // Gregorian dates, a Julian-calendar day number for the Julian ones).
  struct Case {
    int year, month, day;
    double hours;
    double mjd;
  } cases[] = {
      {2000, 1, 1, 0, 51544},
      {2000, 1, 1, 12, 51544.5},
      {2000, 1, 1, 24, 51545},
      {1900, 1, 1, 0, 15020},
      {2000, 2, 29, 0, 51603},  // January and February use the year before
      {2000, 3, 1, 0, 51604},
      {1995, 3, 1, -1, 49777 + -1.0 / 24},  // the last hour of 28 February
      {2000, 3, 1, -1, 51604 + -1.0 / 24},  // the last hour of 29 February
      {1582, 10, 4, 0, -100841},            // last Julian date
      {1582, 10, 5, 0, -100850},            // counted as a Gregorian date
      {1582, 10, 15, 0, -100840},
      {1000, 1, 1, 0, -313693},   // Julian, January from the year before
      {1000, 2, 29, 0, -313634},  // a Julian leap day
      {1000, 3, 1, 0, -313633},
      {1, 1, 1, 0, -678577},
      {-1000, 3, 1, 0, -1044133},
      {32, 3, 1, 0, -667195},
  };
  for (const Case& c : cases) {
    ProgramState state = dateState(c.year, c.month, c.day);
    EXPECT_EQ(modifiedJulianDate(state, c.hours), c.mjd)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hours << "h";
  }
}

TEST(ModifiedJulianDate, ExtremeYearsStayExact) {
  // 365-day steps of the Julian calendar back to the smallest 16-bit year,
  // and the Gregorian 400-year cycle of 146097 days up to the largest.
  ProgramState early = dateState(-32768, 3, 1);
  ProgramState later = dateState(-32768 + 4, 3, 1);
  EXPECT_EQ(modifiedJulianDate(later, 0) - modifiedJulianDate(early, 0), 4 * 365 + 1);
  ProgramState last = dateState(32767, 12, 31);
  ProgramState cycleBefore = dateState(32767 - 400, 12, 31);
  EXPECT_EQ(modifiedJulianDate(last, 0) - modifiedJulianDate(cycleBefore, 0), 146097);
}

TEST(ModifiedJulianDate, TheMonthFactorIsHeldAtSinglePrecision) {
  EXPECT_EQ(single(30.6001), 30.600099563598633);
  EXPECT_EQ(single(0.6), 0.6000000238418579);
}

TEST(DecideLeapYear, GregorianRuleAndLine) {
  struct Case {
    int year;
    int summertimeMode;
    int leapYear;
    std::vector<std::string> lines;
  } cases[] = {
      {1900, 1, 2, {" Is no leap-year!"}},
      {2000, 1, 1, {" Is a leap-year!"}},
      {1996, 1, 1, {" Is a leap-year!"}},
      {1995, 1, 2, {" Is no leap-year!"}},
      {1996, 0, 1, {}},  // summertime off: decided, nothing printed
      {1995, 0, 2, {}},
      {0, 0, 1, {}},
      {-4, 0, 1, {}},
      {-100, 0, 2, {}},
      {-32768, 0, 1, {}},
      {32767, 0, 2, {}},
  };
  for (const Case& c : cases) {
    ProgramState state;
    state.year = static_cast<std::int16_t>(c.year);
    state.summertimeMode = static_cast<std::int16_t>(c.summertimeMode);
    progresstest::RecordedProgress progress;
    decideLeapYear(state, progress);
    EXPECT_EQ(state.leapYear, c.leapYear) << c.year;
    EXPECT_EQ(progress.transcript, c.lines) << c.year;
    EXPECT_EQ(progress.currentLine, "") << c.year;
  }
}

TEST(MonthLength, EveryMonthNumber) {
  struct Case {
    int month, leapYear, days;
  } cases[] = {
      {1, 2, 31},  {2, 2, 28},  {2, 1, 29}, {2, 0, 28},  {3, 2, 31},  {4, 2, 30},
      {5, 2, 31},  {6, 2, 30},  {7, 2, 31}, {8, 2, 31},  {9, 1, 30},  {10, 2, 31},
      {11, 2, 30}, {12, 1, 31}, {0, 2, 31}, {13, 2, 31}, {-9, 2, 31}, {99, 2, 31},
  };
  for (const Case& c : cases) {
    ProgramState state;
    state.leapYear = static_cast<std::int16_t>(c.leapYear);
    EXPECT_EQ(monthLength(state, c.month), c.days) << c.month << " " << c.leapYear;
  }
}

TEST(DayOfYear, CommonAndLeapYears) {
  struct Case {
    int month, day, leapYear, number;
  } cases[] = {
      {1, 1, 2, 1},
      {1, 31, 1, 31},
      {2, 28, 2, 59},
      {2, 29, 1, 60},
      {3, 1, 2, 60},
      {3, 1, 1, 61},
      {3, 28, 2, 87},
      {3, 28, 1, 88},
      {10, 28, 2, 301},
      {12, 31, 2, 365},
      {12, 31, 1, 366},
      // Month numbers outside 1..12 reach here from the summertime months.
      {0, 27, 2, -3},
      {0, 25, 1, -5},
      {13, 1, 2, 366},
  };
  for (const Case& c : cases) {
    ProgramState state;
    state.leapYear = static_cast<std::int16_t>(c.leapYear);
    EXPECT_EQ(dayOfYear(state, c.month, c.day), c.number)
        << c.day << "." << c.month << " leapYear " << c.leapYear;
  }
}

TEST(WeekdayNumber, SundayIsOneSaturdayZero) {
  struct Case {
    int day, month, year, weekday;
  } cases[] = {
      {31, 3, 1996, 1},
      {1, 1, 2024, 2},
      {1, 1, 2000, 0},
      {29, 2, 2000, 3},
      {29, 10, 1995, 1},
      {28, 10, 1995, 0},
      {26, 3, 1995, 1},
      {15, 10, 1582, 6},
      {1, 3, 32, 2},
      // 400 years are 20871 whole weeks: the smallest year repeats year 32.
      {1, 3, -32768, 2},
      {1, 1, -32768, weekdayNumber(1, 1, 32)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(weekdayNumber(c.day, c.month, c.year), c.weekday)
        << c.day << "." << c.month << "." << c.year;
}

}  // namespace

namespace {

TEST(CalendarDates, JulianAndComputedDatesOfADay) {
  struct Case {
    std::int64_t mjd;
    CalendarDate julian, computed;
  } cases[] = {
      {51544, {1999, 12, 19}, {2000, 1, 1}},
      {-100840, {1582, 10, 5}, {1582, 10, 15}},  // the first Gregorian day
      {-100841, {1582, 10, 4}, {1582, 10, 4}},   // the last Julian one
      {-100850, {1582, 9, 25}, {1582, 9, 25}},   // the loop's 5 October 1582 is this day
      {-313634, {1000, 2, 29}, {1000, 2, 29}},
      {-313633, {1000, 3, 1}, {1000, 3, 1}},
      {-678577, {1, 1, 1}, {1, 1, 1}},
      {-678578, {0, 12, 31}, {0, 12, 31}},
      {-1044133, {-1000, 3, 1}, {-1000, 3, 1}},
      {2973483, {9999, 10, 19}, {9999, 12, 31}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(julianDateOf(c.mjd), c.julian) << c.mjd;
    EXPECT_EQ(computedDateOf(c.mjd), c.computed) << c.mjd;
  }
}

// The computed date of every day from the year -4715 to 9999 is the one
// whose Modified Julian Date the loop gives that day, and the next day's
// date follows it.
TEST(CalendarDates, TheComputedDateOfEveryDayLeadsBackToIt) {
  const std::int64_t first = static_cast<std::int64_t>(dateMjd(-4715, 1, 1));
  const std::int64_t last = static_cast<std::int64_t>(dateMjd(9999, 12, 31));
  CalendarDate before = computedDateOf(first - 1);
  for (std::int64_t mjd = first; mjd <= last; ++mjd) {
    const CalendarDate d = computedDateOf(mjd);
    ASSERT_EQ(dateMjd(d.year, d.month, d.day), static_cast<double>(mjd))
        << d.year << "-" << d.month << "-" << d.day;
    const bool nextDay =
        d.year == before.year && d.month == before.month && d.day == before.day + 1;
    const bool nextMonth = d.year == before.year && d.month == before.month + 1 && d.day == 1;
    const bool nextYear = d.year == before.year + 1 && d.month == 1 && d.day == 1;
    const bool reform = mjd == firstGregorianMjd && d == CalendarDate{1582, 10, 15};
    ASSERT_TRUE(nextDay || nextMonth || nextYear || reform)
        << d.year << "-" << d.month << "-" << d.day;
    before = d;
  }
}

}  // namespace
