// Printing with --zone: the same bytes as the typed time zone and
// summertime wherever nothing zone-specific is said, the zone's own change
// days and standard time on the sheet, and the refusals.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.h"
#include "tests/cli/cli_run.h"
#include "zones/zone_clock.h"

namespace {

using clitest::CliRun;
using clitest::runSunrise;

CliRun printTable(int year, const std::string& longitude, const std::string& latitude,
                  const std::vector<std::string>& clock, int driver = 6) {
  std::vector<std::string> line = {"print",
                                   "--year=" + std::to_string(year),
                                   "--town=SOMEWHERE",
                                   "--longitude=" + longitude,
                                   "--latitude=" + latitude,
                                   "--driver=" + std::to_string(driver)};
  line.insert(line.end(), clock.begin(), clock.end());
  return runSunrise(line);
}

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  lines.push_back(bytes.substr(start));
  return lines;
}

// The strongest check: where a zone keeps the rule the window knows, every
// line that does not name the zone is the typed table's line, byte for byte,
// also in the years after the changes the zone files list (up to 2037),
// whose clocks come from the rules in the files' last line.
TEST(ZonePrint, SameBytesAsTheTypedZoneExceptTheLinesNamingIt) {
  struct Case {
    const char* zone;
    const char* longitude;
    const char* latitude;
    const char* timeZone;
    const char* summertime;
    int firstYear, lastYear;
  } cases[] = {
      {"Europe/Berlin", "13.2417", "52.3112", "1", "yes", 1996, 2045},
      {"Europe/Zurich", "8.3300", "47.2200", "1", "yes", 1996, 2045},
      {"Europe/Paris", "2.2108", "48.5124", "1", "yes", 1996, 2045},
      {"Europe/Helsinki", "24.5623", "60.1011", "2", "yes", 1996, 2045},
  };
  for (const Case& c : cases) {
    for (int year = c.firstYear; year <= c.lastYear; ++year) {
      SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(year));
      // Every driver once, the plain one in the other years.
      const int driver = year - c.firstYear < 6 ? year - c.firstYear + 1 : 6;
      const CliRun typed = printTable(
          year, c.longitude, c.latitude,
          {std::string("--time-zone=") + c.timeZone, std::string("--summertime=") + c.summertime},
          driver);
      const CliRun zoned =
          printTable(year, c.longitude, c.latitude, {std::string("--zone=") + c.zone}, driver);
      ASSERT_EQ(typed.status, 0) << typed.err;
      ASSERT_EQ(zoned.status, 0) << zoned.err;
      const std::vector<std::string> a = linesOf(typed.out), b = linesOf(zoned.out);
      ASSERT_EQ(a.size(), b.size());
      int naming = 0;
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (b[i].find(c.zone) != std::string::npos) {
          ++naming;
          continue;
        }
        ASSERT_EQ(a[i], b[i]) << "line " << i + 1;
      }
      // The time zone line and the first summertime line.
      EXPECT_EQ(naming, 2);
    }
  }
}

// The lines of sheet 1 after the latitude up to the month names: the zone's header.
std::vector<std::string> headerOf(const std::string& bytes) {
  const std::vector<std::string> lines = linesOf(bytes);
  std::vector<std::string> header;
  std::size_t i = 0;
  while (i < lines.size() && lines[i].find(" latitude =") == std::string::npos) ++i;
  for (++i; i < lines.size() && lines[i].find("January") == std::string::npos; ++i)
    header.push_back(lines[i]);
  return header;
}

// The row of a day on sheet 1 (1 to 31).
std::string rowOfDay(const std::string& bytes, int day, int sheet = 1) {
  const std::string label = (day < 10 ? " " : "") + std::to_string(day) + ". ";
  int seen = 0;
  for (const std::string& line : linesOf(bytes))
    if (line.starts_with(label) && ++seen == sheet) return line;
  return "";
}

constexpr const char* tail[] = {
    "   Sun centre at (true) geocentr.horizon with ALTITUDE= .002444 degree",
    "   Accuracy of calculation by about 1 second.   Example for 17. Mai:",
};

TEST(ZonePrint, TheZonesHeader) {
  struct Case {
    const char* zone;
    int year;
    const char* longitude;
    const char* latitude;
    std::vector<std::string> lines;  // from the time zone line to the accuracy line
  } cases[] = {
      {"America/New_York",
       2026,
       "-74.0023",
       "40.4251",
       {"   Time zone difference to Greenwich Mean Time=-5  hour(s) (America/New_York)",
        "   In America/New_York during summertime clocks are advanced +1h. That means",
        "   here from  8 . 3 . to  31 . 10 . 2026 "}},
      // Summertime across the turn of the year: both periods.
      {"Australia/Sydney",
       2025,
       "151.1235",
       "-33.5202",
       {"   Time zone difference to Greenwich Mean Time= 10  hour(s) (Australia/Sydney)",
        "   In Australia/Sydney during summertime clocks are advanced +1h. That means",
        "   here until  5 . 4 . and from  5 . 10 . 2025 "}},
      {"Australia/Lord_Howe",
       2025,
       "159.0500",
       "-31.3300",
       // The shorter forms: the long ones would not fit in 80 columns.
       {"   Time zone difference to GMT= 10.5  hour(s) (Australia/Lord_Howe)",
        "   Australia/Lord_Howe: clocks +0:30h in summertime. That means",
        "   here until  5 . 4 . and from  5 . 10 . 2025 "}},
      {"Asia/Kathmandu",
       2025,
       "85.1900",
       "27.4200",
       {"   Time zone difference to Greenwich Mean Time= 5.75  hour(s) (Asia/Kathmandu)",
        "   Asia/Kathmandu: no summertime in 2025"}},
      // Germany ended summertime on the last Sunday of September until 1995.
      {"Europe/Berlin",
       1995,
       "13.2417",
       "52.3112",
       {"   Time zone difference to Greenwich Mean Time= 1  hour(s) (Europe/Berlin)",
        "   In Europe/Berlin during summertime clocks are advanced +1h. That means",
        "   here from  26 . 3 . to  23 . 9 . 1995 "}},
      {"Europe/Berlin",
       1979,
       "13.2417",
       "52.3112",
       {"   Time zone difference to Greenwich Mean Time= 1  hour(s) (Europe/Berlin)",
        "   Europe/Berlin: no summertime in 1979"}},
      {"Europe/Moscow",
       2014,
       "37.3703",
       "55.4521",
       {"   Time zone difference to Greenwich Mean Time= 4  hour(s) (Europe/Moscow)",
        "   Standard time from 26.10.2014 on= 3  hour(s) (Europe/Moscow)",
        "   Europe/Moscow: no summertime in 2014"}},
      {"Pacific/Apia",
       2011,
       "-171.4400",
       "-13.5000",
       {"   Time zone difference to Greenwich Mean Time=-11  hour(s) (Pacific/Apia)",
        "   Standard time from 30.12.2011 on= 13  hour(s) (Pacific/Apia)",
        "   In Pacific/Apia during summertime clocks are advanced +1h. That means",
        "   here until  1 . 4 . and from  24 . 9 . 2011 ",
        "   xxxxx: 30.12.2011 does not exist in Pacific/Apia (its clocks skip the date)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.year));
    const CliRun r = printTable(c.year, c.longitude, c.latitude, {std::string("--zone=") + c.zone});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> expected = c.lines;
    expected.insert(expected.end(), std::begin(tail), std::end(tail));
    std::vector<std::string> header = headerOf(r.out);
    header.resize(std::min(header.size(), expected.size()));
    EXPECT_EQ(header, expected);
  }
}

// A printer holds 80 columns: with the longest zone names every line of
// the sheets still fits.
TEST(ZonePrint, EveryLineFitsThePrintersWidth) {
  const ZoneListing listing = listZones("", 2011);
  ASSERT_EQ(listing.fault, ZoneFault::none) << listing.message;
  int longNames = 0;
  for (const ZoneSummary& z : listing.zones) {
    if (z.name.size() < 22 && z.name != "Pacific/Apia") continue;
    ++longNames;
    for (int year : {1995, 2011, 2014}) {
      const CliRun r = printTable(year, "10.0000", "-10.0000", {"--zone=" + z.name});
      ASSERT_EQ(r.status, 0) << z.name << " " << year << ": " << r.err;
      for (std::string line : linesOf(r.out)) {
        if (line.starts_with("\f")) line.erase(0, 1);
        EXPECT_LE(line.size(), 79u) << z.name << " " << year << ": " << line;
      }
    }
  }
  EXPECT_GT(longNames, 10);
}

TEST(ZonePrint, HoursOnEveryChangeDay) {
  // New York 2026: 8 March in full (7 and 9 March short); 1 November is a
  // first of the month, always in full.
  const CliRun ny = printTable(2026, "-74.0023", "40.4251", {"--zone=America/New_York"});
  ASSERT_EQ(ny.status, 0) << ny.err;
  EXPECT_EQ(rowOfDay(ny.out, 7),
            " 7.  2508  3953  0416  1630  2454  4940  3412  2240  5204  5340  3012  1957 ");
  EXPECT_EQ(rowOfDay(ny.out, 8),
            " 8.  2459  4053  0307  1745 72319 65047  3236  2342  5057  5440  3000  2031 ");
  // Sydney 2025: 6 April and 5 October.
  const CliRun sydney = printTable(2025, "151.1235", "-33.5202", {"--zone=Australia/Sydney"});
  ASSERT_EQ(sydney.status, 0) << sydney.err;
  // April's column: 7:14 on the 5th, the last summertime day, and 6:14 on
  // the 6th. October's: 5:32 on the 4th, short; 6:31 on the 5th, in full.
  EXPECT_EQ(rowOfDay(sydney.out, 5).substr(40, 12), " 1414  4104 ");
  EXPECT_EQ(rowOfDay(sydney.out, 6).substr(40, 12), "61459 53945 ");
  EXPECT_EQ(rowOfDay(sydney.out, 4, 2).substr(40, 12), " 3230  5558 ");
  EXPECT_EQ(rowOfDay(sydney.out, 5, 2).substr(40, 12), "63109 65642 ");
  // Lord Howe 2025: half an hour on 5 October, 5:32 on the 4th and 6:00 on the 5th.
  const CliRun lordHowe = printTable(2025, "159.0500", "-31.3300", {"--zone=Australia/Lord_Howe"});
  ASSERT_EQ(lordHowe.status, 0) << lordHowe.err;
  EXPECT_EQ(rowOfDay(lordHowe.out, 4, 2).substr(40, 12), " 3201  5325 ");
  EXPECT_EQ(rowOfDay(lordHowe.out, 5, 2).substr(40, 12), "60045 62404 ");
  // Berlin 1995: summertime ended on 24 September, that day in full with
  // the hour back; the 23rd and the 25th short.
  const CliRun berlin = printTable(1995, "13.2417", "52.3112", {"--zone=Europe/Berlin"});
  ASSERT_EQ(berlin.status, 0) << berlin.err;
  EXPECT_EQ(rowOfDay(berlin.out, 23, 2).substr(28, 12), " 5825  5824 ");
  EXPECT_EQ(rowOfDay(berlin.out, 24, 2).substr(28, 12), "60006 55601 ");
  EXPECT_EQ(rowOfDay(berlin.out, 25, 2).substr(28, 12), " 0147  5339 ");
}

TEST(ZonePrint, MissingDateAndPolarDays) {
  const CliRun apia = printTable(2011, "-171.4400", "-13.5000", {"--zone=Pacific/Apia"});
  ASSERT_EQ(apia.status, 0) << apia.err;
  // 30 December: the change day, in full, and no such date.
  EXPECT_EQ(rowOfDay(apia.out, 30, 2).substr(64), "xxxxx xxxxx ");
  // 31 December, the first day of the new clock, in full.
  EXPECT_EQ(rowOfDay(apia.out, 31, 2).substr(64), "70515 75348 ");
  const CliRun polar = printTable(2026, "15.3800", "78.1300", {"--zone=Arctic/Longyearbyen"});
  ASSERT_EQ(polar.status, 0) << polar.err;
  // January in polar night, June in midnight sun; 29 March the change day.
  EXPECT_EQ(rowOfDay(polar.out, 10).substr(4, 12), " ----  ---- ");
  EXPECT_EQ(rowOfDay(polar.out, 10).substr(64, 12), " ****  **** ");
  EXPECT_EQ(headerOf(polar.out).at(0),
            "   Time zone difference to GMT= 1  hour(s) (Arctic/Longyearbyen)");
}

TEST(ZonePrint, Refusals) {
  struct Case {
    std::vector<std::string> clock;
    int year;
    std::string err;
  } cases[] = {
      {{"--zone=Europe/Zurch"},
       2025,
       "sunrise: unknown time zone 'Europe/Zurch' (names as Europe/Zurich or "
       "America/New_York; 'sunrise zones TEXT' lists the names that contain TEXT)\n"},
      {{"--zone=Europe/Zurich", "--time-zone=1"},
       2025,
       "sunrise: --zone cannot be given together with --time-zone\n"
       "Try 'sunrise print --help' for the options.\n"},
      {{"--time-zone=1", "--zone=Europe/Zurich"},
       2025,
       "sunrise: --zone cannot be given together with --time-zone\n"
       "Try 'sunrise print --help' for the options.\n"},
      {{"--summertime=no", "--zone", "Europe/Zurich"},
       2025,
       "sunrise: --zone cannot be given together with --summertime\n"
       "Try 'sunrise print --help' for the options.\n"},
      // The name as typed reaches the terminal without its control characters.
      {{"--zone=Europe/\x1b[2JZurich"},
       2025,
       "sunrise: unknown time zone 'Europe/?[2JZurich' (names as Europe/Zurich or "
       "America/New_York; 'sunrise zones TEXT' lists the names that contain TEXT)\n"},
      {{"--zone="},
       2025,
       "sunrise: --zone needs the name of a time zone\nTry 'sunrise print --help' for the "
       "options.\n"},
      // Greenland's rules change the clocks at -1 hours, which the library
      // does not read: the years after its listed changes are not known.
      {{"--zone=America/Nuuk"},
       2040,
       "sunrise: the zone database of this system holds the clock changes of America/Nuuk "
       "only up to 2037, not for 2040\n"},
      // One year range for every zone, with or without summertime.
      {{"--zone=Asia/Kathmandu"},
       10000,
       "sunrise: A time zone's clock is known for the years 1 to 9999 only, not for 10000!\n"},
      {{"--zone=Europe/Zurich"},
       -5,
       "sunrise: A time zone's clock is known for the years 1 to 9999 only, not for -5!\n"},
  };
  for (const Case& c : cases) {
    const CliRun r = printTable(c.year, "8.3300", "47.2200", c.clock);
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
  // After the listed changes: a zone that keeps no summertime, and one whose
  // rules go on.
  EXPECT_EQ(printTable(2040, "85.1900", "27.4200", {"--zone=Asia/Kathmandu"}).status, 0);
  EXPECT_EQ(printTable(2040, "8.3300", "47.2200", {"--zone=Europe/Zurich"}).status, 0);
}

}  // namespace
