// "sunrise today" with the tests' own clock (every time checked against
// what "sunrise export --format=csv" gives for the day): before the rise, between the
// events, after the set, across midnight and the year's end, a polar day
// and night; and the countdown of --watch on a terminal that keeps its own
// time.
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

const std::vector<std::string> referenceTown = clitest::referenceTownLine("today");
const std::vector<std::string> kwajalein = {"today", "--town=KWAJALEIN", "--longitude=167.4400",
                                            "--latitude=9.0500", "--zone=Pacific/Kwajalein"};
const std::vector<std::string> tromso = clitest::tromsoLine("today");

// Given by the name of its zone, so its summertime comes from the zone's rules: its clock is two
// hours ahead of UTC in April.
const std::vector<std::string> longyearbyen = {"today", "--town=LONGYEARBYEN",
                                               "--longitude=15.3900", "--latitude=78.1312",
                                               "--zone=Arctic/Longyearbyen"};

using clitest::with;

using clitest::utc;

TEST(TodayCli, TheDayAndTheNextEvent) {
  const struct {
    std::string what;
    std::vector<std::string> line;
    system_clock::time_point now;
    std::string out;
  } cases[] = {
      {"before the rise", referenceTown, utc(2026, 6, 21, 3, 0, 0),
       "REFERENCE TOWN, Sunday 2026-06-21: sunrise 05:34:05, sunset 21:22:23\n"
       "sunrise in 0:34:05, at 05:34:05\n"},
      {"a second before the rise", referenceTown, utc(2026, 6, 21, 3, 34, 4),
       "REFERENCE TOWN, Sunday 2026-06-21: sunrise 05:34:05, sunset 21:22:23\n"
       "sunrise in 0:00:01, at 05:34:05\n"},
      {"at the rise", referenceTown, utc(2026, 6, 21, 3, 34, 5),
       "REFERENCE TOWN, Sunday 2026-06-21: sunrise 05:34:05, sunset 21:22:23\n"
       "sunset in 15:48:18, at 21:22:23\n"},
      {"between the events", referenceTown, utc(2026, 6, 21, 12, 0, 0),
       "REFERENCE TOWN, Sunday 2026-06-21: sunrise 05:34:05, sunset 21:22:23\n"
       "sunset in 7:22:23, at 21:22:23\n"},
      {"after the set", referenceTown, utc(2026, 6, 21, 20, 0, 0),
       "REFERENCE TOWN, Sunday 2026-06-21: sunrise 05:34:05, sunset 21:22:23\n"
       "next sunrise in 7:34:18, on 2026-06-22 at 05:34:18\n"},
      {"after midnight at the place, before it in UTC", referenceTown, utc(2026, 6, 21, 22, 30, 0),
       "REFERENCE TOWN, Monday 2026-06-22: sunrise 05:34:18, sunset 21:22:34\n"
       "sunrise in 5:04:18, at 05:34:18\n"},
      {"the new year at the place", referenceTown, utc(2026, 12, 31, 23, 30, 0),
       "REFERENCE TOWN, Friday 2027-01-01: sunrise 08:21:22, sunset 16:38:30\n"
       "sunrise in 7:51:22, at 08:21:22\n"},
      {"another day", with(referenceTown, {"--date=2026-06-22"}), utc(2026, 6, 21, 3, 0, 0),
       "REFERENCE TOWN, Monday 2026-06-22: sunrise 05:34:18, sunset 21:22:34\n"},
      // Before 1583 a computed year is a Julian one: a Gregorian date's day
      // may lie in the Julian year before (1500-01-05 is 1499-12-27) or
      // after (0001-12-31 is 0002-01-02), as the export has it.
      {"a Gregorian date of the Julian year before", with(referenceTown, {"--date=1500-01-05"}),
       utc(2026, 6, 21, 3, 0, 0),
       "REFERENCE TOWN, Friday 1500-01-05: sunrise 08:22:35, sunset 16:43:28\n"},
      {"a Gregorian date of the Julian year after", with(referenceTown, {"--date=0001-12-31"}),
       utc(2026, 6, 21, 3, 0, 0),
       "REFERENCE TOWN, Monday 0001-12-31: sunrise 08:27:28, sunset 16:41:20\n"},
      {"a polar day", tromso, utc(2026, 6, 21, 10, 0, 0),
       "TROMSO, Sunday 2026-06-21: the sun stays above the altitude all day\n"
       "next sunrise in 30 days 13:04:59, on 2026-07-22 at 00:04:59\n"},
      // The last rise before the midnight sun, which only the precise model
      // finds (the sun dips 20' below the horizon that night).
      {"a day of one crossing", with(longyearbyen, {"--date=2001-04-20", "--model=precise"}),
       utc(2001, 4, 19, 12, 0, 0),
       "LONGYEARBYEN, Friday 2001-04-20: sunrise 01:50:47, then the sun stays above the "
       "altitude\n"},
      {"the same day in the classic model", with(longyearbyen, {"--date=2001-04-20"}),
       utc(2001, 4, 19, 12, 0, 0),
       "LONGYEARBYEN, Friday 2001-04-20: the sun stays above the altitude all day\n"},
      // Kwajalein moved from +11 to -12 at 13:00 UTC on 30 September 1969:
      // the date holds two days, the second on the clock of -12.
      {"a date the clocks repeat", kwajalein, utc(1969, 9, 30, 14, 0, 0),
       "KWAJALEIN, Tuesday 1969-09-30: sunrise 05:40:59, sunset 17:37:24; the date again at "
       "UTC-12:00: sunrise 06:40:54, sunset 18:36:50\n"
       "sunrise in 4:40:54, at 06:40:54\n"},
      {"a polar night", tromso, utc(2026, 12, 25, 10, 0, 0),
       "TROMSO, Friday 2026-12-25: the sun stays below the altitude all day\n"
       "next sunrise in 26 days 0:19:34, on 2027-01-20 at 11:19:34\n"},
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

// --format=json: the same two lines, the day's times with their offsets
// and the next event with the seconds to it; another day has no next.
TEST(TodayCli, JsonHoldsTheLinesAndTheInstants) {
  const struct {
    std::vector<std::string> line;
    std::string out;
  } cases[] = {
      {with(referenceTown, {"--format=json"}),
       "{\n  \"town\": \"REFERENCE TOWN\",\n  \"date\": \"2026-06-21\",\n"
       "  \"line\": \"REFERENCE TOWN, Sunday 2026-06-21: sunrise 05:34:05, sunset 21:22:23\",\n"
       "  \"sunrise\": \"2026-06-21T05:34:05+02:00\",\n  \"sunset\": "
       "\"2026-06-21T21:22:23+02:00\",\n"
       "  \"next\": {\"event\": \"sunrise\", \"at\": \"2026-06-21T05:34:05+02:00\", "
       "\"secondsLeft\": 2045, \"line\": \"sunrise in 0:34:05, at 05:34:05\"},\n"
       "  \"clock\": null\n}\n"},
      {with(tromso, {"--format=json", "--date=2026-06-22"}),
       "{\n  \"town\": \"TROMSO\",\n  \"date\": \"2026-06-22\",\n"
       "  \"line\": \"TROMSO, Monday 2026-06-22: the sun stays above the altitude all day\",\n"
       "  \"sunrise\": null,\n  \"sunset\": null,\n  \"next\": null,\n  \"clock\": null\n}\n"},
      {with(kwajalein, {"--format=json", "--date=1969-09-30"}),
       "{\n  \"town\": \"KWAJALEIN\",\n  \"date\": \"1969-09-30\",\n"
       "  \"line\": \"KWAJALEIN, Tuesday 1969-09-30: sunrise 05:40:59, sunset 17:37:24; the date "
       "again at UTC-12:00: sunrise 06:40:54, sunset 18:36:50\",\n"
       "  \"sunrise\": \"1969-09-30T05:40:59+11:00\",\n  \"sunset\": "
       "\"1969-09-30T17:37:24+11:00\",\n"
       "  \"secondDay\": {\"sunrise\": \"1969-09-30T06:40:54-12:00\", \"sunset\": "
       "\"1969-09-30T18:36:50-12:00\"},\n"
       "  \"next\": null,\n  \"clock\": null\n}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line[1]);
    const clitest::CliRun r = clitest::runSunrise(c.line, [] { return utc(2026, 6, 21, 3, 0, 0); });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
  }
}

// The JSON says what is known of the system clock, as the text's last line
// does, for today only: another day's instants are not counted down.
TEST(TodayCli, JsonSaysHowFarTheClockIsTrusted) {
  platform::HeadlessClock clock(utc(2026, 6, 21, 3, 0, 0));
  clock.sync = platform::ClockSync{false, 16000000, 16000000};
  clitest::CliSetup setup;
  setup.clock = [] { return utc(2026, 6, 21, 3, 0, 0); };
  setup.realTimeClock = &clock;
  const clitest::CliRun today = clitest::runSunrise(with(referenceTown, {"--format=json"}), setup);
  EXPECT_EQ(today.status, 0);
  EXPECT_NE(today.out.find("  \"clock\": {\"synchronised\": false, \"trusted\": false, "),
            std::string::npos)
      << today.out;
  EXPECT_NE(today.out.find("\"text\": \"the system clock is not synchronised: the times shown "
                           "are only as exact as it is\"}\n}\n"),
            std::string::npos)
      << today.out;
  const clitest::CliRun other =
      clitest::runSunrise(with(referenceTown, {"--format=json", "--date=2026-06-22"}), setup);
  EXPECT_EQ(other.status, 0);
  EXPECT_NE(other.out.find("  \"next\": null,\n  \"clock\": null\n}\n"), std::string::npos)
      << other.out;
}

TEST(TodayCli, RefusesClearly) {
  const std::string hint = "\nTry 'sunrise today --help' for the options.\n";
  const struct {
    std::vector<std::string> line;
    std::string err;
  } cases[] = {
      {with(referenceTown, {"--watch"}),
       "sunrise: --watch needs a terminal: there is no terminal here" + hint},
      {with(referenceTown, {"--remind=5"}), "sunrise: --remind goes with --watch" + hint},
      {with(referenceTown, {"--format=xml"}),
       "sunrise: --format must be text or json, not 'xml'" + hint},
      {with(referenceTown, {"--watch", "--format=json"}),
       "sunrise: --watch counts down on the terminal: leave out --format=json" + hint},
      {with(referenceTown, {"--watch", "--date=2026-06-22"}),
       "sunrise: --watch counts down from now: leave out --date" + hint},
      {with(referenceTown, {"--date=2026-02-30"}),
       "sunrise: --date must be a date of the calendar written YYYY-MM-DD, not '2026-02-30'" +
           hint},
      {with(referenceTown, {"--watch", "--remind=1441"}),
       "sunrise: --remind must be a number of minutes from 0 to 1440, not '1441'" + hint},
      {with(referenceTown, {"--year=2026"}), "sunrise: unknown option '--year=2026'" + hint},
      {{"today"},
       "sunrise: today needs the place: --place=NAME, --saved=NAME, or --town, --longitude,\n"
       "--latitude and --time-zone (or --zone)" +
           hint},
      {{"today", "--watch"},
       "sunrise: today needs the place: --place=NAME, --saved=NAME, or --town, --longitude,\n"
       "--latitude and --time-zone (or --zone)" +
           hint},
      {{"today", "--town=X"},
       "sunrise: Please first input name of town, longitude, latitude and time zone!\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.back());
    const clitest::CliRun r = clitest::runSunrise(c.line, [] { return utc(2026, 6, 21, 3, 0, 0); });
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

// A terminal whose time passes only while a key is waited for, and whose
// keys come at the waits the test chooses; after the last of them it goes
// away, so a countdown that misses its end key still ends.
struct ScriptedTerminal : platform::LineTerminal {
  system_clock::time_point& now;
  std::vector<std::string>& written;
  std::vector<std::pair<std::size_t, char>> keys;  // the wait (from 1) and its key
  std::size_t waits = 0;
  std::vector<int> widths;  // the width after each wait, the last kept; none: not known
  int columns() override {
    if (widths.empty()) return 0;
    return widths[std::min(waits, widths.size() - 1)];
  }
  ScriptedTerminal(system_clock::time_point& t, std::vector<std::string>& w,
                   std::vector<std::pair<std::size_t, char>> k)
      : now(t), written(w), keys(std::move(k)) {}
  Key readKey(milliseconds timeout) override {
    now += timeout;
    ++waits;
    for (const auto& [at, key] : keys)
      if (at == waits) return {Key::Kind::byte, key};
    if (waits > keys.back().first) return {Key::Kind::end};
    return {Key::Kind::none};
  }
  platform::Status write(std::string_view bytes) override {
    written.emplace_back(bytes);
    return platform::Status::success();
  }
};

struct Watched {
  int status;
  std::vector<std::string> written;
  std::string err;
};

Watched watchFrom(system_clock::time_point start, std::vector<std::string> options,
                  std::vector<std::pair<std::size_t, char>> keys, std::vector<int> widths = {},
                  std::optional<platform::ClockSync> sync = std::nullopt) {
  system_clock::time_point now = start;
  std::vector<std::string> written;
  clitest::CliSetup setup;
  setup.clock = [&now] { return now; };
  setup.openTerminal = [&](std::string&) {
    auto terminal = std::make_unique<ScriptedTerminal>(now, written, keys);
    terminal->widths = widths;
    return terminal;
  };
  platform::HeadlessClock clock(start);
  clock.sync = sync;
  setup.realTimeClock = &clock;
  std::vector<std::string> line = with(referenceTown, {"--watch"});
  line.insert(line.end(), options.begin(), options.end());
  const clitest::CliRun r = clitest::runSunrise(line, setup);
  EXPECT_EQ(r.out, "");
  return {r.status, written, r.err};
}

// The carriage return goes back to the start of the line and the closing sequence clears what is
// left of it, so a shorter text leaves no remains of a longer one.
std::string countdown(const std::string& text) { return "\rREFERENCE TOWN: " + text + "\x1b[K"; }

TEST(TodayCli, WatchCountsDownAndRingsBeforeAndAtTheEvent) {
  // Half a second after 62 s before the rise, with a reminder a minute before.
  const Watched w =
      watchFrom(utc(2026, 6, 21, 3, 33, 3) + milliseconds(500), {"--remind=1"}, {{65, 'q'}});
  EXPECT_EQ(w.status, 0) << w.err;
  // A text is written before each of the 65 waits, and the end of the line after the key: 65 + 1.
  ASSERT_EQ(w.written.size(), 66u);
  // 61.5 seconds are left and 62 are shown, so a part of a second counts as a whole one. From here
  // entry i shows 62 - i seconds until the rise.
  EXPECT_EQ(w.written[0], countdown("sunrise in 0:01:02, at 05:34:05"));
  EXPECT_EQ(w.written[1], countdown("sunrise in 0:01:01, at 05:34:05"));
  // The reminder of one minute falls where 60 seconds are left, 62 - 2. The bell is part of the
  // same write, ahead of the text.
  EXPECT_EQ(w.written[2], "\a" + countdown("sunrise in 0:01:00, at 05:34:05"));
  EXPECT_EQ(w.written[3], countdown("sunrise in 0:00:59, at 05:34:05"));
  EXPECT_EQ(w.written[61], countdown("sunrise in 0:00:01, at 05:34:05"));
  // At the rise itself the bell rings again, and the same write already counts down to the sunset.
  EXPECT_EQ(w.written[62], "\a" + countdown("sunset in 15:48:18, at 21:22:23"));
  EXPECT_EQ(w.written[63], countdown("sunset in 15:48:17, at 21:22:23"));
  EXPECT_EQ(w.written[64], countdown("sunset in 15:48:16, at 21:22:23"));
  EXPECT_EQ(w.written[65], "\r\n");
  // Samples before, between and after the two bells, where no sound may be sent.
  for (std::size_t i : {0u, 1u, 3u, 30u, 61u, 63u, 64u})
    EXPECT_EQ(w.written[i].find('\a'), std::string::npos) << i;
}

TEST(TodayCli, WatchEndsOnQEscAndCtrlC) {
  // The last three are Esc, Ctrl-C and Ctrl-D as the bytes a terminal delivers when it does not
  // act on them itself.
  for (const char key : {'q', 'Q', '\x1b', '\x03', '\x04'}) {
    const Watched w = watchFrom(utc(2026, 6, 21, 12, 0, 0), {}, {{3, key}});
    EXPECT_EQ(w.status, 0);
    // Three texts, one before each wait up to the key, and the end of the line. The key is shown
    // as a number because some of these cannot be printed.
    ASSERT_EQ(w.written.size(), 4u) << int(key);
    EXPECT_EQ(w.written[0], countdown("sunset in 7:22:23, at 21:22:23"));
    EXPECT_EQ(w.written[2], countdown("sunset in 7:22:21, at 21:22:23"));
    EXPECT_EQ(w.written[3], "\r\n");
  }
  // Another key changes nothing; a terminal that goes away ends it too.
  const Watched other = watchFrom(utc(2026, 6, 21, 12, 0, 0), {}, {{1, 'x'}, {2, ' '}});
  EXPECT_EQ(other.status, 0);
  // Neither x nor the space ends the countdown. The third wait lies past the last planned key, so
  // the terminal goes away there, and the line is still closed properly.
  EXPECT_EQ(other.written,
            (std::vector<std::string>{countdown("sunset in 7:22:23, at 21:22:23"),
                                      countdown("sunset in 7:22:22, at 21:22:23"),
                                      countdown("sunset in 7:22:21, at 21:22:23"), "\r\n"}));
}

// After the set the countdown runs to tomorrow's rise, with its date.
TEST(TodayCli, WatchCountsDownToTomorrow) {
  const Watched w = watchFrom(utc(2026, 6, 21, 20, 0, 0), {}, {{1, 'q'}});
  // At 20:00 UTC the place has 22:00, and 7:34:18 later it is 05:34:18 on the next day. No bell
  // rings at the start, since no event falls on that second.
  EXPECT_EQ(w.written, (std::vector<std::string>{
                           countdown("sunrise in 7:34:18, on 2026-06-22 at 05:34:18"), "\r\n"}));
}

// The line fits the terminal's width as it is at each second, one column
// short of the edge: the town left out first, then the end of the line cut.
// A narrower window folds the line written before onto more rows: those
// are taken back before the line is written again.
TEST(TodayCli, WatchFitsTheLineToTheWidth) {
  const Watched w = watchFrom(utc(2026, 6, 21, 12, 0, 0), {}, {{3, 'q'}}, {80, 31, 12, 12},
                              platform::ClockSync{true, 12000, 800});
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(w.written, (std::vector<std::string>{
                           "clock synchronised, off by at most 12 ms\r\n",
                           countdown("sunset in 7:22:23, at 21:22:23"),
                           // 47 characters folded onto 2 rows of 31, then 30 onto 3 of 12:
                           // the rows above taken back first.
                           "\x1b[1A\r\x1b[J\rsunset in 7:22:22, at 21:22:23\x1b[K",
                           "\x1b[2A\r\x1b[J\rsunset in 7\x1b[K",
                           "\r\n",
                       }));
}

// A wide character takes two columns: a town of five of them with the line
// is 42 columns, more than a terminal of 40 holds, though only 37
// characters.
TEST(TodayCli, WatchCountsTheColumnsOfWideCharacters) {
  const std::string town = "\xe6\x9d\xb1\xe4\xba\xac\xe9\x83\xbd\xe5\xba\x81\xe5\x89\x8d";
  const Watched w = watchFrom(utc(2026, 6, 21, 12, 0, 0), {"--town=" + town}, {{2, 'q'}}, {44, 40});
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(w.written, (std::vector<std::string>{
                           "\r" + town + ": sunset in 7:22:23, at 21:22:23\x1b[K",
                           "\x1b[1A\r\x1b[J\rsunset in 7:22:22, at 21:22:23\x1b[K",
                           "\r\n",
                       }));
}

}  // namespace
