// "sunrise schedule" in memory: the timer, its service and the crontab
// lines of two days (each time as "sunrise export" gives it), the words of
// the command quoted for systemd and for the shell, the files kept whole or
// not written at all, and the refusals.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/output_file.h"
#include "platform/posix/loadable_module.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/event_lines.h"

namespace {

const std::vector<std::string> zurich = {
    "schedule",           "--town=ZURICH",        "--longitude=8.3300",
    "--latitude=47.2200", "--zone=Europe/Zurich", "--from=2030-06-20",
    "--to=2030-06-21"};

using clitest::with;

using Scheduled = clitest::CliRun;

// `failing`: the path whose write fails as on a full disk.
Scheduled schedule(const std::vector<std::string>& line, const std::string& failing = "") {
  clitest::CliSetup setup;
  if (!failing.empty()) setup.diskFullFor = {failing};
  setup.clock = [] {
    return std::chrono::sys_days{std::chrono::year{2027} / 1 / 4} + std::chrono::hours{9};
  };
  return clitest::runSunrise(line, setup);
}

TEST(ScheduleCli, ATimerAndItsService) {
  const Scheduled r =
      schedule(with(zurich, {"--format=systemd", "--offset=-10m", "--wake", "--name=bell",
                             "--output=/units", "--", "/usr/bin/ring", "a \"b\" $HOME 100%"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // Zürich on 20 and 21 June 2030: up at 05:35:03 and 05:35:15, down at
  // 21:19:50 and 21:20:03, summertime.
  EXPECT_EQ(r.files.at("/units/bell.timer"),
            "# bell.timer: the sunrises and sunsets at ZURICH from 2030-06-20 to 2030-06-21, "
            "moved by -10m,\n"
            "# made by sunrise schedule; each moment to the second.\n"
            "[Unit]\n"
            "Description=the sunrises and sunsets at ZURICH from 2030-06-20 to 2030-06-21, "
            "moved by -10m\n"
            "\n"
            "[Timer]\n"
            "OnCalendar=2030-06-20 05:25:03 Europe/Zurich\n"
            "OnCalendar=2030-06-20 21:09:50 Europe/Zurich\n"
            "OnCalendar=2030-06-21 05:25:15 Europe/Zurich\n"
            "OnCalendar=2030-06-21 21:10:03 Europe/Zurich\n"
            "AccuracySec=1s\n"
            "Persistent=true\n"
            "WakeSystem=true\n"
            "Unit=bell.service\n"
            "\n"
            "[Install]\n"
            "WantedBy=timers.target\n");
  EXPECT_EQ(r.files.at("/units/bell.service"),
            "# bell.service: what bell.timer runs at each moment.\n"
            "[Unit]\n"
            "Description=the sunrises and sunsets at ZURICH from 2030-06-20 to 2030-06-21, "
            "moved by -10m\n"
            "\n"
            "[Service]\n"
            "Type=oneshot\n"
            "Environment=\"SUNRISE_PLACE=ZURICH\"\n"
            "ExecStart=\"/usr/bin/ring\" \"a \\\"b\\\" $$HOME 100%%\"\n");
}

// systemd's calendar reads the years 1970 to 2199 and leaves out a line of
// any other year: such a timer is refused, not written with moments missing.
// Kwajalein moved from +11 to -12 at 13:00 UTC on 30 September 1969, too
// early for any timer.
TEST(ScheduleCli, ATimerOnlyInTheYearsSystemdReads) {
  const std::string hint = "\nTry 'sunrise schedule --help' for the options.\n";
  const std::vector<std::string> place = {"schedule", "--town=ZURICH", "--longitude=8.3300",
                                          "--latitude=47.2200", "--time-zone=1"};
  const struct {
    std::vector<std::string> line;
    std::string err;  // empty: written
  } cases[] = {
      {{"schedule", "--town=KWAJALEIN", "--longitude=167.4400", "--latitude=9.0500",
        "--zone=Pacific/Kwajalein", "--from=1969-09-29", "--to=1969-10-01"},
       "sunrise: systemd's calendar reads the years 1970 to 2199, not the moment 1969-09-29 "
       "05:41:04 Pacific/Kwajalein" +
           hint},
      {with(place, {"--from=2199-12-31", "--to=2200-01-01"}),
       "sunrise: systemd's calendar reads the years 1970 to 2199, not the moment 2200-01-01 "
       "07:18:32 UTC" +
           hint},
      {with(place, {"--from=1970-01-01", "--to=1970-01-01"}), ""},
      {with(place, {"--from=2199-12-31", "--to=2199-12-31"}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line[5]);
    const Scheduled r =
        schedule(with(c.line, {"--format=systemd", "--output=/units", "--", "/usr/bin/ring"}));
    EXPECT_EQ(r.status, c.err.empty() ? 0 : 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.files.size(), c.err.empty() ? 2u : 0u);
  }
}

TEST(ScheduleCli, CrontabLinesThatWaitForTheSecond) {
  const Scheduled r = schedule(
      with(zurich, {"--format=cron", "--event=sunrise", "--", "/usr/bin/ring", "it's 100%"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string wait = "'" + platform::programFolder() +
                           "/sunrise' 'wait' '--town=ZURICH' '--longitude=8.3300' "
                           "'--latitude=47.2200' '--zone=Europe/Zurich' '--event=sunrise' "
                           "'--within=2m' '--' '/usr/bin/ring' 'it'\\''s 100\\%'\n";
  const std::string lines = "CRON_TZ=Europe/Zurich\n34 5 20 6 * " + wait + "35 5 21 6 * " + wait;
  // 05:35:03 starts the minute before: cron may start a few seconds late.
  ASSERT_GE(r.out.size(), lines.size());
  EXPECT_EQ(r.out.substr(r.out.size() - lines.size()), lines);
  EXPECT_TRUE(r.out.starts_with("# the sunrises at ZURICH from 2030-06-20 to 2030-06-21"));
}

TEST(ScheduleCli, TheFilesWholeOrNotAtAll) {
  const Scheduled r = schedule(with(zurich, {"--format=systemd", "--output=/units", "--", "x"}),
                               "/units/sunrise.service");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "sunrise: /units/sunrise.service cannot be written: disk full\n");
  EXPECT_TRUE(r.files.empty());
}

TEST(ScheduleCli, RefusesClearly) {
  const std::string hint = "\nTry 'sunrise schedule --help' for the options.\n";
  const struct {
    std::vector<std::string> line;
    std::string err;
  } cases[] = {
      {with(zurich, {"--", "x"}), "sunrise: schedule needs --format=systemd or cron" + hint},
      {with(zurich, {"--format=cron"}),
       "sunrise: schedule needs the command to run: -- COMMAND ARGS..." + hint},
      {with(zurich, {"--format=systemd", "--", "x"}),
       "sunrise: --format=systemd writes two files: give the folder with --output=DIR" + hint},
      {with(zurich, {"--format=cron", "--wake", "--", "x"}),
       "sunrise: --wake is for --format=systemd" + hint},
      {with(zurich, {"--format=cron", "--name=../x", "--", "x"}),
       "sunrise: --name must be up to 100 letters, digits, '-', '_' and '.', not beginning "
       "with '.' or '-', not '../x'" +
           hint},
      {with(zurich, {"--format=cron", "--", "x", "two\nlines"}),
       "sunrise: the command and the place cannot hold control characters (a new line would "
       "end the file's line): 'two?lines'" +
           hint},
      {with(zurich, {"--format=cron", "--year=2030", "--", "x"}),
       "sunrise: --year and --from/--to name the period twice: give one of them" + hint},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const Scheduled r = schedule(c.line);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.files.empty());
  }
}

}  // namespace
