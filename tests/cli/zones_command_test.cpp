// "sunrise zones": the zones whose names contain a text, with their
// standard time and summertime in a year.
#include <gtest/gtest.h>

#include "tests/cli/cli_run.h"

namespace {

using clitest::CliRun;
using clitest::runSunrise;

// Each row runs the whole command and compares its output exactly, so column widths count too: the
// first column is as wide as the longest name found plus two blanks, 14 + 2 = 16 for
// Asia/Kathmandu.
TEST(ZonesCommand, ListsTheNamesContainingTheText) {
  struct Case {
    // Needs at least two entries, because the failure messages below read args[1].
    std::vector<std::string> args;
    int status;
    // For Moscow in 2014 the expected offset is GMT+4, the one the year starts with, although the
    // clocks go to GMT+3 on 26 October. Nuuk in 2040 is still listed with status 0, where print
    // refuses the same zone and year with status 2.
    std::string out, err;
  } cases[] = {
      {{"zones", "KATHM", "--year=2025"},
       0,
       "zone            standard time  summertime in 2025\n"
       "Asia/Kathmandu  GMT+5:45       no\n",
       ""},
      {{"zones", "--year", "2025", "lord_h"},
       0,
       "zone                 standard time  summertime in 2025\n"
       "Australia/Lord_Howe  GMT+10:30      yes\n",
       ""},
      {{"zones", "new_york", "--year=2040"},
       0,
       "zone              standard time  summertime in 2040\n"
       "America/New_York  GMT-5          yes\n",
       ""},
      {{"zones", "nuuk", "--year=2040"},
       0,
       "zone          standard time  summertime in 2040\n"
       "America/Nuuk  GMT-2          not known (the database ends in 2037)\n",
       ""},
      // A blank stands for the underscore, as in the window's time-zone box.
      {{"zones", "new york", "--year=2026"},
       0,
       "zone              standard time  summertime in 2026\n"
       "America/New_York  GMT-5          yes\n",
       ""},
      {{"zones", "Moscow", "--year=2014"},
       0,
       "zone           standard time  summertime in 2014\n"
       "Europe/Moscow  GMT+4          no\n",
       ""},
      {{"zones", "nowhere"}, 2, "", "sunrise: no time zone has 'nowhere' in its name.\n"},
      {{"zones", "new york", "--year=2026"},
       0,
       "zone              standard time  summertime in 2026\n"
       "America/New_York  GMT-5          yes\n",
       ""},
      {{"zones", "Zurik"},
       2,
       "",
       "sunrise: no time zone has 'Zurik' in its name.\nNear names: Europe/Zurich.\n"},
      {{"zones", "new yrok"},
       2,
       "",
       "sunrise: no time zone has 'new yrok' in its name.\nNear names: America/New_York.\n"},
      {{"zones", "\x1b]0;x\x07"}, 2, "", "sunrise: no time zone has '?]0;x?' in its name.\n"},
      {{"zones", "a", "b"},
       2,
       "",
       "sunrise: zones takes at most one TEXT to look for\nTry 'sunrise zones --help' for the "
       "options.\n"},
      {{"zones", "--year=0"},
       2,
       "",
       "sunrise: --year must be a year from 1 to 9999, not '0'\n"
       "Try 'sunrise zones --help' for the options.\n"},
  };
  // EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
  for (const Case& c : cases) {
    const CliRun r = runSunrise(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_EQ(r.out, c.out) << c.args[1];
    // Compared for successful rows too, which must leave the error stream empty.
    EXPECT_EQ(r.err, c.err) << c.args[1];
  }
  // Without a text: every zone, one line each after the heading.
  const CliRun all = runSunrise({"zones", "--year=2026"});
  EXPECT_EQ(all.status, 0);
  // The newline before and the blank after make the match a complete name at the start of a line,
  // not part of a longer one.
  EXPECT_NE(all.out.find("\nEurope/Zurich "), std::string::npos);
  EXPECT_NE(all.out.find("\nPacific/Apia "), std::string::npos);
}

}  // namespace
