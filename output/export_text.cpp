// Dates, clock times, offsets and durations of the exports.
#include "output/export_text.h"

#include <array>
#include <charconv>

#include "output/export_table.h"
#include "solar/calendar.h"

namespace {

constexpr std::int64_t secondsPerDay = 86400;

constexpr std::array<std::string_view, 7> weekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string digits(std::int64_t value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

}  // namespace

std::string_view statusText(SunCrossing crossing) {
  switch (crossing) {
    case SunCrossing::staysBelow:
      return sunStaysBelowStatus;
    case SunCrossing::staysAbove:
      return sunStaysAboveStatus;
    case SunCrossing::crosses:
      break;
  }
  return sunRisesAndSetsStatus;
}

std::string_view statusText(const DayTimes& times) {
  if (times.riseOnly) return sunRisesThenStaysAboveStatus;
  if (times.setOnly) return sunStaysAboveThenSetsStatus;
  return statusText(times.crossing);
}

bool hasSunrise(const DayTimes& times) {
  return times.crossing == SunCrossing::crosses || times.riseOnly;
}

bool hasSunset(const DayTimes& times) {
  return times.crossing == SunCrossing::crosses || times.setOnly;
}

std::string eventPastLastIsoDate(const ExportTable& table) {
  constexpr std::chrono::year lastIsoYear{9999};
  for (const ExportDay& day : table.days) {
    for (const bool rise : {true, false}) {
      if (!(rise ? hasSunrise(day.times) : hasSunset(day.times))) continue;
      const LocalClock clock =
          localClock(day.date, rise ? day.times.riseSeconds : day.times.setSeconds);
      if (clock.date.year() > lastIsoYear)
        return std::string(rise ? "the sunrise" : "the sunset") + " of " + isoDate(day.date) +
               " falls on " + isoDate(clock.date);
    }
  }
  return "";
}

std::string isoDate(const CalendarDate& date) {
  const std::int64_t year = date.year;
  std::string text = year < 0 ? "-" + digits(-year, 4) : digits(year, 4);
  return text + "-" + digits(date.month, 2) + "-" + digits(date.day, 2);
}

std::string isoDate(std::chrono::year_month_day date) {
  return isoDate(CalendarDate{static_cast<int>(date.year()),
                              static_cast<int>(static_cast<unsigned>(date.month())),
                              static_cast<int>(static_cast<unsigned>(date.day()))});
}

std::string_view weekdayName(std::chrono::year_month_day date) {
  return weekdayNames[std::chrono::weekday(std::chrono::sys_days(date)).c_encoding()];
}

std::string isoOffsetText(std::int32_t seconds) {
  const std::int64_t magnitude = seconds < 0 ? -static_cast<std::int64_t>(seconds) : seconds;
  std::string text = seconds < 0 ? "-" : "+";
  text += digits(magnitude / 3600, 2) + ":" + digits(magnitude / 60 % 60, 2);
  if (magnitude % 60 != 0) text += ":" + digits(magnitude % 60, 2);
  return text;
}

LocalClock localClock(std::chrono::year_month_day date, std::int64_t seconds) {
  const std::int64_t dayShift = floorDiv(seconds, secondsPerDay);
  const std::int64_t clock = seconds - dayShift * secondsPerDay;
  return {std::chrono::year_month_day{std::chrono::sys_days(date) + std::chrono::days(dayShift)},
          static_cast<int>(clock / 3600), static_cast<int>(clock / 60 % 60),
          static_cast<int>(clock % 60)};
}

std::string isoLocalTime(std::chrono::year_month_day date, std::int64_t seconds,
                         std::int32_t utcOffset) {
  const LocalClock c = localClock(date, seconds);
  return isoDate(c.date) + "T" + digits(c.hour, 2) + ":" + digits(c.minute, 2) + ":" +
         digits(c.second, 2) + isoOffsetText(utcOffset);
}

std::int64_t unixTime(std::chrono::year_month_day date, std::int64_t seconds,
                      std::int32_t utcOffset) {
  const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
  return days * secondsPerDay + seconds - utcOffset;
}

std::string durationText(std::int64_t seconds) {
  if (seconds < 0) return "-" + durationText(-seconds);
  return std::to_string(seconds / 3600) + ":" + digits(seconds / 60 % 60, 2) + ":" +
         digits(seconds % 60, 2);
}

std::int64_t dayLengthSeconds(const ExportDay& day) {
  return unixTime(day.date, day.times.setSeconds, day.times.setOffsetSeconds) -
         unixTime(day.date, day.times.riseSeconds, day.times.riseOffsetSeconds);
}

std::string shortestNumber(double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}
