// The day loop with a zone's clock: the same bits as the typed time zone
// and summertime where both say the same, the zone's own change days
// elsewhere, the numbers behind each entry, and a date the clocks skip.
#include <gtest/gtest.h>

#include <string>

#include "solar/calendar.h"
#include "solar/progress.h"
#include "solar/rise_set.h"
#include "solar/year_computation.h"
#include "zones/zone_clock.h"

namespace {

// A place computed for one year, typed (timeZone, summertime) or with a zone.
ProgramState computedPlace(int year, const char* longitude, const char* latitude,
                           const char* timeZone, bool summertime, const ClockRule* clock) {
  ProgramState state;
  state.year = static_cast<std::int16_t>(year);
  state.sunAltitude = 0.002444;
  // Typed summertime is given by its months only, March to October. With a zone the flag stays
  // false, so that the clock alone decides.
  if (summertime) {
    state.summertimeMode = 1;
    state.summertimeStartMonth = 3;
    state.summertimeEndMonth = 10;
  }
  state.townName = "REFERENCE TOWN";
  state.longitudeText = longitude;
  state.latitudeText = latitude;
  state.timeZoneText = timeZone;
  // The state keeps the bare pointer and does not own the clock, so the callers hold the clock in
  // a variable that outlives the state.
  state.clockRule = clock;
  QuietProgress quiet;
  computeYear(state, quiet);
  return state;
}

// Every field is compared exactly, with no tolerance, so a shift of one second or a wrong
// summertime mark counts as a difference.
bool sameRecord(const DayTimes& a, const DayTimes& b) {
  return a.crossing == b.crossing && a.dateExists == b.dateExists &&
         a.riseSeconds == b.riseSeconds && a.setSeconds == b.setSeconds &&
         a.riseOffsetSeconds == b.riseOffsetSeconds && a.setOffsetSeconds == b.setOffsetSeconds &&
         a.riseSummertime == b.riseSummertime && a.setSummertime == b.setSummertime;
}

// The first key where the two computations differ, or 0.
int firstDifference(const ProgramState& a, const ProgramState& b) {
  // A key is month * 100 + day, so 308 is 8 March. The loop also passes keys that are no date,
  // where both tables must agree as well. 0 is free to mean "no difference", as no date has that
  // key.
  for (int key = DayTable::firstKey; key <= DayTable::lastKey; ++key)
    if (a.dayTable.at(key).str() != b.dayTable.at(key).str() ||
        !sameRecord(a.dayTimesTable.at(key), b.dayTimesTable.at(key)))
      return key;
  return 0;
}

// An ASSERT needs a function that returns void, so a failed lookup is only noted here. The callers
// must therefore test the pointer before they use it.
std::unique_ptr<ZoneClock> zone(const char* name) {
  ZoneFound found = findZone(name);
  EXPECT_EQ(found.fault, ZoneFault::none) << found.message;
  // The move is needed: a member of a local object is not moved by itself on return, and a
  // unique_ptr cannot be copied.
  return std::move(found.clock);
}

TEST(ZoneYear, SameBitsAsTheTypedZoneWhereBothAgree) {
  // The European cases begin in 1996, the first year in which summertime there ran to the end of
  // October. Before that it ended in September in Berlin, as the 1995 case of the next test shows,
  // and the typed months 3 to 10 would not fit.
  struct Case {
    const char* zone;
    const char* longitude;
    const char* latitude;
    const char* timeZone;
    bool summertime;
    int firstYear, lastYear;
  } cases[] = {
      {"Europe/Berlin", "13.2417", "52.3112", "1", true, 1996, 2037},
      {"Europe/Zurich", "8.2359", "47.4559", "1", true, 1996, 2037},
      {"Europe/Paris", "2.2108", "48.5124", "1", true, 1996, 2037},
      {"Europe/Helsinki", "24.5623", "60.1011", "2", true, 1996, 2037},
      // No summertime: the standard time alone, through the same reading.
      {"Asia/Kolkata", "88.2148", "22.3420", "5.5", false, 1990, 2030},
      {"Asia/Kathmandu", "85.1900", "27.4200", "5.75", false, 1990, 2030},
  };
  for (const Case& c : cases) {
    const auto clock = zone(c.zone);
    ASSERT_TRUE(clock);
    for (int year = c.firstYear; year <= c.lastYear; ++year) {
      const ProgramState typed =
          computedPlace(year, c.longitude, c.latitude, c.timeZone, c.summertime, nullptr);
      // The empty time zone text and the false summertime leave the clock as the only source of
      // the offset.
      const ProgramState zoned =
          computedPlace(year, c.longitude, c.latitude, "", false, clock.get());
      // A failure prints the key of the first differing day as the left value, so 329 would point
      // to 29 March.
      ASSERT_EQ(firstDifference(typed, zoned), 0) << c.zone << " " << year;
      EXPECT_EQ(typed.calcTimeZone, zoned.calcTimeZone) << c.zone << " " << year;
    }
  }
}

// Against the typed standard time without summertime: the zone adds its
// summertime on its own days (New York 2026: one hour from 8 March to 31
// October) and nothing else.
TEST(ZoneYear, TheZonesOwnChangeDays) {
  struct Case {
    const char* zone;
    int year;
    const char* longitude;
    const char* latitude;
    const char* timeZone;
    // In the southern cases these keys bound the standard time instead: Sydney 2025 has it from 6
    // April to 4 October, and wraps turns the test around.
    int firstSummerKey, lastSummerKey;  // the summertime inside the year
    bool wraps;                         // summertime outside first..last instead
    std::int32_t added;                 // seconds
  } cases[] = {
      {"America/New_York", 2026, "-74.0023", "40.4251", "-5", 308, 1031, false, 3600},
      {"Australia/Sydney", 2025, "151.1235", "-33.5202", "10", 406, 1004, true, 3600},
      {"Australia/Lord_Howe", 2025, "159.0500", "-31.3300", "10.5", 406, 1004, true, 1800},
      {"Europe/Berlin", 1995, "13.2417", "52.3112", "1", 326, 923, false, 3600},
      {"Europe/Berlin", 1979, "13.2417", "52.3112", "1", 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    const auto clock = zone(c.zone);
    ASSERT_TRUE(clock);
    const ProgramState typed =
        computedPlace(c.year, c.longitude, c.latitude, c.timeZone, false, nullptr);
    const ProgramState zoned =
        computedPlace(c.year, c.longitude, c.latitude, "", false, clock.get());
    for (int key = 101; key <= 1231; ++key) {
      const DayTimes& t = typed.dayTimesTable.at(key);
      const DayTimes& z = zoned.dayTimesTable.at(key);
      // Keys between the months, such as 132, have a blank entry of 13 characters and no times to
      // compare.
      if (typed.dayTable.at(key).str() == std::string(13, ' ')) continue;
      const bool inside = key >= c.firstSummerKey && key <= c.lastSummerKey;
      // New York on key 308 is inside and does not wrap, so it is summer. Sydney on key 101 is
      // outside and wraps, so it is summer too. With added 0 no day is, whatever the keys say.
      const bool summer = c.added != 0 && inside != c.wraps;
      ASSERT_EQ(z.riseSummertime, summer) << c.zone << " " << key;
      ASSERT_EQ(z.setSummertime, summer) << c.zone << " " << key;
      const std::int32_t added = summer ? c.added : 0;
      // The shift must be exact: the clock moves the shown time but must not change the computed
      // sun. Lord Howe moves by half an hour only, which a fixed hour would get wrong.
      ASSERT_EQ(z.riseSeconds - t.riseSeconds, added) << c.zone << " " << key;
      ASSERT_EQ(z.setSeconds - t.setSeconds, added) << c.zone << " " << key;
      ASSERT_EQ(z.riseOffsetSeconds - t.riseOffsetSeconds, added) << c.zone << " " << key;
    }
  }
}

// The numbers behind an entry are the second the entry shows.
TEST(ZoneYear, RecordSecondsAreTheEntrysSeconds) {
  // The two days lie on either side of the change of 8 March. The rise goes from 6:24:54 to
  // 7:23:19, one hour later by the clock less 95 seconds of earlier sun. The entry writes the set
  // on a 12 hour dial, 54940 for 17:49:40, while the record counts seconds from midnight.
  const auto clock = zone("America/New_York");
  ASSERT_TRUE(clock);
  const ProgramState state = computedPlace(2026, "-74.0023", "40.4251", "", false, clock.get());
  struct Case {
    int key;
    const char* entry;
    std::int32_t rise, set;
  } cases[] = {
      {307, " 62454  54940", 6 * 3600 + 24 * 60 + 54, 17 * 3600 + 49 * 60 + 40},
      {308, " 72319  65047", 7 * 3600 + 23 * 60 + 19, 18 * 3600 + 50 * 60 + 47},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(state.dayTable.at(c.key).str(), c.entry) << c.key;
    EXPECT_EQ(state.dayTimesTable.at(c.key).riseSeconds, c.rise) << c.key;
    EXPECT_EQ(state.dayTimesTable.at(c.key).setSeconds, c.set) << c.key;
  }
}

TEST(ZoneYear, StandardTimeChangesInTheYear) {
  // Moscow 2014: +4 until 25 October, +3 from 26 October, never summertime.
  const auto clock = zone("Europe/Moscow");
  ASSERT_TRUE(clock);
  const ProgramState zoned = computedPlace(2014, "37.3703", "55.4521", "", false, clock.get());
  const ProgramState plus4 = computedPlace(2014, "37.3703", "55.4521", "4", false, nullptr);
  const ProgramState plus3 = computedPlace(2014, "37.3703", "55.4521", "3", false, nullptr);
  for (int key = 101; key <= 1231; ++key) {
    if (plus4.dayTable.at(key).str() == std::string(13, ' ')) continue;
    // The change falls in the night to 26 October, so key 1025 is the last to follow +4. Both
    // typed years are without summertime, which makes them pure standard time.
    const ProgramState& expected = key <= 1025 ? plus4 : plus3;
    ASSERT_EQ(zoned.dayTable.at(key).str(), expected.dayTable.at(key).str()) << key;
    ASSERT_FALSE(zoned.dayTimesTable.at(key).riseSummertime) << key;
  }
  // After the year has run, the state holds the standard time of its end, 3, and not the 4 it
  // began with.
  EXPECT_EQ(zoned.calcTimeZone, 3);
}

TEST(ZoneYear, ADateTheClocksSkip) {
  const auto clock = zone("Pacific/Apia");
  ASSERT_TRUE(clock);
  const ProgramState state = computedPlace(2011, "-171.4400", "-13.5000", "", false, clock.get());
  // The skipped date keeps its place in the table with an entry of its own, and its neighbours
  // must stay ordinary days.
  EXPECT_EQ(state.dayTable.at(1230).str(), missingDateEntry);
  EXPECT_FALSE(state.dayTimesTable.at(1230).dateExists);
  EXPECT_TRUE(state.dayTimesTable.at(1229).dateExists);
  EXPECT_TRUE(state.dayTimesTable.at(1231).dateExists);
  // Before: -11 with an hour of summertime; after: +13 with an hour.
  EXPECT_EQ(state.dayTimesTable.at(1229).riseOffsetSeconds, -10 * 3600);
  // From -10 h to +14 h is 24 hours, just the date that was dropped. The clock time of the rise
  // therefore hardly moves between the two days.
  EXPECT_EQ(state.dayTimesTable.at(1231).riseOffsetSeconds, 14 * 3600);
  EXPECT_TRUE(state.dayTimesTable.at(1231).riseSummertime);
  // The same sun: the rise of the 31st comes one day after that of the 29th.
  EXPECT_NEAR(state.dayTimesTable.at(1231).riseSeconds, state.dayTimesTable.at(1229).riseSeconds,
              120);
  EXPECT_EQ(state.clockYear.missingDateKeys, std::vector<int>{1230});
}

TEST(ZoneYear, PolarZoneKeepsTheDaysWithoutACrossing) {
  const auto clock = zone("Arctic/Longyearbyen");
  ASSERT_TRUE(clock);
  // At this latitude the table holds days with and without times, so the comparison covers the
  // changes between them too.
  const ProgramState zoned = computedPlace(2026, "15.3800", "78.1300", "", false, clock.get());
  const ProgramState typed = computedPlace(2026, "15.3800", "78.1300", "1", true, nullptr);
  EXPECT_EQ(firstDifference(typed, zoned), 0);
  EXPECT_EQ(zoned.dayTable.at(1221).str(), sunBelowAllDayEntry);
  EXPECT_EQ(zoned.dayTable.at(621).str(), sunAboveAllDayEntry);
  EXPECT_EQ(zoned.dayTimesTable.at(621).crossing, SunCrossing::staysAbove);
  // A day without a crossing still records its offset, here one hour of zone and one of
  // summertime, 7200 seconds.
  EXPECT_EQ(zoned.dayTimesTable.at(621).riseOffsetSeconds, 7200);
  EXPECT_TRUE(zoned.dayTimesTable.at(621).riseSummertime);
}

}  // namespace
