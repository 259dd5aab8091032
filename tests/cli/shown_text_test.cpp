// What was typed on the command line reaches the messages on standard error
// without its control characters: every option's complaint, an unknown
// option or argument, and the --output paths that cannot be written.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "render/module/linked_formats.h"
#include "tests/cli/cli_run.h"

namespace {

// Must stand before the list below, which copies it: within one file such constants are
// initialised in the order of their definition.
const std::string town = "--town=X";
const std::vector<std::string> place = {"--year=1995", town, "--longitude=8.2359",
                                        "--latitude=47.4559", "--time-zone=1"};

// The standard output is not kept, as only the messages are under test.
struct Outcome {
  int status;
  std::string err;
};

// No file can be written: each writer fails with a message naming the path.
Outcome run(std::vector<std::string> args) {
  const CommandLine line = parseCommandLine(args);
  if (line.mode == CommandLine::Mode::Invalid) return {2, commandLineError(line.error)};
  clitest::CliSetup setup;
  setup.writesFail = true;
  const clitest::CliRun r = clitest::runSunrise(args, setup);
  return {r.status, r.err};
}

// The place goes in after the subcommand's name, so args must not be empty. The option under test
// stays last, where the trace of each case takes it from.
std::vector<std::string> withPlace(std::vector<std::string> args) {
  args.insert(args.begin() + 1, place.begin(), place.end());
  return args;
}

TEST(ShownText, ControlCharactersOfTheCommandLineAreShownEscaped) {
  const std::string clear = "\x1b[2J\a";
  auto hint = [](std::string command) {
    return "\nTry 'sunrise " + (command.empty() ? "" : command + " ") +
           "--help' for the options.\n";
  };
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"export", "--format=" + clear},
       2,
       "sunrise: --format must be csv, json or ics, not '?[2J?'" + hint("export")},
      {{"export", "--from=" + clear},
       2,
       "sunrise: --from must be a date of the calendar written YYYY-MM-DD, not '?[2J?'" +
           hint("export")},
      {{"export", "--remind=" + clear},
       2,
       "sunrise: --remind must be a number of minutes from 0 to 1440, not '?[2J?'" +
           hint("export")},
      {{"export", "--events=rise\nset"},
       2,
       "sunrise: --events must be rise, set or rise,set, not 'rise?set'" + hint("export")},
      {{"export", "--bogus" + clear}, 2, "sunrise: unknown option '--bogus?[2J?'" + hint("export")},
      {{"print", "--year", clear},
       2,
       "sunrise: --year must be a whole number, the year (1995), not '?[2J?'" + hint("print")},
      {{clear}, 2, "sunrise: unknown argument '?[2J?'" + hint("")},
      {{"chart", "--output=a" + clear + ".gif"},
       2,
       "sunrise: --output must name a .pdf, .svg or .png file, not 'a?[2J?.gif'" + hint("chart")},
      {withPlace({"export", "--format=csv", "--output=a" + clear + ".csv"}), 1,
       "sunrise: \"a?[2J?.csv\" could not be written\n"},
      {withPlace({"chart", "--output=a" + clear + ".svg"}), 1,
       "sunrise: \"a?[2J?.svg\" could not be written\n"},
      {withPlace({"print", "--output=a" + clear + ".prn"}), 1,
       "sunrise: a?[2J?.prn cannot be written\n"},
      // Found by the fuzzing of the command line: the path of --locations.
      {{"places", "pune", "--locations=o\x02" + clear},
       2,
       "sunrise: the locations database cannot be read: o??[2J?: No such file or directory\n"},
      {{"export", "--place=Pune", "--locations=" + clear, "--year=2026", "--format=csv"},
       2,
       "sunrise: the locations database cannot be read: ?[2J?: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
  }
}

// A complaint's own lines stay lines (the towns a saved name fits).
TEST(ShownText, AComplaintKeepsItsLines) {
  // The newlines that belong to the complaint survive, while the escape character after A becomes
  // a question mark.
  EXPECT_EQ(commandLineError("fits 2 towns:\n  A\x1b\n  B"),
            "sunrise: fits 2 towns:\n  A?\n  B\nTry 'sunrise --help' for the options.\n");
}

}  // namespace
