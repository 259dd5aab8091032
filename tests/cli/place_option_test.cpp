// --place: the town, its coordinates and its zone from the locations
// database give the same table as the same place typed by hand.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.h"
#include "platform/model/code_page.h"
#include "render/module/linked_formats.h"
#include "tests/cli/cli_run.h"
#include "tests/support/fixture_json.h"

namespace {

const std::string systemFile = "/usr/share/libgweather-4/Locations.xml";

using CliRun = clitest::CliRun;

// "sunrise COMMAND ARGS" with the tests' small locations file installed (or
// none); the files it writes are kept.
CliRun runCommand(const std::string& command, std::vector<std::string> args, bool database = true) {
  args.insert(args.begin(), command);
  clitest::CliSetup setup;
  if (database)
    setup.dataFiles[systemFile] = fixture::readFile(fixture::fixturePath("places/locations.xml"));
  return clitest::runSunrise(args, setup);
}

CliRun runPrint(std::vector<std::string> args, bool database = true) {
  return runCommand("print", std::move(args), database);
}

TEST(PlaceOption, GivesTheTableOfThePlaceTypedByHand) {
  const struct {
    std::vector<std::string> byName;
    std::vector<std::string> byHand;
  } cases[] = {
      // The typed time zone and summertime take the place of the zone.
      {{"--place=Pune", "--time-zone=5.5", "--summertime=no"},
       {"--town=Pune", "--longitude=73.5100", "--latitude=18.3148", "--time-zone=5.5"}},
      // --summertime alone: the zone's standard offset as the time zone.
      {{"--place=zürich", "--summertime=yes"},
       {"--town=Z\xc3\xbcrich", "--longitude=8.3300", "--latitude=47.2200", "--time-zone=1",
        "--summertime=yes"}},
      {{"--place", "Sydney, Australia", "--summertime=no"},
       {"--town=Sydney", "--longitude=151.1300", "--latitude=-33.5300", "--time-zone=10"}},
      {{"--place=St. John's", "--summertime=no"},
       {"--town=St. John's", "--longitude=-52.4245", "--latitude=47.3341", "--time-zone=-3.5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byName.front());
    std::vector<std::string> byName = c.byName, byHand = c.byHand;
    for (auto* args : {&byName, &byHand}) {
      args->push_back("--year=2026");
      args->push_back("--driver=5");
    }
    const CliRun named = runPrint(byName);
    const CliRun typed = runPrint(byHand);
    EXPECT_EQ(named.status, 0);
    EXPECT_EQ(named.err, "");
    EXPECT_EQ(typed.status, 0);
    EXPECT_EQ(named.out, typed.out);
  }
}

// The entries of the table's rows of days 1, 6, 11, 16, 21 and 26, which
// always show the hours: twelve months, each with its rise and set.
std::vector<std::string> fullRows(const std::string& table) {
  std::vector<std::string> times;
  std::size_t start = 0;
  while (start < table.size()) {
    std::size_t end = table.find("\r\n", start);
    if (end == std::string::npos) end = table.size();
    const std::string line = table.substr(start, end - start);
    start = end + 2;
    const std::string day = line.substr(0, 4);
    if (day != " 1. " && day != " 6. " && day != "11. " && day != "16. " && day != "21. " &&
        day != "26. ")
      continue;
    for (std::size_t at = 3; at + 6 <= line.size(); at += 6)
      times.push_back(line.substr(at + 1, 5));
  }
  return times;
}

TEST(PlaceOption, BringsThePlacesOwnSummertime) {
  const std::vector<std::string> year = {"--year=2026", "--driver=5"};
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), year.begin(), year.end());
    const CliRun r = runPrint(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    return fullRows(r.out);
  };
  // Zürich keeps Europe's rule: the same times as the window's summertime.
  const std::vector<std::string> zurich = run({"--place=Zürich"});
  ASSERT_EQ(zurich.size(), 2u * 6 * 12);  // two sheets, six rows, six months of two
  EXPECT_EQ(zurich, run({"--place=Zürich", "--summertime=yes"}));
  EXPECT_NE(zurich, run({"--place=Zürich", "--summertime=no"}));
  // Sydney's summer is the southern one: the first and last months differ
  // from standard time, the middle of the year does not.
  const std::vector<std::string> sydney = run({"--place=Sydney, Australia"});
  const std::vector<std::string> standard = run({"--place=Sydney, Australia", "--summertime=no"});
  ASSERT_EQ(sydney.size(), standard.size());
  // The first sheet: January to June, rise and set, six rows.
  EXPECT_NE(sydney[0], standard[0]);                      // 1 January, sunrise
  EXPECT_EQ(sydney[5 * 12 + 10], standard[5 * 12 + 10]);  // 26 June, sunrise
}

// The zone a place brings and the zone of --zone are one clock: the same
// bytes; --zone beside --place names another clock for the same town.
TEST(PlaceOption, ZoneNamesTheClockOfThePlace) {
  const CliRun brought = runPrint({"--place=Sydney, Australia", "--year=2025"});
  const CliRun named =
      runPrint({"--place=Sydney, Australia", "--year=2025", "--zone=Australia/Sydney"});
  ASSERT_EQ(brought.status, 0) << brought.err;
  ASSERT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(brought.out, named.out);
  EXPECT_NE(brought.out.find("(Australia/Sydney)\r\n"), std::string::npos);
  const CliRun other =
      runPrint({"--place=Sydney, Australia", "--year=2025", "--zone=Australia/Perth"});
  ASSERT_EQ(other.status, 0) << other.err;
  EXPECT_NE(other.out.find("town = Sydney "), std::string::npos);
  EXPECT_NE(other.out.find("Greenwich Mean Time= 8  hour(s) (Australia/Perth)\r\n"),
            std::string::npos);
  EXPECT_NE(other.out.find("Australia/Perth: no summertime in 2025"), std::string::npos);
}

// export and chart read --place through the same options as print: the
// city gives what its name, coordinates and zone typed by hand give.
TEST(PlaceOption, ExportAndChartTakeThePlaceAsPrintDoes) {
  const struct {
    const char* command;
    std::vector<std::string> args;  // the same for both
  } outputs[] = {
      {"export", {"--year=2026", "--format=csv"}},
      {"export", {"--from=2026-03-28", "--to=2026-04-08", "--format=json"}},
      {"export", {"--from=2026-03-28", "--to=2026-04-08", "--format=ics"}},
      // A chart as PNG, whose bytes are the same each time (an SVG counts
      // the names of its glyphs on through the process).
      {"chart", {"--year=2026", "--output=year.png"}},
  };
  const struct {
    std::vector<std::string> byName;
    std::vector<std::string> byHand;
  } places[] = {
      {{"--place=Sydney, Australia"},
       {"--town=Sydney", "--longitude=151.1300", "--latitude=-33.5300", "--zone=Australia/Sydney"}},
      {{"--place=waitangi"},
       {"--town=Waitangi", "--longitude=-176.3300", "--latitude=-43.5700",
        "--zone=Pacific/Chatham"}},
  };
  for (const auto& o : outputs) {
    for (const auto& p : places) {
      SCOPED_TRACE(std::string(o.command) + " " + o.args.back() + " " + p.byName.front());
      std::vector<std::string> byName = p.byName, byHand = p.byHand;
      for (auto* args : {&byName, &byHand}) args->insert(args->end(), o.args.begin(), o.args.end());
      const CliRun named = runCommand(o.command, byName);
      const CliRun typed = runCommand(o.command, byHand);
      EXPECT_EQ(named.status, 0);
      EXPECT_EQ(named.err, "");
      EXPECT_EQ(typed.status, 0);
      // A calendar's DTSTAMP is the moment it was made: the two runs may
      // fall into different seconds.
      auto withoutStamps = [](std::string text) {
        for (std::size_t at; (at = text.find("DTSTAMP:")) != std::string::npos;)
          text.erase(at, text.find('\n', at) + 1 - at);
        return text;
      };
      EXPECT_EQ(withoutStamps(named.out), withoutStamps(typed.out));
      EXPECT_TRUE(named.files == typed.files);  // a PNG's bytes: not printed
      EXPECT_FALSE(named.out.empty() && named.files.empty());
    }
  }
}

TEST(PlaceOption, ExportAndChartRefuseAsPrintDoes) {
  const std::vector<std::string> several = {"--place=Sydney", "--year=2026", "--format=csv"};
  const CliRun print = runPrint({"--place=Sydney", "--year=2026"});
  EXPECT_EQ(print.status, 2);
  for (const char* command : {"export", "chart"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> args = several;
    if (std::string(command) == "chart") args.back() = "--output=out.png";
    const CliRun r = runCommand(command, args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, print.err);
    EXPECT_TRUE(r.files.empty());
    args.front() = "--place=Pune";
    const CliRun none = runCommand(command, args, false);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("Install the Debian package libgweather-4-common"), std::string::npos);
  }
}

TEST(PlaceOption, RefusesClearly) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    bool database;
    std::string err;
  } cases[] = {
      {"several",
       {"--place=Sydney"},
       true,
       "sunrise: 'Sydney' names 2 cities; add the state or the country after a comma, as in "
       "'Sydney, Australia':\n  Sydney, New South Wales, Australia\n  Sydney, Nova Scotia, "
       "Canada\n"},
      {"none",
       {"--place=Pnue"},
       true,
       "sunrise: no city is called 'Pnue' or has it in its name.\nNear names: Pune.\n"},
      {"a comma",
       {"--place=,"},
       true,
       "sunrise: ',' names no city: a city's name has a letter or a digit.\n"},
      {"signs of a name",
       {"--place=. '"},
       true,
       "sunrise: '. '' names no city: a city's name has a letter or a digit.\n"},
      {"no database",
       {"--place=Pune"},
       false,
       "sunrise: the world locations database /usr/share/libgweather-4/Locations.xml is not "
       "installed.\nInstall the Debian package libgweather-4-common (sudo apt-get install "
       "libgweather-4-common), or name another file with --locations=PATH.\n"},
      {"with a town",
       {"--place=Pune", "--town=Poona"},
       true,
       "sunrise: --place gives the town and its coordinates; leave out --town\nTry 'sunrise "
       "print --help' for the options.\n"},
      {"with a longitude",
       {"--longitude=73.51", "--place=Pune"},
       true,
       "sunrise: --place gives the town and its coordinates; leave out --longitude\nTry "
       "'sunrise print --help' for the options.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = c.args;
    args.push_back("--year=2026");
    const CliRun r = runPrint(args, c.database);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
