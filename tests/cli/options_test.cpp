// The option reader: the long and the short forms, grouped and attached as
// getopt reads them, "--", and the faults.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/place_options.h"
#include "tests/cli/cli_run.h"

namespace {

// What a line of options did to a small table: two options with values,
// one with a short form, and two switches with short forms.
struct Applied {
  std::string year, town, texts, complaint;
  int watch = 0, quiet = 0;
  bool help = false;
};

Applied readLine(const std::vector<std::string>& line, bool takesTexts) {
  Applied a;
  auto keep = [](std::string& into) {
    return [&into](const std::string& v) {
      into += "[" + v + "]";
      return std::string();
    };
  };
  const std::vector<Option> options = {
      {"--year", "", keep(a.year), true, 'y'},
      {"--town", "", keep(a.town)},
      {"--watch", "",
       [&a](const std::string&) {
         ++a.watch;
         return std::string();
       },
       false, 'w'},
      {"--quiet", "",
       [&a](const std::string&) {
         ++a.quiet;
         return std::string();
       },
       false, 'q'},
  };
  std::vector<std::string> texts;
  a.complaint = parseOptions(line, options, a.help, takesTexts ? &texts : nullptr);
  for (const std::string& t : texts) a.texts += "<" + t + ">";
  return a;
}

TEST(Options, ShortAndLongFormsAreTheSame) {
  const struct {
    std::vector<std::string> line;
    std::string year, town;
    int watch, quiet;
  } cases[] = {
      {{"--year=2026"}, "[2026]", "", 0, 0},
      {{"--year", "2026"}, "[2026]", "", 0, 0},
      {{"-y2026"}, "[2026]", "", 0, 0},
      {{"-y", "2026"}, "[2026]", "", 0, 0},
      {{"-y", "-5"}, "[-5]", "", 0, 0},
      {{"--year", "-5"}, "[-5]", "", 0, 0},
      {{"-y="}, "[=]", "", 0, 0},
      {{"--year="}, "[]", "", 0, 0},
      {{"-wq"}, "", "", 1, 1},
      {{"-wqy2026"}, "[2026]", "", 1, 1},
      {{"-wqy", "2026"}, "[2026]", "", 1, 1},
      {{"-yw"}, "[w]", "", 0, 0},
      {{"-w", "--watch", "-ww"}, "", "", 4, 0},
      {{"--town", "--year"}, "", "[--year]", 0, 0},
      {{"--town=a=b", "-y1", "-y2"}, "[1][2]", "[a=b]", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.line));
    const Applied a = readLine(c.line, false);
    EXPECT_EQ(a.complaint, "");
    EXPECT_EQ(a.year, c.year);
    EXPECT_EQ(a.town, c.town);
    EXPECT_EQ(a.watch, c.watch);
    EXPECT_EQ(a.quiet, c.quiet);
  }
}

TEST(Options, TextsAndTheEndOfTheOptions) {
  const struct {
    std::vector<std::string> line;
    bool takesTexts;
    std::string texts, year, complaint;
  } cases[] = {
      {{"york", "-y2026"}, true, "<york>", "[2026]", ""},
      {{"-", "-y2026"}, true, "<->", "[2026]", ""},
      {{"--", "-y2026", "--year=1"}, true, "<-y2026><--year=1>", "", ""},
      {{"-y2026", "--", "--"}, true, "<-->", "[2026]", ""},
      {{"--", "york"}, false, "", "", "unexpected argument 'york'"},
      {{"york"}, false, "", "", "unexpected argument 'york'"},
      {{"--"}, false, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.line));
    const Applied a = readLine(c.line, c.takesTexts);
    EXPECT_EQ(a.complaint, c.complaint);
    EXPECT_EQ(a.texts, c.texts);
    EXPECT_EQ(a.year, c.year);
  }
}

TEST(Options, FaultsAndHelp) {
  const struct {
    std::vector<std::string> line;
    std::string complaint;
    bool help;
  } cases[] = {
      {{"-y"}, "-y needs a value", false},
      {{"-wy"}, "-y needs a value", false},
      {{"--year"}, "--year needs a value", false},
      {{"-x"}, "unknown option '-x'", false},
      {{"-wx"}, "unknown option '-x'", false},
      {{"-t"}, "unknown option '-t'", false},
      {{"--watch=1"}, "--watch takes no value", false},
      {{"--yea=1"}, "unknown option '--yea=1'; did you mean --year?", false},
      {{"-h"}, "", true},
      {{"-wh"}, "", true},
      {{"--help", "-x"}, "", true},
      {{"-x", "--help"}, "unknown option '-x'", false},
      {{"--", "--help"}, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.line));
    const Applied a = readLine(c.line, true);
    EXPECT_EQ(a.complaint, c.complaint);
    EXPECT_EQ(a.help, c.help);
  }
}

// The short forms the place options have, written in their help lines.
TEST(Options, ShortFormsAreInTheHelp) {
  PlaceRequest request;
  std::string shorts;
  for (const Option& o : placeOptions(request)) {
    if (o.shortName == 0) {
      EXPECT_TRUE(o.help.starts_with("  " + std::string(o.name))) << o.help;
      continue;
    }
    shorts += o.shortName;
    EXPECT_TRUE(
        o.help.starts_with("  -" + std::string(1, o.shortName) + ", " + std::string(o.name)))
        << o.help;
  }
  EXPECT_EQ(shorts, "yzapo");
}

// A whole subcommand reads them alike: the same table, byte for byte.
TEST(Options, PrintTakesTheShortForms) {
  const std::vector<std::string> place = {"--town=X", "--longitude=8.2359", "--latitude=47.4559",
                                          "--time-zone=1"};
  auto line = [&](std::vector<std::string> options) {
    std::vector<std::string> all = {"print"};
    all.insert(all.end(), place.begin(), place.end());
    all.insert(all.end(), options.begin(), options.end());
    return all;
  };
  const clitest::CliRun longForm =
      clitest::runSunrise(line({"--year=1995", "--altitude=-0.833333"}));
  ASSERT_EQ(longForm.status, 0) << longForm.err;
  for (const auto& options :
       std::vector<std::vector<std::string>>{{"-y1995", "-a-0.833333"},
                                             {"-y", "1995", "-a", "-0.833333"},
                                             {"-a-0.833333", "-y1995"}}) {
    const clitest::CliRun r = clitest::runSunrise(line(options));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, longForm.out);
  }
}

// Without --year (and for export without --from and --to) the year is
// the one of the clock's date.
TEST(Options, ThisYearByDefault) {
  const std::vector<std::string> place = {"--town=X", "--longitude=8.2359", "--latitude=47.4559",
                                          "--time-zone=1"};
  // 31 December 1995, 23:59:59 UTC, and a second later.
  const auto lastSecond = std::chrono::sys_days{std::chrono::year{1995} / 12 / 31} +
                          std::chrono::hours(23) + std::chrono::minutes(59) +
                          std::chrono::seconds(59);
  for (const char* command : {"print", "export"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> line = {command};
    line.insert(line.end(), place.begin(), place.end());
    if (std::string(command) == "export") line.push_back("--format=csv");
    std::vector<std::string> with1995 = line, with1996 = line;
    with1995.push_back("--year=1995");
    with1996.push_back("-y1996");
    const clitest::CliRun given1995 = clitest::runSunrise(with1995);
    const clitest::CliRun given1996 = clitest::runSunrise(with1996);
    ASSERT_EQ(given1995.status, 0) << given1995.err;
    ASSERT_NE(given1995.out, given1996.out);
    const clitest::CliRun in1995 = clitest::runSunrise(line, [=] { return lastSecond; });
    EXPECT_EQ(in1995.status, 0) << in1995.err;
    EXPECT_EQ(in1995.out, given1995.out);
    const clitest::CliRun in1996 =
        clitest::runSunrise(line, [=] { return lastSecond + std::chrono::seconds(1); });
    EXPECT_EQ(in1996.out, given1996.out);
  }
}

}  // namespace

namespace {

// An option whose value names a city, a town or a file refuses an empty
// value, whichever subcommand takes it, before any file is read.
TEST(Options, AnEmptyNameIsRefusedBeforeAnythingIsRead) {
  struct Case {
    const char* command;
    const char* option;
    const char* message;
  };
  const Case cases[] = {
      {"print", "--place=", "--place needs the name of a city"},
      {"print", "--saved=", "--saved needs a town name"},
      {"print", "--locations=", "--locations needs a file name"},
      {"chart", "--town-file=", "--town-file needs a file name"},
      {"sheet", "--town-file=", "--town-file needs a file name"},
      {"places", "--save=", "--save needs the name of a city"},
      {"places", "--as=", "--as needs a name"},
      {"places", "--locations=", "--locations needs a file name"},
      {"places", "--town-file=", "--town-file needs a file name"},
      {"serve", "--locations=", "--locations needs a file name"},
      {"serve", "--town-file=", "--town-file needs a file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.option);
    const clitest::CliRun r = clitest::runSunrise({c.command, c.option});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "sunrise: " + std::string(c.message) + "\nTry 'sunrise " + c.command +
                         " --help' for the options.\n");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.touched.empty());
  }
}

}  // namespace
