// A town of the town file for print, export and chart: --saved finds it as
// SEEK does (and without regard to accents where that finds nothing), takes
// its zone from the companion beside the file, and --saved=#N chooses among
// towns of one name.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/model/code_page.h"
#include "platform/posix/posix_storage.h"
#include "platform/posix/replace_file.h"
#include "tests/cli/cli_run.h"
#include "tests/platform/temp_folder.h"
#include "towns/town_zones.h"

namespace {

struct SavedRun {
  int status;
  std::string out, err;
};

SavedRun runWith(const std::vector<std::string>& args, platform::Storage& storage) {
  clitest::CliSetup setup;
  setup.storage = &storage;
  setup.posixFiles = true;
  setup.formats = false;
  const clitest::CliRun r = clitest::runSunrise(args, setup);
  return {r.status, r.out, r.err};
}

std::string record(std::string name, std::string lon, std::string lat, std::string tz) {
  name.resize(21, ' ');
  lon.resize(10, ' ');
  lat.resize(10, ' ');
  tz.resize(5, ' ');
  return name + lon + lat + tz;
}

// Z\x9aRICH is ZÜRICH in code page 850.
const std::string portlandOregon = record("PORTLAND", "-122.4035", "45.3123", "-8");
const std::string portlandMaine = record("PORTLAND", "-70.1518", "43.3924", "-5");
const std::string zurich = record("Z\x9aRICH", "8.3300", "47.2200", "1");
const std::string newYork = record("NEW YORK", "-74.0023", "40.4251", "-5");

class SavedTown : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_test::writeFile(folder / "Dataorte",
                             portlandOregon + portlandMaine + zurich + newYork);
    platform_test::writeFile(folder / "Dataorte.zones",
                             townZoneLine(1, portlandOregon, "America/Los_Angeles") +
                                 townZoneLine(2, portlandMaine, "America/New_York") +
                                 townZoneLine(4, newYork, "America/New_York"));
  }
  SavedRun print(const std::vector<std::string>& place) {
    std::vector<std::string> args = {"print", "--year=2026", "--driver=5"};
    args.insert(args.end(), place.begin(), place.end());
    return runWith(args, storage);
  }
  std::string townFile() const { return "--town-file=" + (folder / "Dataorte"); }
  platform_test::TempFolder folder;
  platform::PosixStorage storage;
};

TEST_F(SavedTown, PrintTakesTheTownWithItsZone) {
  struct Case {
    std::string saved;
    std::vector<std::string> same;  // the typed place that prints the same bytes
  };
  const Case cases[] = {
      {"--saved=new york",
       {"--town=NEW YORK", "--longitude=-74.0023", "--latitude=40.4251",
        "--zone=America/New_York"}},
      {"--saved=#2",
       {"--town=PORTLAND", "--longitude=-70.1518", "--latitude=43.3924",
        "--zone=America/New_York"}},
      {"--saved=#1",
       {"--town=PORTLAND", "--longitude=-122.4035", "--latitude=45.3123",
        "--zone=America/Los_Angeles"}},
      // No zone beside it: the saved time zone, as before.
      {"--saved=zurich",
       {"--town=ZÜRICH", "--longitude=8.3300", "--latitude=47.2200", "--time-zone=1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    const SavedRun saved = print({c.saved, townFile()});
    const SavedRun typed = print(c.same);
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.err, "");
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_EQ(saved.out, typed.out);
  }
  // --zone and --summertime still choose the clock.
  EXPECT_EQ(print({"--saved=new york", townFile(), "--zone=America/Chicago"}).out,
            print({"--town=NEW YORK", "--longitude=-74.0023", "--latitude=40.4251",
                   "--zone=America/Chicago"})
                .out);
  EXPECT_EQ(print({"--saved=new york", townFile(), "--summertime=yes"}).out,
            print({"--town=NEW YORK", "--longitude=-74.0023", "--latitude=40.4251",
                   "--time-zone=-5", "--summertime=yes"})
                .out);
}

TEST_F(SavedTown, SeveralTownsOfOneNameAreListedWithTheirNumbers) {
  const std::string hint = "\nTry 'sunrise print --help' for the options.\n";
  struct Case {
    std::string saved;
    std::string err;
  };
  const Case cases[] = {
      {"--saved=portland",
       "sunrise: 'portland' fits 2 towns in " + (folder / "Dataorte") +
           "; name one of them exactly, or choose it by its number (--saved=#NUMBER):\n"
           "  #1  PORTLAND  (-122.4035 45.3123 -8 America/Los_Angeles)\n"
           "  #2  PORTLAND  (-70.1518 43.3924 -5 America/New_York)" +
           hint},
      {"--saved=#5",
       "sunrise: the town file " + (folder / "Dataorte") + " holds towns #1 to #4, not #5" + hint},
      {"--saved=#0",
       "sunrise: the town file " + (folder / "Dataorte") + " holds towns #1 to #4, not #0" + hint},
      {"--saved=#x",
       "sunrise: no town in " + (folder / "Dataorte") + " is called or contains '#x'" + hint},
  };
  for (const Case& c : cases) {
    const SavedRun r = print({c.saved, townFile()});
    EXPECT_EQ(r.status, 2) << c.saved;
    EXPECT_EQ(r.out, "") << c.saved;
    EXPECT_EQ(r.err, c.err) << c.saved;
  }
}

TEST_F(SavedTown, IgnoredLinesOfTheCompanionAreSaidOnce) {
  platform_test::writeFile(
      folder / "Dataorte.zones",
      // Town 4 as it was before it was changed by hand.
      "damaged\n" +
          townZoneLine(4, record("NEW YORK", "-74.0000", "40.4251", "-5"), "America/New_York") +
          townZoneLine(1, portlandOregon, "America/Los_Angeles"));
  const SavedRun r = print({"--saved=new york", townFile()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "sunrise: 2 lines of " + (folder / "Dataorte") +
                       ".zones ignored (those towns keep their time zones): line 1 is damaged; "
                       "line 2 names town 4 as it no longer is.\n");
  // The town keeps its time zone.
  EXPECT_EQ(r.out, print({"--town=NEW YORK", "--longitude=-74.0023", "--latitude=40.4251",
                          "--time-zone=-5"})
                       .out);
}

}  // namespace
