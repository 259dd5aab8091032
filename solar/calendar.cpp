// Calendar arithmetic of the year computation: the Modified Julian Date of
// the computed date, the leap-year decision and its screen line, month
// lengths, day numbers within the year and weekdays.
#include "solar/calendar.h"

#include <chrono>
#include <cmath>
#include <string_view>

#include "solar/single.h"

namespace {

constexpr std::string_view leapYearLine = " Is a leap-year!";
constexpr std::string_view commonYearLine = " Is no leap-year!";

// Dates after this key are counted in the Gregorian calendar (5 October 1582
// on); the ten dropped days 5..14 October 1582 count as Gregorian dates too.
constexpr double lastJulianDateKey = 15821004.1;

bool isWhole(double quotient) { return quotient == std::floor(quotient); }

}  // namespace

double modifiedJulianDate(const ProgramState& state, double hours) {
  return dayStartMjd(state) + hours / 24;
}

double dayStartMjd(const ProgramState& state) {
  return dateMjd(state.calcYear, state.calcMonth, state.calcDay);
}

double dateMjd(std::int32_t year, std::int32_t month, std::int32_t day) {
  std::int32_t y = year;
  std::int32_t m = month;
  if (month <= 2) {
    m = m + 12;
    y = y - 1;
  }
  const std::int64_t dateKey =
      static_cast<std::int64_t>(year) * 10000 + static_cast<std::int64_t>(month) * 100 + day;
  double b;
  if (static_cast<double>(dateKey) > lastJulianDateKey) {
    b = std::trunc(y / 400.0) - std::trunc(y / 100.0) + std::trunc(y / 4.0);
  } else {
    b = std::trunc((y + 4716) / 4.0) - 1181;
  }
  // 30.6001 is held at single precision (30.600099563598633): still above
  // 30.6, so no month start falls below its whole day.
  const double yearDays = static_cast<double>(365 * static_cast<std::int64_t>(y) - 679004) + b;
  const double monthDays = std::trunc(single(30.6001) * (m + 1)) + day;
  return yearDays + monthDays;
}

CalendarDate julianDateOf(std::int64_t mjd) {
  // Day 0 of this count is 1 March of the Julian year -4800; the Julian
  // calendar repeats every 1461 days from it, a month of 153 days every five.
  const std::int64_t c = mjd + 2400001 + 32082;
  const std::int64_t d = floorDiv(4 * c + 3, 1461);
  const std::int64_t e = c - floorDiv(1461 * d, 4);
  const std::int64_t m = floorDiv(5 * e + 2, 153);
  CalendarDate date;
  date.day = static_cast<int>(e - floorDiv(153 * m + 2, 5) + 1);
  date.month = static_cast<int>(m + 3 - 12 * (m / 10));
  date.year = static_cast<std::int32_t>(d - 4800 + m / 10);
  return date;
}

CalendarDate computedDateOf(std::int64_t mjd) {
  if (mjd < firstGregorianMjd) return julianDateOf(mjd);
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{mjd - 40587}}};
  return {static_cast<std::int32_t>(static_cast<int>(date.year())),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

void decideLeapYear(ProgramState& state, Progress& progress) {
  const double y = state.year;
  const bool leap = isWhole(y / 4) && (!isWhole(y / 100) || isWhole(y / 400));
  state.leapYear = leap ? 1 : 2;
  if (state.summertimeMode == 1) progress.line(leap ? leapYearLine : commonYearLine);
}

int monthLength(const ProgramState& state, int month) {
  if (month == 2) return state.leapYear == 1 ? 29 : 28;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

std::int16_t dayOfYear(const ProgramState& state, int month, int day) {
  const int k = state.leapYear;
  const int n = static_cast<int>(floorDiv(275 * month, 9) - k * floorDiv(month + 9, 12)) + day - 30;
  return static_cast<std::int16_t>(n);
}

int dayBeforeKey(const ProgramState& state, int month, int day) {
  if (day > 1) return month * 100 + day - 1;
  if (month == 1) return 0;
  return (month - 1) * 100 + monthLength(state, month - 1);
}

int weekdayNumber(int day, int month, int year) {
  if (month == 1 || month == 2) {
    month = month + 12;
    year = year - 1;
  }
  const int v = static_cast<int>(day + 2 * month + floorDiv(3 * (month + 1), 5) + year +
                                 floorDiv(year, 4) - floorDiv(year, 100) + floorDiv(year, 400) + 2);
  const int r = v % 7;
  return r < 0 ? r + 7 : r;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
