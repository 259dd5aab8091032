// The texts of a zone's offset.
#include "solar/clock_rule.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string clockOffsetText(std::int32_t seconds) {
  const std::int64_t a = seconds < 0 ? -static_cast<std::int64_t>(seconds) : seconds;
  std::string text = seconds < 0 ? "-" : "+";
  text += std::to_string(a / 3600);
  const std::int64_t minutes = a / 60 % 60, rest = a % 60;
  auto twoDigits = [](std::int64_t v) {
    return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
  };
  if (minutes != 0 || rest != 0) text += ":" + twoDigits(minutes);
  if (rest != 0) text += ":" + twoDigits(rest);
  return text;
}

int standardOffsetMinutes(const ClockRule& clock, int year) {
  const int seconds = clock.clockDay(year, 1, 1).standardOffsetSeconds;
  return static_cast<int>(std::lround(seconds / 60.0));
}

std::string standardTimeZoneText(const ClockRule& clock, int year) {
  return typedHoursText(standardOffsetMinutes(clock, year));
}

std::string typedHoursText(int minutes) {
  const int whole = std::abs(minutes) / 60;
  const int rest = std::abs(minutes) % 60;
  std::string text = minutes < 0 ? "-" : "";
  text += std::to_string(whole);
  if (rest == 0) return text;
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, "%.2f", rest / 60.0);
  std::string digits = fraction + 1;  // ".50"
  while (digits.back() == '0') digits.pop_back();
  return text + digits;
}
