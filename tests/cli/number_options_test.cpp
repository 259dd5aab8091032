// The numbers of every subcommand's options: a text that is not wholly a
// number of its form is refused with the option's name, the text and, for a
// likely slip, a hint; the plain forms are taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

using clitest::runSunrise;

// Each argument is in the joined --name=value form, because line() compares the text before the
// '='. An option split over two words would not be matched with its replacement.
const std::vector<std::string> referenceTown = {"--year=1995", "--town=REFERENCE TOWN",
                                                "--longitude=8.2359", "--latitude=47.4559",
                                                "--time-zone=1"};

// The subcommand with the reference town, one option of it replaced (or added).
std::vector<std::string> line(const std::string& subcommand, const std::string& option) {
  std::vector<std::string> args = {subcommand};
  // For "--year=20x6" the name is "--year". An option without '=' makes find return npos, and
  // substr then takes the whole text as the name.
  const std::string name = option.substr(0, option.find('='));
  bool replaced = false;
  for (const std::string& a : referenceTown) {
    // Whole names are compared, and the new option takes the place of the old one:
    // "--time-zone=1h" stands where "--time-zone=1" stood. The option thus occurs once, and the
    // outcome does not hang on how repeats are read.
    if (a.substr(0, a.find('=')) == name) {
      args.push_back(option);
      replaced = true;
    } else {
      args.push_back(a);
    }
  }
  // An option the reference town lacks, such as --altitude or --driver, goes to the end.
  if (!replaced) args.push_back(option);
  if (subcommand == "export") args.push_back("--format=csv");
  return args;
}

// These beginnings stop after the opening quote. A case adds the refused text, the closing quote
// and any hint, so year + "20x6'" ends in "not '20x6'".
const std::string year = "--year must be a whole number, the year (1995), not '";
const std::string longitude =
    "--longitude must be a number, degrees.minutesseconds, negative west (8.2359), not '";
const std::string latitude =
    "--latitude must be a number, degrees.minutesseconds, negative south (47.4559), not '";
const std::string timeZone =
    "--time-zone must be a number of hours east of Greenwich (1, -5, 5.5), not '";
const std::string altitude = "--altitude must be a number of degrees (-0.833333), not '";

TEST(NumberOptions, ANumberNotWhollyANumberIsRefused) {
  struct Case {
    std::string subcommand;
    std::string option;
    // Only the middle of the message: the loop puts "sunrise: " before it and the line about
    // --help after it.
    std::string complaint;
  } cases[] = {
      {"export", "--year=20x6", year + "20x6'"},
      {"print", "--year=1995.5", year + "1995.5'"},
      {"chart", "--year=", year + "'"},
      {"export", "--year=1,995", year + "1,995'"},
      {"print", "--latitude=abc", latitude + "abc'"},
      {"export", "--latitude=47,22", latitude + "47,22': use a point: 47.22"},
      {"chart", "--longitude=-8,2359", longitude + "-8,2359': use a point: -8.2359"},
      {"print", "--longitude=\u22128.2359",
       longitude + "\u22128.2359': use the minus sign -: -8.2359"},
      {"print", "--longitude=8.2359 ", longitude + "8.2359 ': leave out the blanks: 8.2359"},
      {"print", "--longitude=8.2359E", longitude + "8.2359E'"},
      {"export", "--time-zone=one", timeZone + "one'"},
      {"export", "--time-zone=+05:30",
       timeZone + "+05:30': write the hours as a decimal number: 5.5"},
      {"chart", "--time-zone=-3:30",
       timeZone + "-3:30': write the hours as a decimal number: -3.5"},
      {"print", "--time-zone=1h", timeZone + "1h'"},
      {"print", "--altitude=-6deg", altitude + "-6deg'"},
      {"export", "--altitude=-0,833333", altitude + "-0,833333': use a point: -0.833333"},
      // The options that were always read whole.
      {"print", "--driver=1.0", "--driver must be a number from 1 to 6, not '1.0'"},
      {"chart", "--width=900px",
       "--width must be a number of pixels from 200 to 8000, not '900px'"},
      {"export", "--remind=10.5",
       "--remind must be a number of minutes from 0 to 1440, not '10.5'"},
      {"export", "--from=2026-1-5",
       "--from must be a date of the calendar written YYYY-MM-DD, not '2026-1-5'"},
      {"places", "--year=20x6", "--year must be a year from 1 to 9999, not '20x6'"},
      {"zones", "--year=2026.0", "--year must be a year from 1 to 9999, not '2026.0'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subcommand + " " + c.option);
    // places and zones are given a text to search for, "york", in place of a town's coordinates,
    // so their arguments are not built by line().
    const std::vector<std::string> args =
        c.subcommand == "places" || c.subcommand == "zones"
            ? std::vector<std::string>{c.subcommand, "york", c.option}
            : line(c.subcommand, c.option);
    const clitest::CliRun r = runSunrise(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "sunrise: " + c.complaint + "\nTry 'sunrise " + c.subcommand +
                         " --help' for the options.\n");
    // A refused number must leave the output empty, so no part of a table may be written before
    // the options are checked.
    EXPECT_EQ(r.out, "");
  }
}

// Every plain form is taken and gives the table of the usual form.
TEST(NumberOptions, PlainFormsAreTaken) {
  // The table the other runs are measured against. They need the same --driver=5, or the bytes
  // could differ for a reason other than the number's form.
  const clitest::CliRun usual = runSunrise(line("print", "--driver=5"));
  ASSERT_EQ(usual.status, 0) << usual.err;
  struct Case {
    std::string option;
    // Used only as a switch: a text that is not empty has the output compared with the usual
    // table, and the option named here is not run itself. A new case with a text must therefore
    // mean the reference town's own value, as "--year=+1995" does.
    std::string sameAs;  // the usual form, or "" for a table that differs
  } cases[] = {
      {"--year=+1995", "--year=1995"}, {"--year=01995", "--year=1995"}, {"--time-zone=+1", ""},
      {"--time-zone=1.", ""},          {"--longitude=+8.2359", ""},     {"--altitude=.002444", ""},
      {"--altitude=2.444E-3", ""},     {"--time-zone=&H1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    std::vector<std::string> args = line("print", c.option);
    args.push_back("--driver=5");
    const clitest::CliRun r = runSunrise(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The cases without a usual form are checked only for being taken: status 0 and no message.
    if (!c.sameAs.empty()) {
      EXPECT_EQ(r.out, usual.out);
    }
  }
  // The listings' --year takes the same forms of a whole number.
  const clitest::CliRun zones = runSunrise({"zones", "york", "--year=2026"});
  ASSERT_EQ(zones.status, 0) << zones.err;
  for (const char* listed : {"--year=+2026", "--year=02026"}) {
    const clitest::CliRun r = runSunrise({"zones", "york", listed});
    EXPECT_EQ(r.status, 0) << listed;
    EXPECT_EQ(r.out, zones.out) << listed;
  }
  // One sign is taken, two are not: "+2026" passes above and "+-2026" ends with status 2.
  EXPECT_EQ(runSunrise({"zones", "york", "--year=+-2026"}).status, 2);
  // A zone's year with its plus sign is the year.
  const std::vector<std::string> zoned = {"print", "--town=X", "--longitude=8.2359",
                                          "--latitude=47.4559", "--zone=Europe/Zurich"};
  // The two lists differ in their last argument alone, the year pushed next. The later back()
  // assignments rely on it being last.
  std::vector<std::string> plain = zoned, signed_ = zoned;
  plain.push_back("--year=2026");
  signed_.push_back("--year=+2026");
  const clitest::CliRun plainRun = runSunrise(plain);
  ASSERT_EQ(plainRun.status, 0) << plainRun.err;
  EXPECT_EQ(runSunrise(signed_).out, plainRun.out);
  plain.back() = "--year=2040";
  signed_.back() = "--year=+2040";
  // For 2040 just the messages are compared, so whatever is said about that year must be the same
  // with and without the plus sign.
  EXPECT_EQ(runSunrise(signed_).err, runSunrise(plain).err);
  EXPECT_EQ(runSunrise({"zones", "york", "--year=-2026"}).status, 2);
}

}  // namespace
