// "sunrise wait" on a clock of the test's own: the moment it sleeps for
// (tomorrow's event after today's passed, a polar night passed over, an
// offset), --within, a wake long after the moment (--missed), the signals
// that end it, and the command it becomes with its environment.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/headless/headless_clock.h"
#include "tests/cli/event_lines.h"

namespace {

using namespace std::chrono;

const std::vector<std::string> referenceTown = clitest::referenceTownLine("wait");
const std::vector<std::string> tromso = clitest::tromsoLine("wait");

using clitest::with;

using clitest::utc;

using Environment = std::vector<std::pair<std::string, std::string>>;

struct Waited {
  int status = 0;
  std::string err;
  std::vector<system_clock::time_point> moments;  // what each sleep waited for
  std::vector<std::string> command;               // what it became
  Environment environment;
};

Waited waitFrom(system_clock::time_point start, const std::vector<std::string>& line,
                std::vector<platform::HeadlessClock::Sleep> script = {}, int execError = 0,
                bool terminal = false) {
  platform::HeadlessClock clock(start);
  clock.script = std::move(script);
  clock.sync = platform::ClockSync{true, 3000, 200};
  std::ostringstream out, err;
  CliContext context{.out = out, .err = err};
  context.errIsTerminal = terminal;
  context.realTimeClock = &clock;
  Waited w;
  context.replaceProcess = [&w, execError](const std::vector<std::string>& command,
                                           const Environment& environment, std::string& fault) {
    w.command = command;
    w.environment = environment;
    if (execError != 0) fault = "No such file or directory";
    return execError;
  };
  w.status = runSubcommand(parseCommandLine(line), context);
  EXPECT_EQ(out.str(), "");
  w.err = err.str();
  w.moments = clock.moments;
  return w;
}

TEST(WaitCli, SleepsUntilTheMomentAndBecomesTheCommand) {
  const struct {
    std::string what;
    std::vector<std::string> line;
    system_clock::time_point start;
    system_clock::time_point moment;
    std::string event, time, place;
  } cases[] = {
      {"the next event: today's sunset", with(referenceTown, {"--", "ring", "bell"}),
       utc(2026, 6, 21, 12, 0, 0), utc(2026, 6, 21, 19, 22, 23), "sunset",
       "2026-06-21T21:22:23+02:00", "REFERENCE TOWN"},
      {"today's sunset passed: tomorrow's",
       with(referenceTown, {"--event=sunset", "--", "ring", "bell"}), utc(2026, 6, 21, 20, 0, 0),
       utc(2026, 6, 22, 19, 22, 34), "sunset", "2026-06-22T21:22:34+02:00", "REFERENCE TOWN"},
      {"ten minutes before the rise",
       with(referenceTown, {"--event=sunrise", "--offset=-10m", "--", "ring", "bell"}),
       utc(2026, 6, 21, 3, 0, 0), utc(2026, 6, 21, 3, 24, 5), "sunrise",
       "2026-06-21T05:34:05+02:00", "REFERENCE TOWN"},
      // Before the rise but after the rise less the offset: tomorrow's.
      {"the offset's moment passed",
       with(referenceTown, {"--event=sunrise", "--offset=-1h", "--", "ring", "bell"}),
       utc(2026, 6, 21, 3, 0, 0), utc(2026, 6, 22, 2, 34, 18), "sunrise",
       "2026-06-22T05:34:18+02:00", "REFERENCE TOWN"},
      {"the polar night passed over", with(tromso, {"--event=sunrise", "--", "ring", "bell"}),
       utc(2026, 12, 25, 10, 0, 0), utc(2027, 1, 20, 10, 19, 34), "sunrise",
       "2027-01-20T11:19:34+01:00", "TROMSO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Waited w = waitFrom(c.start, c.line);
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.err, "");
    ASSERT_EQ(w.moments.size(), 1u);
    EXPECT_EQ(w.moments[0], c.moment);
    EXPECT_EQ(w.command, (std::vector<std::string>{"ring", "bell"}));
    EXPECT_EQ(w.environment, (Environment{{"SUNRISE_EVENT", c.event},
                                          {"SUNRISE_TIME", c.time},
                                          {"SUNRISE_PLACE", c.place}}));
  }
}

TEST(WaitCli, EndsAtTheMomentWithoutACommand) {
  const Waited w = waitFrom(utc(2026, 6, 21, 12, 0, 0), referenceTown);
  EXPECT_EQ(w.status, 0);
  EXPECT_EQ(w.moments, (std::vector<system_clock::time_point>{utc(2026, 6, 21, 19, 22, 23)}));
  EXPECT_TRUE(w.command.empty());
  // On a terminal it says what it waits for, and how far the clock is trusted.
  const Waited shown =
      waitFrom(utc(2026, 6, 21, 12, 0, 0), with(referenceTown, {"--offset=-1h30m"}), {}, 0, true);
  EXPECT_EQ(shown.err,
            "waiting for 1:30:00 before the sunset at REFERENCE TOWN, 2026-06-21 21:22:23 "
            "+02:00 (in 5:52:23)\nclock synchronised, off by at most 3 ms\n");
}

TEST(WaitCli, WithinLimitsHowFar) {
  // The polar night's first rise is 26 days away.
  const Waited far =
      waitFrom(utc(2026, 12, 25, 10, 0, 0), with(tromso, {"--event=sunrise", "--within=2d"}));
  EXPECT_EQ(far.status, 3);
  EXPECT_EQ(far.err, "sunrise: no sunrise at TROMSO within 2d\n");
  EXPECT_TRUE(far.moments.empty());
  const Waited near =
      waitFrom(utc(2026, 12, 25, 10, 0, 0), with(tromso, {"--event=sunrise", "--within=27d"}));
  EXPECT_EQ(near.status, 0) << near.err;
  EXPECT_EQ(near.moments, (std::vector<system_clock::time_point>{utc(2027, 1, 20, 10, 19, 34)}));
}

TEST(WaitCli, AWakeLongAfterTheMomentRunsOrSkips) {
  const auto start = utc(2026, 6, 21, 12, 0, 0);
  const std::vector<platform::HeadlessClock::Sleep> lateWake = {{minutes(12)}};
  // Within the grace: on time, said nothing.
  const Waited onTime = waitFrom(start, with(referenceTown, {"--grace=15m", "--", "x"}), lateWake);
  EXPECT_EQ(onTime.status, 0);
  EXPECT_EQ(onTime.err, "");
  EXPECT_EQ(onTime.command, (std::vector<std::string>{"x"}));
  // Later than the grace of 5 minutes: run, and said so.
  const Waited run = waitFrom(start, with(referenceTown, {"--", "x"}), lateWake);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "sunrise: woke 0:12:00 after the sunset at REFERENCE TOWN, 2026-06-21 21:22:23 "
            "+02:00: late\n");
  EXPECT_EQ(run.command, (std::vector<std::string>{"x"}));
  // Skipped: the next event is waited for, the sunrise after the set.
  const Waited skip = waitFrom(start, with(referenceTown, {"--missed=skip", "--", "x"}), lateWake);
  EXPECT_EQ(skip.status, 0);
  EXPECT_EQ(skip.err,
            "sunrise: woke 0:12:00 after the sunset at REFERENCE TOWN, 2026-06-21 21:22:23 "
            "+02:00: skipped\n");
  EXPECT_EQ(skip.moments, (std::vector<system_clock::time_point>{utc(2026, 6, 21, 19, 22, 23),
                                                                 utc(2026, 6, 22, 3, 34, 18)}));
  EXPECT_EQ(skip.environment.at(1).second, "2026-06-22T05:34:18+02:00");
}

TEST(WaitCli, SignalsEndItAtOnce) {
  const struct {
    int signal;
    int status;
  } cases[] = {{SIGTERM, 143}, {SIGINT, 130}, {SIGHUP, 129}};
  for (const auto& c : cases) {
    const Waited w = waitFrom(utc(2026, 6, 21, 12, 0, 0), with(referenceTown, {"--", "x"}),
                              {{seconds(3), c.signal}});
    EXPECT_EQ(w.status, c.status);
    EXPECT_TRUE(w.command.empty());
    EXPECT_EQ(w.err, "");
  }
}

TEST(WaitCli, ACommandThatCannotBeRun) {
  const Waited w = waitFrom(utc(2026, 6, 21, 12, 0, 0),
                            with(referenceTown, {"--", "no-such-command"}), {}, ENOENT);
  EXPECT_EQ(w.status, 127);
  EXPECT_EQ(w.err, "sunrise: no-such-command cannot be run: No such file or directory\n");
  const Waited denied =
      waitFrom(utc(2026, 6, 21, 12, 0, 0), with(referenceTown, {"--", "/etc/passwd"}), {}, EACCES);
  EXPECT_EQ(denied.status, 126);
}

TEST(WaitCli, RefusesClearly) {
  const std::string hint = "\nTry 'sunrise wait --help' for the options.\n";
  const struct {
    std::vector<std::string> line;
    std::string err;
  } cases[] = {
      {with(referenceTown, {"--offset=10"}),
       "sunrise: --offset must be a duration such as -10m, +1h30m or -90s, at most 24 hours "
       "either way, not '10'" +
           hint},
      {with(referenceTown, {"--offset=-25h"}),
       "sunrise: --offset must be a duration such as -10m, +1h30m or -90s, at most 24 hours "
       "either way, not '-25h'" +
           hint},
      {with(referenceTown, {"--offset=-10m5h"}),
       "sunrise: --offset must be a duration such as -10m, +1h30m or -90s, at most 24 hours "
       "either way, not '-10m5h'" +
           hint},
      // More digits than a 64-bit number holds.
      {with(referenceTown, {"--offset=-1h88888888888888888888888830m"}),
       "sunrise: --offset must be a duration such as -10m, +1h30m or -90s, at most 24 hours "
       "either way, not '-1h88888888888888888888888830m'" +
           hint},
      {with(referenceTown, {"--grace=-5m"}),
       "sunrise: --grace must be a duration such as 90s, 5m, 2h or 3d, at most 24 hours, not "
       "'-5m'" +
           hint},
      {with(referenceTown, {"--within=0"}),
       "sunrise: --within must be a duration such as 90s, 5m, 2h or 3d, from 1 second to 400 "
       "days, not '0'" +
           hint},
      {with(referenceTown, {"--event=noon"}),
       "sunrise: --event must be sunrise, sunset or next, not 'noon'" + hint},
      {with(referenceTown, {"--missed=later"}),
       "sunrise: --missed must be run or skip, not 'later'" + hint},
      {with(referenceTown, {"--"}), "sunrise: -- needs the command to run after it" + hint},
      {with(referenceTown, {"ring"}), "sunrise: unexpected argument 'ring'" + hint},
      {{"wait", "--", "ring"},
       "sunrise: wait needs the place: --place=NAME, --saved=NAME, or --town, --longitude,\n"
       "--latitude and --time-zone (or --zone)" +
           hint},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.back());
    const Waited w = waitFrom(utc(2026, 6, 21, 12, 0, 0), c.line);
    EXPECT_EQ(w.status, 2);
    EXPECT_EQ(w.err, c.err);
    EXPECT_TRUE(w.moments.empty());
  }
}

}  // namespace
