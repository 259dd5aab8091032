// A few days of a year computed alone (computeYearDays) give the same bits
// as the whole year's day loop: typed time zones with and without
// summertime, a polar place, and zones whose standard time changes within
// the year or whose clocks skip a date.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "solar/calendar.h"
#include "solar/progress.h"
#include "solar/year_computation.h"
#include "zones/zone_clock.h"

namespace {

struct Place {
  const char* what;
  const char* zone;  // null: the typed time zone
  const char* longitude;
  const char* latitude;
  const char* timeZone;
  bool summertime;
  double altitude;
  int year;
};

std::unique_ptr<ProgramState> typedState(const Place& p, const ClockRule* clock) {
  auto state = std::make_unique<ProgramState>();
  state->year = static_cast<std::int16_t>(p.year);
  state->sunAltitude = p.altitude;
  if (p.summertime) {
    state->summertimeMode = 1;
    state->summertimeStartMonth = 3;
    state->summertimeEndMonth = 10;
  }
  state->townName = "TOWN";
  state->longitudeText = p.longitude;
  state->latitudeText = p.latitude;
  state->timeZoneText = p.timeZone;
  state->clockRule = clock;
  return state;
}

bool sameRecord(const DayTimes& a, const DayTimes& b) {
  return a.crossing == b.crossing && a.dateExists == b.dateExists &&
         a.riseSeconds == b.riseSeconds && a.setSeconds == b.setSeconds &&
         a.riseOffsetSeconds == b.riseOffsetSeconds && a.setOffsetSeconds == b.setOffsetSeconds &&
         a.riseSummertime == b.riseSummertime && a.setSummertime == b.setSummertime &&
         a.settled == b.settled && a.riseOnly == b.riseOnly && a.setOnly == b.setOnly;
}

TEST(YearDays, AFewDaysAloneGiveTheWholeYearsBits) {
  const Place places[] = {
      {"typed zone and summertime", nullptr, "8.2359", "47.4559", "1", true, 0.002444, 2027},
      {"a leap year at a twilight", nullptr, "-74.0023", "40.4246", "-5", false, -6, 2028},
      {"polar day and night", nullptr, "18.57", "69.39", "1", false, -0.833333, 2026},
      {"a zone with summertime", "Europe/Zurich", "8.2359", "47.4559", "", false, 0.002444, 2027},
      // Standard time moved from -11 to +13 hours and 30 December skipped.
      {"a zone that skips a date", "Pacific/Apia", "-171.4500", "-13.5000", "", false, 0.002444,
       2011},
      // Standard time moved from +3 to +4 hours on 27 March.
      {"a zone whose standard time changes", "Europe/Samara", "50.0900", "53.1200", "", false,
       0.002444, 2011},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    std::unique_ptr<ZoneClock> clock;
    if (p.zone != nullptr) {
      ZoneFound found = findZone(p.zone);
      ASSERT_TRUE(found.clock) << found.message;
      clock = std::move(found.clock);
    }
    const auto whole = typedState(p, clock.get());
    QuietProgress quiet;
    computeYear(*whole, quiet);
    // Windows of one to nine days from every third date, and the year's ends.
    struct Window {
      int first, last;
    };
    std::vector<Window> windows = {{101, 101}, {1231, 1231}, {1229, 1231}, {101, 1231}};
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= monthLength(*whole, month); day += 3) {
        const int first = month * 100 + day;
        const int length = 1 + (month * 31 + day) % 9;
        int lastMonth = month, lastDay = day + length - 1;
        if (lastDay > monthLength(*whole, month)) {
          lastDay -= monthLength(*whole, month);
          lastMonth = month == 12 ? 12 : month + 1;
          if (month == 12) lastDay = 31;
        }
        windows.push_back({first, lastMonth * 100 + lastDay});
      }
    for (const Window& w : windows) {
      const auto part = typedState(p, clock.get());
      computeYearDays(*part, w.first, w.last);
      for (int key = w.first; key <= w.last; ++key) {
        if (key % 100 == 0 || key % 100 > monthLength(*whole, key / 100)) continue;
        ASSERT_EQ(part->dayTable.at(key).str(), whole->dayTable.at(key).str())
            << "window " << w.first << "-" << w.last << ", key " << key;
        ASSERT_TRUE(sameRecord(part->dayTimesTable.at(key), whole->dayTimesTable.at(key)))
            << "window " << w.first << "-" << w.last << ", key " << key;
      }
    }
  }
}

}  // namespace
