// Calendar arithmetic: Modified Julian Date of the computed date, the leap
// year, month lengths, day numbers and weekdays.
//
// The Modified Julian Date counts dates up to 4 October 1582 in the Julian
// calendar, later ones in the Gregorian (the ten dropped days 5..14 October
// 1582 count as Gregorian dates too); the leap year and the weekday follow
// the Gregorian rule for every year.
#pragma once

#include <cstdint>

#include "solar/program_state.h"
#include "solar/progress.h"

// The Modified Julian Date (days; 51544 for 1 January 2000, 0h UT) of the
// instant `hours` UT hours after 0h of calcYear-calcMonth-calcDay; hours may
// have any sign or size. January and February count as months 13 and 14 of
// the year before, while the calendar switch is decided on the date as it
// stands.
double modifiedJulianDate(const ProgramState& state, double hours);
// The whole-day part of it: modifiedJulianDate(state, h) is
// dayStartMjd(state) + h / 24, the same value, so the day loop takes it once
// a day.
double dayStartMjd(const ProgramState& state);
// The same for any date: the Modified Julian Date of 0h UT of
// year-month-day as the day loop counts it.
double dateMjd(std::int32_t year, std::int32_t month, std::int32_t day);

// A date of one calendar, as numbers.
struct CalendarDate {
  std::int32_t year = 0;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const CalendarDate&) const = default;
};
// The Modified Julian Date of 15 October 1582, the first Gregorian day.
inline constexpr std::int64_t firstGregorianMjd = -100840;
// The date of the day mjd (Modified Julian Date of its 0h UT) in the Julian
// calendar (years before 1 counted astronomically: 0 is 1 BC), for any day
// the 32-bit year holds.
CalendarDate julianDateOf(std::int64_t mjd);
// The date the day loop gives the day mjd: the Julian date before
// firstGregorianMjd, the Gregorian one from it on, so that dateMjd of it is
// mjd again (the loop's dates 5..14 October 1582 are never the answer:
// they count the same days as 25 September to 4 October). For the years
// from -4715 on: before them the loop's own count of Julian days differs.
CalendarDate computedDateOf(std::int64_t mjd);
// Decides whether `year` is a leap year by the Gregorian rule (for every
// year, each test a real division compared with its floor) and sets
// leapYear to 1 (leap year) or 2 (common year). Reports " Is a leap-year!"
// or " Is no leap-year!" as a line of the progress only when summertime is
// on (summertimeMode 1).
void decideLeapYear(ProgramState& state, Progress& progress);
// Days of `month` (any number): 2 gives 28 or 29 by leapYear, 4, 6, 9 and 11
// give 30, every other number 31.
int monthLength(const ProgramState& state, int month);
// The day number within the year, 1 for 1 January, up to 365 or 366 for 31
// December; leapYear (1 or 2) is the factor of the February term, which is 0
// for January and February.
std::int16_t dayOfYear(const ProgramState& state, int month, int day);
// The key (month * 100 + day) of the day before a day of the computed year
// (monthLength decides February); 0 before 1 January.
int dayBeforeKey(const ProgramState& state, int month, int day);
// The weekday in the Gregorian cycle: 1 = Sunday, 2 = Monday, ..., 6 =
// Friday, 0 = Saturday, for any year (years before 1 count backwards in the
// same cycle).
int weekdayNumber(int day, int month, int year);

// Whole-number division rounding toward minus infinity (b not 0), so that
// years before year 0, odd month numbers and times before midnight keep
// their rules: floorDiv(-1, 86400) is -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b);
