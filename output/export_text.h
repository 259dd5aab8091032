// Dates, clock times, offsets and durations as the exports write them
// (ISO 8601: 2026-06-21, 2026-06-21T05:28:31+02:00, +05:30, 15:57:39).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "solar/calendar.h"

// "2026-06-21".
std::string isoDate(std::chrono::year_month_day date);
// A date of another calendar written the same way: "1500-02-29" (Julian).
std::string isoDate(const CalendarDate& date);
// "Monday" .. "Sunday".
std::string_view weekdayName(std::chrono::year_month_day date);
// seconds east of UTC: "+02:00", "-09:30", "+00:00"; an offset with seconds
// (a typed zone of 0.01 hours) keeps them: "+00:00:36".
std::string isoOffsetText(std::int32_t seconds);
// A reading of the local clock: its date and time of day.
struct LocalClock {
  std::chrono::year_month_day date;
  int hour = 0, minute = 0, second = 0;
};
// The clock `seconds` after the midnight that opens `date`; seconds before
// that midnight or after the next one move the date.
LocalClock localClock(std::chrono::year_month_day date, std::int64_t seconds);
// The local clock time `seconds` after the midnight that opens `date`, with
// its offset. Seconds before that midnight or after the next one move the
// date: -300 on 2026-06-21 is "2026-06-20T23:55:00+02:00".
std::string isoLocalTime(std::chrono::year_month_day date, std::int64_t seconds,
                         std::int32_t utcOffset);
// The instant of that clock time, in seconds since 1970-01-01T00:00:00Z.
std::int64_t unixTime(std::chrono::year_month_day date, std::int64_t seconds,
                      std::int32_t utcOffset);
// A non-negative duration as hours, minutes and seconds: "15:57:39", "0:00:05";
// a negative one gets a minus sign.
std::string durationText(std::int64_t seconds);
// The shortest text that reads back as the same double: "8.399722226460774".
std::string shortestNumber(double value);
