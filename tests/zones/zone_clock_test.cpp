// The zones of the system's zone database as clocks: standard time and
// summertime taken apart, change days, skipped dates, lookup and listing.
#include "zones/zone_clock.h"

#include <date/date.h>
#include <date/tz.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t hour = 3600;

std::unique_ptr<ZoneClock> zone(const char* name) {
  ZoneFound found = findZone(name);
  EXPECT_EQ(found.fault, ZoneFault::none) << name << ": " << found.message;
  return std::move(found.clock);
}

// A change as "D.M. before->after" with the standard times, to compare whole years.
std::string describe(const ClockYear& y) {
  std::string text = clockOffsetText(y.atStart.offsetSeconds) + (y.atStart.summertime ? "S" : "") +
                     " std" + clockOffsetText(y.standardAtStartSeconds);
  for (const ClockChange& c : y.changes) {
    text += "; " + std::to_string(c.day) + "." + std::to_string(c.month) + ". " +
            clockOffsetText(c.offsetBeforeSeconds) + (c.summertimeBefore ? "S" : "") + "->" +
            clockOffsetText(c.offsetAfterSeconds) + (c.summertimeAfter ? "S" : "") + " std" +
            clockOffsetText(c.standardBeforeSeconds) + "->" +
            clockOffsetText(c.standardAfterSeconds);
  }
  for (int key : y.missingDateKeys) text += "; missing " + std::to_string(key);
  if (!y.known) text += "; unknown";
  return text;
}

TEST(ZoneClock, ChangeDaysOfAYear) {
  struct Case {
    const char* zone;
    int year;
    std::string expected;
  } cases[] = {
      {"America/New_York", 2026, "-5 std-5; 8.3. -5->-4S std-5->-5; 1.11. -4S->-5 std-5->-5"},
      // Southern summertime across the turn of the year: until 5 April, from 5 October.
      {"Australia/Sydney", 2025,
       "+11S std+10; 6.4. +11S->+10 std+10->+10; 5.10. +10->+11S std+10->+10"},
      // Half an hour of summertime on a half-hour standard time.
      {"Australia/Lord_Howe", 2025,
       "+11S std+10:30; 6.4. +11S->+10:30 std+10:30->+10:30; 5.10. +10:30->+11S std+10:30->+10:30"},
      {"Asia/Kathmandu", 2025, "+5:45 std+5:45"},
      {"Asia/Kolkata", 2025, "+5:30 std+5:30"},
      // Germany ended summertime in late September until 1995, and kept none before 1980.
      {"Europe/Berlin", 1995, "+1 std+1; 26.3. +1->+2S std+1->+1; 24.9. +2S->+1 std+1->+1"},
      {"Europe/Berlin", 1979, "+1 std+1"},
      {"Europe/Berlin", 2026, "+1 std+1; 29.3. +1->+2S std+1->+1; 25.10. +2S->+1 std+1->+1"},
      // A new standard time, no summertime.
      {"Europe/Moscow", 2014, "+4 std+4; 26.10. +4->+3 std+4->+3"},
      // The standard time moves from -11 to +13 inside a summertime, and 30
      // December is skipped.
      {"Pacific/Apia", 2011,
       "-10S std-11; 2.4. -10S->-11 std-11->-11; 24.9. -11->-10S std-11->-11; "
       "30.12. -10S->+14S std-11->+13; missing 1230"},
      // Dublin's file flags its winter time: read as standard time here.
      {"Europe/Dublin", 2021, "+0 std+0; 28.3. +0->+1S std+0->+0; 31.10. +1S->+0 std+0->+0"},
      {"Arctic/Longyearbyen", 2026, "+1 std+1; 29.3. +1->+2S std+1->+1; 25.10. +2S->+1 std+1->+1"},
      // The system's files list the changes up to 2037, and the rules that
      // go on in their last line: summertime from the last Sunday of March
      // to the last Sunday of October, in Dublin as a winter behind it.
      {"Europe/Berlin", 2037, "+1 std+1; 29.3. +1->+2S std+1->+1; 25.10. +2S->+1 std+1->+1"},
      {"Europe/Berlin", 2038, "+1 std+1; 28.3. +1->+2S std+1->+1; 31.10. +2S->+1 std+1->+1"},
      {"Europe/Zurich", 2040, "+1 std+1; 25.3. +1->+2S std+1->+1; 28.10. +2S->+1 std+1->+1"},
      {"Europe/Dublin", 2040, "+0 std+0; 25.3. +0->+1S std+0->+0; 28.10. +1S->+0 std+0->+0"},
      {"Australia/Sydney", 2040,
       "+11S std+10; 1.4. +11S->+10 std+10->+10; 7.10. +10->+11S std+10->+10"},
      {"America/New_York", 2050, "-5 std-5; 13.3. -5->-4S std-5->-5; 6.11. -4S->-5 std-5->-5"},
      {"Asia/Kathmandu", 2040, "+5:45 std+5:45"},
      {"Asia/Tokyo", 2040, "+9 std+9"},
      // Brazil's last change was in 2019.
      {"America/Sao_Paulo", 2040, "-3 std-3"},
      // Morocco's clocks go back for Ramadan in the listed years up to 2087,
      // read as Dublin's winter; its rules after them keep +1 all year.
      {"Africa/Casablanca", 2087, "+1S std+0; 30.3. +1S->+0 std+0->+0; 11.5. +0->+1S std+0->+0"},
      {"Africa/Casablanca", 2088, "+1S std+0"},
      {"Africa/Casablanca", 2100, "+1S std+0"},
  };
  for (const Case& c : cases) {
    const auto clock = zone(c.zone);
    ASSERT_TRUE(clock) << c.zone;
    EXPECT_EQ(clock->name(), c.zone);
    EXPECT_EQ(describe(clock->clockYear(c.year)), c.expected) << c.zone << " " << c.year;
  }
}

TEST(ZoneClock, StandardTimeAndExistenceOfADate) {
  struct Case {
    const char* zone;
    int year, month, day;
    std::int32_t standard;
    bool exists;
  } cases[] = {
      {"Pacific/Apia", 2011, 12, 29, -11 * hour, true},
      {"Pacific/Apia", 2011, 12, 30, 13 * hour, false},
      {"Pacific/Apia", 2011, 12, 31, 13 * hour, true},
      {"Europe/Moscow", 2014, 10, 25, 4 * hour, true},
      {"Europe/Moscow", 2014, 10, 26, 3 * hour, true},
      {"Europe/Moscow", 2011, 3, 26, 3 * hour, true},
      {"Europe/Moscow", 2011, 3, 28, 4 * hour, true},
      {"Australia/Lord_Howe", 2025, 1, 1, 37800, true},
      {"Asia/Kathmandu", 2025, 6, 1, 20700, true},
      {"America/New_York", 2026, 3, 8, -5 * hour, true},
      {"Europe/Berlin", 2026, 3, 29, 1 * hour, true},
  };
  for (const Case& c : cases) {
    const auto clock = zone(c.zone);
    ASSERT_TRUE(clock);
    const ClockDay d = clock->clockDay(c.year, c.month, c.day);
    EXPECT_EQ(d.standardOffsetSeconds, c.standard) << c.zone << " " << c.month << "/" << c.day;
    EXPECT_EQ(d.dateExists, c.exists) << c.zone << " " << c.month << "/" << c.day;
  }
}

TEST(ZoneClock, OffsetOnBothSidesOfAChange) {
  const double second = 1.0 / 3600;
  struct Case {
    const char* zone;
    int year, month, day;
    double utHours;
    std::int32_t offset;
    bool summertime;
  } cases[] = {
      // New York goes forward at 07:00 UT on 8 March 2026, back at 06:00 UT on 1 November.
      {"America/New_York", 2026, 3, 8, 7 - second, -5 * hour, false},
      {"America/New_York", 2026, 3, 8, 7, -4 * hour, true},
      {"America/New_York", 2026, 11, 1, 6 - second, -4 * hour, true},
      {"America/New_York", 2026, 11, 1, 6, -5 * hour, false},
      // Berlin at 01:00 UT on 29 March 2026.
      {"Europe/Berlin", 2026, 3, 29, 1 - second, 1 * hour, false},
      {"Europe/Berlin", 2026, 3, 29, 1, 2 * hour, true},
      // Lord Howe goes forward by half an hour at 15:30 UT on 4 October 2025.
      {"Australia/Lord_Howe", 2025, 10, 4, 15.5 - second, 37800, false},
      {"Australia/Lord_Howe", 2025, 10, 4, 15.5, 39600, true},
      // Hours beyond the date count from its 0h UT: 24 hours is the next day.
      {"Europe/Berlin", 2026, 3, 28, 25, 2 * hour, true},
      {"Europe/Berlin", 2026, 3, 30, -23.5, 1 * hour, false},
      // Zurich's rules after the listed years: at 01:00 UT on the last
      // Sundays of March and October.
      {"Europe/Zurich", 2040, 3, 25, 1 - second, 1 * hour, false},
      {"Europe/Zurich", 2040, 3, 25, 1, 2 * hour, true},
      {"Europe/Zurich", 2040, 10, 28, 1 - second, 2 * hour, true},
      {"Europe/Zurich", 2040, 10, 28, 1, 1 * hour, false},
      // Dublin's rules name its winter the summertime: read the other way round.
      {"Europe/Dublin", 2045, 3, 26, 1 - second, 0, false},
      {"Europe/Dublin", 2045, 3, 26, 1, 1 * hour, true},
      {"Europe/Dublin", 2045, 10, 29, 1 - second, 1 * hour, true},
      {"Europe/Dublin", 2045, 10, 29, 1, 0, false},
  };
  for (const Case& c : cases) {
    const auto clock = zone(c.zone);
    ASSERT_TRUE(clock);
    const ClockOffset o = clock->offsetAt(c.year, c.month, c.day, c.utHours);
    EXPECT_EQ(o.offsetSeconds, c.offset)
        << c.zone << " " << c.month << "/" << c.day << " " << c.utHours;
    EXPECT_EQ(o.summertime, c.summertime) << c.zone << " " << c.utHours;
  }
}

// A clock keeps the library's last answers for the next question: asked
// forwards, backwards and across the changes, it answers as a new clock
// asked only that question.
TEST(ZoneClock, KeptAnswersAreTheAnswersOfANewClock) {
  for (const char* name : {"Pacific/Apia", "Australia/Lord_Howe", "Europe/Dublin",
                           "America/New_York", "Europe/Moscow"}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<ZoneClock> kept = zone(name);
    // Day by day through 2011 and back through 2014, jumping in between.
    std::vector<std::pair<int, int>> days;  // year, day of the year
    for (int d = 0; d < 365; ++d) days.emplace_back(2011, d);
    for (int d = 364; d >= 0; d -= 3) days.emplace_back(2014, d);
    for (int d = 0; d < 365; d += 37) days.emplace_back(2011 + d % 4, 364 - d);
    // Across the end of the listed changes, into the rules after them.
    for (int d = 280; d < 365; ++d) days.emplace_back(2037, d);
    for (int d = 0; d < 365; d += 2) days.emplace_back(2038, d);
    for (int d = 364; d >= 0; d -= 5) days.emplace_back(2041, d);
    for (const auto& [year, dayOfYear] : days) {
      const date::year_month_day ymd(date::sys_days(date::year(year) / 1 / 1) +
                                     date::days(dayOfYear));
      const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
      const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
      const std::unique_ptr<ZoneClock> fresh = zone(name);
      const ClockDay a = kept->clockDay(year, month, day), b = fresh->clockDay(year, month, day);
      ASSERT_EQ(a.standardOffsetSeconds, b.standardOffsetSeconds) << year << "-" << dayOfYear;
      ASSERT_EQ(a.dateExists, b.dateExists) << year << "-" << dayOfYear;
      for (double ut : {-14.0, -3.25, 0.0, 1.0, 2.999, 6.5, 13.0, 17.75, 30.0}) {
        const ClockOffset x = kept->offsetAt(year, month, day, ut);
        const ClockOffset y = zone(name)->offsetAt(year, month, day, ut);
        ASSERT_EQ(x.offsetSeconds, y.offsetSeconds) << year << "-" << dayOfYear << " " << ut;
        ASSERT_EQ(x.summertime, y.summertime) << year << "-" << dayOfYear << " " << ut;
      }
    }
  }
}

TEST(FindZone, UnknownNamesAreNamedInTheMessage) {
  for (const char* name :
       {"Europe/Zurch", "", "europe/zurich", "Europe/Zurich ", "../etc/passwd", "Europe",
        "posixrules", "localtime", "Factory", "posix/Europe/Zurich", "right/Europe/Zurich"}) {
    const ZoneFound found = findZone(name);
    EXPECT_EQ(found.fault, ZoneFault::unknownName) << name;
    EXPECT_FALSE(found.clock) << name;
    EXPECT_EQ(found.message, "unknown time zone '" + std::string(name) +
                                 "' (names as Europe/Zurich or America/New_York; 'sunrise zones "
                                 "TEXT' lists the names that contain TEXT)");
  }
}

TEST(ZoneFolderFault, NamesThePackageToInstall) {
  const std::filesystem::path empty =
      std::filesystem::temp_directory_path() / ("sunrise-zones-" + std::to_string(getpid()));
  std::filesystem::create_directory(empty);
  EXPECT_EQ(zoneFolderFault(empty.string()),
            "the time zone database cannot be read (no zone files in " + empty.string() +
                "): install the Debian package tzdata (sudo apt-get install tzdata)");
  std::filesystem::remove(empty);
  EXPECT_EQ(zoneFolderFault(empty.string()),
            "the time zone database cannot be read (there is no folder " + empty.string() +
                "): install the Debian package tzdata (sudo apt-get install tzdata)");
  EXPECT_EQ(zoneFolderFault(std::string(systemZoneFolder)), "");
}

TEST(ListZones, NamesContainingTheTextIgnoringCase) {
  struct Case {
    const char* text;
    int year;
    std::string expected;  // name standard-offset summertime, one per zone
  } cases[] = {
      {"KATHM", 2025, "Asia/Kathmandu +5:45 no"},
      {"new_york", 2026, "America/New_York -5 yes"},
      {"lord_", 2025, "Australia/Lord_Howe +10:30 yes"},
      {"Moscow", 2014, "Europe/Moscow +4 no"},
      {"zurich", 1970, "Europe/Zurich +1 no"},
      {"zurich", 1981, "Europe/Zurich +1 yes"},
      {"no such place", 2025, ""},
      // What the zone folder holds beside the zones is none of them.
      {"localtime", 2026, ""},
      {"posixrules", 2026, ""},
      {"factory", 2026, ""},
      {"right/", 2026, ""},
      {"posix/", 2026, ""},
  };
  for (const Case& c : cases) {
    const ZoneListing listing = listZones(c.text, c.year);
    ASSERT_EQ(listing.fault, ZoneFault::none) << listing.message;
    std::string text;
    for (const ZoneSummary& z : listing.zones)
      text += (text.empty() ? "" : ", ") + z.name + " " + clockOffsetText(z.standardOffsetSeconds) +
              (z.summertime ? " yes" : " no");
    EXPECT_EQ(text, c.expected) << c.text;
  }
  // Every zone, sorted, each once.
  const ZoneListing all = listZones("", 2026);
  EXPECT_GT(all.zones.size(), 300u);
  for (std::size_t i = 1; i < all.zones.size(); ++i)
    EXPECT_LT(all.zones[i - 1].name, all.zones[i].name);
}

TEST(OffsetText, HoursMinutesAndSeconds) {
  struct Case {
    std::int32_t seconds;
    const char* text;
  } cases[] = {{3600, "+1"},      {0, "+0"},        {20700, "+5:45"},   {-12600, "-3:30"},
               {37800, "+10:30"}, {-39600, "-11"},  {3208, "+0:53:28"}, {-59, "-0:00:59"},
               {50400, "+14"},    {45900, "+12:45"}};
  for (const Case& c : cases) EXPECT_EQ(clockOffsetText(c.seconds), c.text) << c.seconds;
}

// The zones of the system's zone list, as the C library names them.
std::vector<std::string> listedZones() {
  std::ifstream list(std::string(systemZoneFolder) + "/zone1970.tab");
  std::vector<std::string> names;
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string codes, place, name;
    std::getline(fields, codes, '\t');
    std::getline(fields, place, '\t');
    std::getline(fields, name, '\t');
    names.push_back(name);
  }
  return names;
}

// The C library's clock of the zone in TZ at an instant.
long cLibraryOffset(std::int64_t second) {
  const std::time_t t = static_cast<std::time_t>(second);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

// Ours, in the middle of the same second.
long ourOffset(const ZoneClock& clock, std::int64_t second) {
  const date::sys_days day =
      date::floor<date::days>(date::sys_seconds(std::chrono::seconds(second)));
  const date::year_month_day ymd(day);
  const double utHours =
      (static_cast<double>(second - day.time_since_epoch() / std::chrono::seconds(1)) + 0.5) / 3600;
  return clock
      .offsetAt(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day())), utHours)
      .offsetSeconds;
}

std::int64_t secondOf(int year) {
  return date::sys_days(date::year(year) / 1 / 1).time_since_epoch() / std::chrono::seconds(1);
}

// After the changes the zone files list (up to 2037), the rules of their last
// line give the clocks: every zone's offset, every 6 hours and on both sides
// of each change, is the C library's, which reads the same line.
TEST(ZoneClock, ClocksAfterTheListedChangesAreTheCLibrarys) {
  const char* saved = std::getenv("TZ");
  const std::string savedTz = saved == nullptr ? "" : saved;
  const std::vector<std::string> names = listedZones();
  ASSERT_GT(names.size(), 250u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto clock = zone(name.c_str());
    ASSERT_TRUE(clock);
    setenv("TZ", name.c_str(), 1);
    tzset();
    // The library reads the rules' hours from 0 on only: a zone whose rules
    // change the clocks before 0 hours stays unknown after its list.
    if (!clock->clockYear(2040).known) {
      EXPECT_NE(zoneFileFooter(std::string(systemZoneFolder) + "/" + name).find("/-"),
                std::string::npos);
      EXPECT_FALSE(clock->clockYear(2100).known);
    }
    for (int year : {2036, 2037, 2038, 2039, 2040, 2041, 2042, 2043, 2044, 2045, 2100}) {
      if (!clock->clockYear(year).known) continue;
      const int from = year, to = year + 1;
      std::int64_t before = secondOf(from);
      long beforeOffset = cLibraryOffset(before);
      for (std::int64_t t = before; t <= secondOf(to); t += 6 * 3600) {
        const long offset = cLibraryOffset(t);
        ASSERT_EQ(ourOffset(*clock, t), offset) << t;
        if (offset != beforeOffset) {
          // The C library's change to the second, between the two samples.
          std::int64_t lo = before, hi = t;
          while (hi - lo > 1) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            (cLibraryOffset(mid) == beforeOffset ? lo : hi) = mid;
          }
          ASSERT_EQ(ourOffset(*clock, hi - 1), beforeOffset) << hi;
          ASSERT_EQ(ourOffset(*clock, hi), cLibraryOffset(hi)) << hi;
        }
        before = t;
        beforeOffset = offset;
      }
    }
  }
  if (saved == nullptr)
    unsetenv("TZ");
  else
    setenv("TZ", savedTz.c_str(), 1);
  tzset();
}

// The listed years read as they did without the rules after them.
TEST(ZoneClock, ListedYearsAreAsWithoutTheRulesAfterThem) {
  for (const std::string& name : listedZones()) {
    SCOPED_TRACE(name);
    const date::time_zone* z = date::locate_zone(name);
    const ZoneClock withRules(*z), listOnly(*z, "");
    for (int year = 1970; year <= lastListedZoneYear; ++year)
      ASSERT_EQ(describe(withRules.clockYear(year)), describe(listOnly.clockYear(year))) << year;
    for (int day = 1; day <= 31; ++day)
      for (int month : {1, 3, 4, 9, 10, 11, 12}) {
        const ClockDay a = withRules.clockDay(lastListedZoneYear, month, day);
        const ClockDay b = listOnly.clockDay(lastListedZoneYear, month, day);
        ASSERT_EQ(a.standardOffsetSeconds, b.standardOffsetSeconds) << month << "/" << day;
        ASSERT_EQ(a.dateExists, b.dateExists) << month << "/" << day;
        for (double ut : {0.0, 1.0, 2.0, 6.0, 12.0, 18.0}) {
          const ClockOffset x = withRules.offsetAt(lastListedZoneYear, month, day, ut);
          const ClockOffset y = listOnly.offsetAt(lastListedZoneYear, month, day, ut);
          ASSERT_EQ(x.offsetSeconds, y.offsetSeconds) << month << "/" << day << " " << ut;
          ASSERT_EQ(x.summertime, y.summertime) << month << "/" << day << " " << ut;
        }
      }
  }
}

// Rules that do not continue the listed years to the second are not used: the
// years after them stay unknown, as they are without rules.
TEST(ZoneClock, RulesThatDoNotContinueTheListAreNotUsed) {
  const date::time_zone* berlin = date::locate_zone("Europe/Berlin");
  struct Case {
    const char* footer;
    std::string year2040;
  } cases[] = {
      {"CET-1CEST,M3.5.0,M10.5.0/3", "+1 std+1; 25.3. +1->+2S std+1->+1; 28.10. +2S->+1 std+1->+1"},
      {"", "+1 std+1; unknown"},
      {"CET-1CEST,M3.5.0,M10.", "+1 std+1; unknown"},
      {"not a zone at all", "+1 std+1; unknown"},
      // Summertime from 03:00 instead of 02:00.
      {"CET-1CEST,M3.5.0/3,M10.5.0/3", "+1 std+1; unknown"},
      {"EST5EDT,M3.2.0,M11.1.0", "+1 std+1; unknown"},
      {"CET-2", "+1 std+1; unknown"},
  };
  for (const Case& c : cases) {
    const ZoneClock clock(*berlin, c.footer);
    EXPECT_EQ(describe(clock.clockYear(2040)), c.year2040) << c.footer;
    EXPECT_EQ(describe(clock.clockYear(2037)),
              "+1 std+1; 29.3. +1->+2S std+1->+1; 25.10. +2S->+1 std+1->+1")
        << c.footer;
  }
}

class ZoneFileFooter : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/sunrise-footer-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    std::ifstream in(std::string(systemZoneFolder) + "/Europe/Zurich", std::ios::binary);
    zurich_.assign(std::istreambuf_iterator<char>(in), {});
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string written(const std::string& bytes) {
    const std::string path = folder_ + "/zone";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }
  std::string folder_, zurich_;
};

TEST_F(ZoneFileFooter, OnlyTheLastLineOfAVersion2File) {
  const std::string footer = "CET-1CEST,M3.5.0,M10.5.0/3";
  ASSERT_TRUE(zurich_.ends_with("\n" + footer + "\n"));
  const std::string body = zurich_.substr(0, zurich_.size() - footer.size() - 1);
  std::string version1 = zurich_;
  version1[4] = '\0';
  const struct {
    const char* what;
    std::string bytes, footer;
  } cases[] = {
      {"as installed", zurich_, footer},
      {"an empty footer", body + "\n", ""},
      {"no closing newline", zurich_.substr(0, zurich_.size() - 1), ""},
      {"a control character", body + "CET-1\x1b[2J\n", ""},
      {"version 1", version1, ""},
      {"no zone file", "CET-1CEST,M3.5.0,M10.5.0/3\n", ""},
      {"nothing", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(zoneFileFooter(written(c.bytes)), c.footer) << c.what;
  EXPECT_EQ(zoneFileFooter(folder_ + "/none"), "");
  EXPECT_EQ(zoneFileFooter(folder_), "");
  EXPECT_EQ(zoneFileFooter(std::string(systemZoneFolder) + "/Asia/Tokyo"), "JST-9");
}

}  // namespace
