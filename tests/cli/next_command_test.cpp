// "sunrise next" on the tests' clock (every time as "sunrise export" gives
// it): the next events with their times and
// the time until each, the days without any between them as spans of their
// status (a polar day and a polar night), twilight's names, and the JSON
// with the clock's synchronisation as the seam gives it.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/headless/headless_clock.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/event_lines.h"

namespace {

using namespace std::chrono;

const std::vector<std::string> referenceTown = clitest::referenceTownLine("next");
const std::vector<std::string> tromso = clitest::tromsoLine("next");

using clitest::with;

using clitest::utc;

TEST(NextCli, TheNextEventsAndTheDaysWithout) {
  const struct {
    std::string what;
    std::vector<std::string> line;
    system_clock::time_point now;
    std::string out;
  } cases[] = {
      {"the set, then tomorrow's rise", referenceTown, utc(2026, 6, 21, 12, 0, 0),
       "sunset   2026-06-21 21:22:23 +02:00  in 7:22:23\n"
       "sunrise  2026-06-22 05:34:18 +02:00  in 15:34:18\n"},
      {"a polar day", with(tromso, {"--count=3"}), utc(2026, 6, 21, 10, 0, 0),
       "2026-06-21 to 2026-07-21: sun stays above\n"
       "sunrise  2026-07-22 00:04:59 +01:00  in 30 days 13:04:59\n"
       "sunset   2026-07-22 23:14:48 +01:00  in 31 days 12:14:48\n"
       "sunrise  2026-07-23 00:27:28 +01:00  in 31 days 13:27:28\n"},
      {"a polar night", with(tromso, {"-n", "1"}), utc(2026, 12, 25, 10, 0, 0),
       "2026-12-25 to 2027-01-19: sun stays below\n"
       "sunrise  2027-01-20 11:19:34 +01:00  in 26 days 0:19:34\n"},
      // Kwajalein moved from +11 to -12 at 13:00 UTC on 30 September 1969:
      // after the date's first sunset comes its second sunrise and sunset.
      {"a date the clocks repeat",
       {"next", "--town=KWAJALEIN", "--longitude=167.4400", "--latitude=9.0500",
        "--zone=Pacific/Kwajalein", "--count=3"},
       utc(1969, 9, 30, 8, 0, 0),
       "sunrise  1969-09-30 06:40:54 -12:00  in 10:40:54\n"
       "sunset   1969-09-30 18:36:50 -12:00  in 22:36:50\n"
       "sunrise  1969-10-01 06:40:50 -12:00  in 1 day 10:40:50\n"},
      {"civil dusk and dawn", with(referenceTown, {"--altitude=-6"}), utc(2026, 6, 21, 12, 0, 0),
       "civil dusk  2026-06-21 22:09:35 +02:00  in 8:09:35\n"
       "civil dawn  2026-06-22 04:47:06 +02:00  in 14:47:06\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto now = c.now;
    const clitest::CliRun r = clitest::runSunrise(c.line, [now] { return now; });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
  }
}

TEST(NextCli, RefusesClearly) {
  const std::string hint = "\nTry 'sunrise next --help' for the options.\n";
  for (const std::string count : {"0", "101", "x", "-1"}) {
    const clitest::CliRun r = clitest::runSunrise(with(referenceTown, {"--count=" + count}));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "sunrise: --count must be a number from 1 to 100, not '" + count + "'" + hint);
  }
}

// The clock's synchronisation as the seam gives it, in the JSON and in
// today's lines.
TEST(ClockTrust, SaidAsTheClockKnowsIt) {
  const struct {
    std::string what;
    std::optional<platform::ClockSync> sync;
    std::string json, today;
  } cases[] = {
      {"synchronised", platform::ClockSync{true, 12000, 800},
       "{\"synchronised\": true, \"trusted\": true, \"maximumErrorMicroseconds\": 12000, "
       "\"estimatedErrorMicroseconds\": 800, \"text\": \"clock synchronised, off by at most 12 "
       "ms\"}",
       "clock synchronised, off by at most 12 ms\n"},
      {"not synchronised", platform::ClockSync{false, 16000000, 16000000},
       "{\"synchronised\": false, \"trusted\": false, \"maximumErrorMicroseconds\": 16000000, "
       "\"estimatedErrorMicroseconds\": 16000000, \"text\": \"the system clock is not "
       "synchronised: the "
       "times shown are only as exact as it is\"}",
       "the system clock is not synchronised: the times shown are only as exact as it is\n"},
      {"synchronised, a large error", platform::ClockSync{true, 2430000, 900000},
       "{\"synchronised\": true, \"trusted\": false, \"maximumErrorMicroseconds\": 2430000, "
       "\"estimatedErrorMicroseconds\": 900000, \"text\": \"the system clock may be off by up to "
       "2.5 s: "
       "the times shown are only as exact as it is\"}",
       "the system clock may be off by up to 2.5 s: the times shown are only as exact as it "
       "is\n"},
      {"nothing known", std::nullopt, "null", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessClock clock(utc(2026, 6, 21, 12, 0, 0));
    clock.sync = c.sync;
    auto run = [&clock](std::vector<std::string> line) {
      std::ostringstream out, err;
      CliContext context{.out = out, .err = err};
      context.realTimeClock = &clock;
      EXPECT_EQ(runSubcommand(parseCommandLine(line), context), 0) << err.str();
      return out.str();
    };
    const std::string json = run(with(referenceTown, {"--json"}));
    EXPECT_NE(json.find("  \"clock\": " + c.json + ",\n"), std::string::npos) << json;
    std::vector<std::string> today = referenceTown;
    today[0] = "today";
    EXPECT_EQ(run(today),
              "REFERENCE TOWN, Sunday 2026-06-21: sunrise 05:34:05, sunset 21:22:23\n"
              "sunset in 7:22:23, at 21:22:23\n" +
                  c.today);
  }
}

}  // namespace
