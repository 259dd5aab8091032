// A small table of days written by hand, shared by the export tests.
#pragma once

#include <chrono>

#include "output/export_table.h"

namespace export_test {

inline std::chrono::year_month_day ymd(int y, unsigned m, unsigned d) {
  return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m},
                                     std::chrono::day{d}};
}

// Three days: an ordinary one in summertime, one without a rise or a set,
// and one whose rise falls before midnight and whose set after the next,
// a day whose calculation did not settle.
inline ExportTable smallTable() {
  ExportTable t;
  t.place.name = "ZÜRICH";
  t.place.longitudeTyped = "8.3200";
  t.place.latitudeTyped = "47.2200";
  t.place.longitude = 8.533333333333333;
  t.place.latitude = 47.36666666666667;
  t.place.timeZoneTyped = "1";
  t.place.timeZoneHours = 1;
  t.place.summertime = "yes";
  t.altitudeTyped = "0.002444";
  t.altitude = 0.002444;
  ExportDay summer;
  summer.date = ymd(2026, 6, 21);
  summer.times.riseSeconds = 5 * 3600 + 28 * 60 + 31;
  summer.times.setSeconds = 21 * 3600 + 26 * 60 + 10;
  summer.times.riseOffsetSeconds = summer.times.setOffsetSeconds = 7200;
  summer.times.riseSummertime = summer.times.setSummertime = true;
  ExportDay polar;
  polar.date = ymd(2026, 6, 22);
  polar.times.crossing = SunCrossing::staysAbove;
  polar.times.riseOffsetSeconds = polar.times.setOffsetSeconds = 7200;
  polar.times.riseSummertime = polar.times.setSummertime = true;
  ExportDay far;
  far.date = ymd(2026, 12, 31);
  far.times.riseSeconds = -125;
  far.times.setSeconds = 86400 + 59;
  far.times.riseOffsetSeconds = far.times.setOffsetSeconds = 3600;
  far.times.settled = false;
  t.days = {summer, polar, far};
  return t;
}

}  // namespace export_test
