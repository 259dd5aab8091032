// Standard offsets from the system's zone database (date/tz).
#include "places/standard_offset.h"

#include <date/tz.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace places {

std::optional<int> standardOffsetMinutes(std::string_view zone, int year) {
  const date::time_zone* tz = nullptr;
  try {
    tz = date::locate_zone(zone);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  using namespace std::chrono;
  auto offsetOn = [&](date::month month) {
    const date::sys_days day = date::year(year) / month / 1;
    return duration_cast<minutes>(tz->get_info(day).offset).count();
  };
  return static_cast<int>(std::min(offsetOn(date::January), offsetOn(date::July)));
}

std::string hoursText(int minutes) {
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

}  // namespace places
