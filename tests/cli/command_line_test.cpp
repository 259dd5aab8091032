// The command line: which program a line chooses, and the usage text.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"

namespace {

std::string usageFixture(const std::string& name) {
  std::ifstream in(std::string(SUNRISE_FIXTURES) + "/usage/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CommandLine, UsageTextIsTheFixture) { EXPECT_EQ(usageText(), usageFixture("sunrise.txt")); }

// Each subcommand's --help is its own, from its fixture.
TEST(CommandLine, EachSubcommandHasItsOwnUsage) {
  for (const char* command :
       {"print", "places", "zones", "export", "chart", "sheet", "today", "serve", "next", "wait"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(subcommandUsage(command), usageFixture(std::string(command) + ".txt"));
  }
}

TEST(CommandLine, VersionNamesTheProgramAndTheProjectVersion) {
  EXPECT_EQ(versionText(), "sunrise " + std::string(programVersion()) + "\n");
  EXPECT_TRUE(usageText().starts_with(
      "sunrise " + std::string(programVersion()) +
      ": exact sunrise and sunset time tables for one year and one town\n"));
  // Three numbers with dots between, as CMake's project() takes them.
  const std::string_view v = programVersion();
  EXPECT_EQ(std::count(v.begin(), v.end(), '.'), 2) << v;
  EXPECT_EQ(v.find_first_not_of("0123456789."), std::string_view::npos) << v;
}

TEST(CommandLine, ErrorsPointToTheHelpOfTheirCommand) {
  EXPECT_EQ(commandLineError("unknown argument 'x'"),
            "sunrise: unknown argument 'x'\nTry 'sunrise --help' for the options.\n");
  EXPECT_EQ(commandLineError("export", "--from and --to go together: give both"),
            "sunrise: --from and --to go together: give both\nTry 'sunrise export --help' for "
            "the options.\n");
}

TEST(CommandLine, ChoosesTheProgram) {
  using Mode = CommandLine::Mode;
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    std::optional<std::string> destination;
    std::string_view subcommand;  // empty: none
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{}, Mode::Window, std::nullopt, "", {}, ""},
      {{"--printer=lpt1.prn"}, Mode::Window, "lpt1.prn", "", {}, ""},
      {{"--printer", "out/table.prn"}, Mode::Window, "out/table.prn", "", {}, ""},
      {{"--printer="}, Mode::Invalid, std::nullopt, "", {}, "--printer needs a destination"},
      {{"--printer=a", "b"}, Mode::Invalid, std::nullopt, "", {}, "unknown argument '--printer=a'"},
      {{"print", "--year=1995"}, Mode::Subcommand, std::nullopt, "print", {"--year=1995"}, ""},
      {{"print"}, Mode::Subcommand, std::nullopt, "print", {}, ""},
      {{"--year=1995", "print"},
       Mode::Invalid,
       std::nullopt,
       "",
       {},
       "unknown argument '--year=1995'"},
      {{"--help"}, Mode::Help, std::nullopt, "", {}, ""},
      {{"--version"}, Mode::Version, std::nullopt, "", {}, ""},
      {{"-V"}, Mode::Version, std::nullopt, "", {}, ""},
      {{"--version", "print"}, Mode::Invalid, std::nullopt, "", {}, "unknown argument '--version'"},
      {{"-h"}, Mode::Help, std::nullopt, "", {}, ""},
      {{"show"}, Mode::Invalid, std::nullopt, "", {}, "unknown argument 'show'"},
      // A slip of a command or of the program's options gets its near name.
      {{"prnt"},
       Mode::Invalid,
       std::nullopt,
       "",
       {},
       "unknown argument 'prnt'; did you mean print?"},
      {{"--verison"},
       Mode::Invalid,
       std::nullopt,
       "",
       {},
       "unknown argument '--verison'; did you mean --version?"},
      {{"--printr=a"},
       Mode::Invalid,
       std::nullopt,
       "",
       {},
       "unknown argument '--printr=a'; did you mean --printer?"},
  };
  for (const Case& c : cases) {
    CommandLine line = parseCommandLine(c.args);
    EXPECT_EQ(line.mode, c.mode) << c.error;
    EXPECT_EQ(line.printerDestination, c.destination);
    EXPECT_EQ(line.subcommand ? line.subcommand->name : std::string_view(), c.subcommand);
    EXPECT_EQ(line.arguments, c.arguments);
    EXPECT_EQ(line.error, c.error);
  }
}

// A mistyped option of a subcommand gets the near name from its own table;
// one near nothing, or a text that is no UTF-8, its plain complaint.
TEST(CommandLine, AMistypedOptionGetsItsNearName) {
  const struct {
    std::vector<std::string> line;
    std::string complaint;
  } cases[] = {
      {{"print", "--yaer=2026"}, "unknown option '--yaer=2026'; did you mean --year?"},
      {{"print", "--palce", "Zürich"}, "unknown option '--palce'; did you mean --place?"},
      {{"export", "--formt=csv"}, "unknown option '--formt=csv'; did you mean --format?"},
      {{"today", "--wacth"}, "unknown option '--wacth'; did you mean --watch?"},
      {{"print", "--hlep"}, "unknown option '--hlep'; did you mean --help?"},
      {{"print", "--colour=red"}, "unknown option '--colour=red'"},
      {{"print",
        "--town=A\xc0\xaf"
        "B"},
       "--town holds bytes that are no UTF-8 text: 'A??B'"},
      {{"print", "-p", "Z\xc3"}, "-p holds bytes that are no UTF-8 text: 'Z?'"},
      {{"places", "Z\xc0\xaf"},
       "the argument 'Z?"
       "?' holds bytes that are no UTF-8 text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line[1]);
    const clitest::CliRun r = clitest::runSunrise(c.line);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, commandLineError(c.line[0], c.complaint));
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace

namespace {

// The completion reads each subcommand's table of options: every option
// there is one its --help describes, with its short form.
TEST(CommandLine, EverySubcommandGivesItsOptionsToTheCompletion) {
  for (const Subcommand& s : subcommandTable()) {
    SCOPED_TRACE(s.name);
    ASSERT_NE(s.options, nullptr);
    const std::string help = subcommandUsage(s.name);
    const std::vector<Option> options = s.options();
    ASSERT_FALSE(options.empty());
    for (const Option& o : options) {
      EXPECT_FALSE(o.apply);
      const std::string spelled =
          (o.shortName != 0 ? "  -" + std::string(1, o.shortName) + ", " : std::string("  ")) +
          std::string(o.name);
      EXPECT_NE(help.find("\n" + spelled), std::string::npos) << spelled;
    }
  }
}

}  // namespace
