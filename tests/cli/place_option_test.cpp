// --place: the town, its coordinates and its zone from the locations
// database give the same table as the same place typed by hand.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/command_line.h"
#include "platform/model/code_page.h"
#include "tests/support/fixture_json.h"

namespace {

const std::string systemFile = "/usr/share/libgweather-4/Locations.xml";

struct CliRun {
  int status;
  std::string out, err;
};

CliRun runPrint(std::vector<std::string> args, bool database = true) {
  args.insert(args.begin(), "print");
  const CommandLine line = parseCommandLine(args);
  std::ostringstream out, err;
  std::map<std::string, std::string> files;
  if (database) files[systemFile] = fixture::readFile(fixture::fixturePath("places/locations.xml"));
  FileReader reader = [files](const std::string& path, std::string& bytes, bool& missing) {
    const auto it = files.find(path);
    missing = it == files.end();
    if (missing) return platform::Status::failure(path + ": No such file or directory");
    bytes = it->second;
    return platform::Status::success();
  };
  TextConverter toCodePage = [](std::string_view text, bool& complete) {
    return platform::cp850Of(text, complete);
  };
  CliContext context{out, err, nullptr, toCodePage, nullptr, reader};
  const int status = runSubcommand(line, context);
  return {status, out.str(), err.str()};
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
       "--help' for the options.\n"},
      {"with a longitude",
       {"--longitude=73.51", "--place=Pune"},
       true,
       "sunrise: --place gives the town and its coordinates; leave out --longitude\nTry "
       "'sunrise --help' for the options.\n"},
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
