// "sunrise places": the list of cities containing a text, the save into the
// town file, and the errors, on the small locations file of the tests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <sstream>

#include "app/seek.h"
#include "cli/command_line.h"
#include "platform/headless/headless_platform.h"
#include "platform/posix/posix_storage.h"
#include "solar/program_state.h"
#include "solar/year_computation.h"
#include "tests/cli/cli_run.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/fixture_json.h"
#include "towns/town_file.h"
#include "towns/town_zones.h"

namespace {

const std::string fixtureFile = fixture::fixturePath("places/locations.xml");
const std::string systemFile = "/usr/share/libgweather-4/Locations.xml";

// Data files by path; any other path is missing.
using DataFiles = std::shared_ptr<const std::map<std::string, std::string>>;
DataFiles filesReader(std::map<std::string, std::string> files) {
  return std::make_shared<const std::map<std::string, std::string>>(std::move(files));
}

using CliRun = clitest::CliRun;

CliRun runPlaces(std::vector<std::string> args, platform::Storage* storage = nullptr,
                 DataFiles files = filesReader({{systemFile, fixture::readFile(fixtureFile)}})) {
  args.insert(args.begin(), "places");
  args.push_back("--year=2026");
  clitest::CliSetup setup;
  setup.dataFiles = *files;
  setup.storage = storage;
  setup.formats = false;
  return clitest::runSunrise(args, setup);
}

TEST(PlacesCommand, ListsTheCitiesContainingTheText) {
  const CliRun r = runPlaces({"SYD"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "city    state            country    longitude             latitude              "
            "zone              hours\n"
            "Sydney  New South Wales  Australia  151.1300  151.216667  -33.5300  -33.883333  "
            "Australia/Sydney  10\n"
            "Sydney  Nova Scotia      Canada     -60.1000  -60.166667  46.0900  46.15        "
            "America/Halifax   -4\n");
}

TEST(PlacesCommand, MarksAZoneThatIsOnlyTheCountrysOfSeveral) {
  const CliRun r = runPlaces({"denpasar"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(
      r.out,
      "city      state  country    longitude             latitude        zone           hours\n"
      "Denpasar         Indonesia  115.1300  115.216667  -8.3900  -8.65  Asia/Jakarta?  7\n"
      "\n"
      "? the city has no zone of its own, and its country has several: check the\n"
      "  zone, and give --zone or --time-zone if it is another.\n");
}

TEST(PlacesCommand, RefusesClearly) {
  const std::string fixtureText = fixture::readFile(fixtureFile);
  // Towns of one name in one country, two of them in one state.
  const std::string alike =
      "<gweather><region><country><_name>United States</_name><iso-code>US</iso-code>"
      "<state><_name>Maine</_name><tz-hint>America/New_York</tz-hint>"
      "<city><_name>Portland</_name><coordinates>43.66 -70.25</coordinates></city></state>"
      "<state><_name>Oregon</_name><tz-hint>America/Los_Angeles</tz-hint>"
      "<city><_name>Portland</_name><coordinates>45.52 -122.68</coordinates></city>"
      "<city><_name>Portland</_name><coordinates>42.20 -120.10</coordinates></city></state>"
      "</country></region></gweather>";
  const struct {
    const char* what;
    std::vector<std::string> args;
    DataFiles reader;
    int status;
    std::string err;
  } cases[] = {
      {"no match, near names",
       {"Zuerich"},
       nullptr,
       2,
       "sunrise: no city has 'Zuerich' in its name.\nNear names: Zürich.\n"},
      {"a typo, near names",
       {"Zurik"},
       nullptr,
       2,
       "sunrise: no city has 'Zurik' in its name.\nNear names: Zürich.\n"},
      {"no match at all",
       {"Qwertyuiop"},
       nullptr,
       2,
       "sunrise: no city has 'Qwertyuiop' in its name.\n"},
      {"signs alone",
       {"."},
       nullptr,
       2,
       "sunrise: '.' names no city: a city's name has a letter or a digit.\n"},
      {"signs and spaces",
       {" ' "},
       nullptr,
       2,
       "sunrise: ' ' ' names no city: a city's name has a letter or a digit.\n"},
      {"control characters",
       {"\x1b[2Jx"},
       nullptr,
       2,
       "sunrise: no city has '?[2Jx' in its name.\n"},
      {"no database installed",
       {"Pune"},
       filesReader({}),
       2,
       "sunrise: the world locations database /usr/share/libgweather-4/Locations.xml is not "
       "installed.\nInstall the Debian package libgweather-4-common (sudo apt-get install "
       "libgweather-4-common), or name another file with --locations=PATH.\n"},
      {"another file missing",
       {"--locations=/no/such.xml", "Pune"},
       filesReader({}),
       2,
       "sunrise: the locations database cannot be read: /no/such.xml: No such file or "
       "directory\n"},
      {"damaged database",
       {"--locations", "cut.xml", "Pune"},
       filesReader({{"cut.xml", fixtureText.substr(0, 2000)}}),
       2,
       "sunrise: the locations database cut.xml is damaged or is not one: it is not well-formed "
       "XML (Error parsing element attribute at byte 2001).\n"},
      {"not a database",
       {"--locations=page.html", "Pune"},
       filesReader({{"page.html", "<html></html>"}}),
       2,
       "sunrise: the locations database page.html is damaged or is not one: it is not a "
       "locations database (its root element is <html>, not <gweather>).\n"},
      {"several to save",
       {"--save=Sydney"},
       nullptr,
       2,
       "sunrise: 'Sydney' names 2 cities; add the state or the country after a comma, as in "
       "'Sydney, Australia':\n  Sydney, New South Wales, Australia\n  Sydney, Nova Scotia, "
       "Canada\n"},
      {"several in one country",
       {"--locations=us.xml", "--save=Portland"},
       filesReader({{"us.xml", alike}}),
       2,
       "sunrise: 'Portland' names 3 cities; add the state or the country after a comma, as in "
       "'Portland, Maine':\n  Portland, Maine, United States\n  Portland, Oregon, United "
       "States\n  Portland, Oregon, United States\n"},
      {"several in one state",
       {"--locations=us.xml", "--save=Portland, Oregon"},
       filesReader({{"us.xml", alike}}),
       2,
       "sunrise: 'Portland, Oregon' names 2 cities; no state or country after a comma tells "
       "them apart:\n  Portland, Oregon, United States\n  Portland, Oregon, United States\n"},
      {"nothing to save",
       {"--save", "Atlantis"},
       nullptr,
       2,
       "sunrise: no city is called 'Atlantis' or has it in its name.\n"},
      {"town file without a save",
       {"--town-file=towns", "Pune"},
       nullptr,
       2,
       "sunrise: --town-file goes with --save\nTry 'sunrise places --help' for the options.\n"},
      {"no text",
       {},
       nullptr,
       2,
       "sunrise: places needs one TEXT to look for\nTry 'sunrise places --help' for the "
       "options.\n"},
      {"two texts",
       {"New", "York"},
       nullptr,
       2,
       "sunrise: places needs one TEXT to look for\nTry 'sunrise places --help' for the "
       "options.\n"},
      {"bad year",
       {"Pune", "--year=MMXX"},
       nullptr,
       2,
       "sunrise: --year must be a year from 1 to 9999, not 'MMXX'\nTry 'sunrise places --help' for "
       "the options.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun r = c.reader ? runPlaces(c.args, nullptr, c.reader) : runPlaces(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(PlacesCommand, SavesTheCitySoThatSeekFindsIt) {
  platform::HeadlessPlatform h;
  h.files["Dataorte"] = std::string(46, 'x');  // one town saved before
  const CliRun r = runPlaces({"--save", "zurich"}, &h);
  EXPECT_EQ(r.status, 0);
  // The report of the save is a message: on standard error.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "Saved Zürich, Switzerland to the town file Dataorte:\n"
            "  town ZÜRICH  longitude 8.3300  latitude 47.2200  time zone 1 (the standard offset "
            "of Europe/Zurich)  zone Europe/Zurich\n"
            "SEEK puts the zone into the window's time-zone box, and --saved of print, export\n"
            "and chart takes it: the zone's own summertime applies.\n");
  EXPECT_EQ(runPlaces({"--save=Łódź"}, &h).status, 0);
  EXPECT_EQ(runPlaces({"--save=St. John"}, &h).status, 0);
  EXPECT_EQ(runPlaces({"--save=Sydney, Australia"}, &h).status, 0);
  EXPECT_EQ(h.files["Dataorte"], std::string(46, 'x') +
                                     "Z\x9aRICH               8.3300    47.2200   1    "
                                     "L\xe0"
                                     "DZ                 19.2736   51.4612   1    "
                                     "ST. JOHN'S           -52.4245  47.3341   -3.5 "
                                     "SYDNEY               151.1300  -33.5300  10   ");

  // The window's SEEK finds the saved town by its name typed in small letters.
  platform::Platform p = h.platform();
  h.inputAnswers.push_back(std::string("z\x81rich"));
  h.lines.push_back("");
  ProgramState state;
  EXPECT_EQ(seekTown(state, p, false), 2);
  EXPECT_EQ(state.townName.str(), "Z\x9aRICH               ");
  convertCoordinates(state);
  EXPECT_NEAR(state.longitudeDecimal, 8.55, 0.5 / 3600);
  EXPECT_NEAR(state.latitudeDecimal, 47.366667, 0.5 / 3600);
}

TEST(PlacesCommand, SavesIntoTheTownFileNamed) {
  platform::HeadlessPlatform h;
  const CliRun r = runPlaces({"--save=buenos", "--town-file=trip/towns"}, &h);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "Saved Buenos Aires, Argentina to the town file trip/towns:");
  EXPECT_EQ(h.files["trip/towns"], "BUENOS AIRES         -58.2350  -34.3520  -3   ");
  EXPECT_EQ(h.files.count("Dataorte"), 0u);
}

TEST(PlacesCommand, SavesNothingIntoAFullOrUnwritableTownFile) {
  const std::string full(46 * 3000, 'x');
  platform::HeadlessPlatform h;
  h.files["Dataorte"] = full;
  CliRun r = runPlaces({"--save=Pune"}, &h);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "sunrise: Pune, Maharashtra, India was not saved: the town file Dataorte already holds "
            "3000 towns.\n");
  EXPECT_EQ(h.files["Dataorte"], full);

  h.files["Dataorte"] = "";
  h.storageRoom = 0;
  r = runPlaces({"--save=Pune"}, &h);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "sunrise: the town file Dataorte could not be written: no room left on the disk\n");
  EXPECT_EQ(h.files["Dataorte"], "");
}

// A file that does not read whole as a town file is not written into: a text
// of notes, a piece of a record, control bytes, more than 3000 towns.
TEST(PlacesCommand, SavesNothingIntoAFileThatIsNoTownFile) {
  const std::string town = "BERN                 7.2640    46.5650   1    ";
  struct Case {
    std::string what;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"notes", "Buy milk.\nCall Anna on Monday.\n",
       "the town file Dataorte is damaged: 31 bytes are no whole number of 46-byte records"},
      {"a record and 2 bytes", town + "x\n",
       "the town file Dataorte is damaged: 48 bytes are no whole number of 46-byte records"},
      {"a text of whole records", std::string(45, 'x') + "\n" + town,
       "the town file Dataorte is damaged: town 1 holds control bytes"},
      {"3001 towns",
       [&] {
         std::string many;
         for (int i = 0; i < 3001; ++i) many += town;
         return many;
       }(),
       "the town file Dataorte is damaged: it holds 3001 towns, more than 3000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessPlatform h;
    h.files["Dataorte"] = c.bytes;
    const CliRun r = runPlaces({"--save=Pune"}, &h);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "sunrise: Pune, Maharashtra, India was not saved: " + c.reason + "\n");
    EXPECT_EQ(h.files["Dataorte"], c.bytes);
  }
}

std::string townRecord(std::string name, std::string lon, std::string lat, std::string tz) {
  name.resize(21, ' ');
  lon.resize(10, ' ');
  lat.resize(10, ' ');
  tz.resize(5, ' ');
  return name + lon + lat + tz;
}

const std::string savedPune = townRecord("PUNE", "73.5100", "18.3148", "5.5");

TEST(PlacesCommand, SavesTheZoneBesideTheTownFile) {
  platform::HeadlessPlatform h;
  ASSERT_EQ(runPlaces({"--save=Pune"}, &h).status, 0);
  ASSERT_EQ(runPlaces({"--save=Sydney, Australia"}, &h).status, 0);
  const std::string sydney = townRecord("SYDNEY", "151.1300", "-33.5300", "10");
  EXPECT_EQ(h.files["Dataorte"], savedPune + sydney);
  EXPECT_EQ(h.files["Dataorte.zones"], townZoneLine(1, savedPune, "Asia/Kolkata") +
                                           townZoneLine(2, sydney, "Australia/Sydney"));
  // SEEK brings the town back with its zone.
  platform::Platform p = h.platform();
  h.inputAnswers.push_back(std::string("pune"));
  h.lines.push_back("");
  ProgramState state;
  EXPECT_EQ(seekTown(state, p, false), 1);
  EXPECT_EQ(state.zoneName, "Asia/Kolkata");
}

TEST(PlacesCommand, RefusesANameTheFileHoldsAndSavesUnderAnother) {
  platform::HeadlessPlatform h;
  ASSERT_EQ(runPlaces({"--save=Pune"}, &h).status, 0);
  const std::map<std::string, std::string, std::less<>> before = h.files;
  CliRun r = runPlaces({"--save=Pune"}, &h);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "sunrise: Pune, Maharashtra, India was not saved: the town file Dataorte holds PUNE "
            "already (town #1); --as=NAME saves it under another name.\n");
  EXPECT_EQ(h.files, before);

  r = runPlaces({"--save=Pune", "--as=Pune West"}, &h);
  EXPECT_EQ(r.status, 0) << r.err;
  // The save is reported on standard error.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.substr(0, r.err.find('\n', r.err.find('\n') + 1)),
            "Saved Pune, Maharashtra, India to the town file Dataorte:\n"
            "  town PUNE WEST  longitude 73.5100  latitude 18.3148  time zone 5.5 (the standard "
            "offset of Asia/Kolkata)  zone Asia/Kolkata");
  const std::string west = townRecord("PUNE WEST", "73.5100", "18.3148", "5.5");
  EXPECT_EQ(h.files["Dataorte"], savedPune + west);
  EXPECT_EQ(h.files["Dataorte.zones"],
            townZoneLine(1, savedPune, "Asia/Kolkata") + townZoneLine(2, west, "Asia/Kolkata"));

  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string hint = "\nTry 'sunrise places --help' for the options.\n";
  const Case cases[] = {
      {{"pune", "--as=X"}, "sunrise: --as goes with --save" + hint},
      {{"--save=Pune", "--as=A NAME OF MORE THAN 21 LETTERS"},
       "sunrise: --as takes at most 21 characters, not 'A NAME OF MORE THAN 21 LETTERS'" + hint},
      // A name of blanks alone would save a town no later use takes.
      {{"--save=Pune", "--as=   "}, "sunrise: --as needs a name, not blanks alone" + hint},
      {{"--save=Pune", "--as= \t "}, "sunrise: --as needs a name, not blanks alone" + hint},
      {{"--save=Pune", "--as=pune west"},
       "sunrise: Pune, Maharashtra, India was not saved: the town file Dataorte holds PUNE WEST "
       "already (town #2); --as=NAME saves it under another name.\n"},
  };
  const auto saved = h.files;
  for (const Case& c : cases) {
    r = runPlaces(c.args, &h);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(h.files, saved);
  }
}

TEST(PlacesCommand, SavesNothingWhileAnotherCopyHoldsTheTownFile) {
  platform_test::TempFolder folder;
  const std::string path = folder / "Dataorte";
  platform_test::writeFile(path, savedPune);
  platform_test::writeFile(path + ".zones", townZoneLine(1, savedPune, "Asia/Kolkata"));
  const int other = open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);
  platform::PosixStorage storage;
  const CliRun r = runPlaces({"--save=Sydney, Australia", "--town-file=" + path}, &storage);
  close(other);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "sunrise: the town file " + path + " could not be written: The file \"" + path +
                       "\" is in use by another running copy of the program.\n");
  EXPECT_EQ(platform_test::fileBytes(path), savedPune);
  EXPECT_EQ(platform_test::fileBytes(path + ".zones"), townZoneLine(1, savedPune, "Asia/Kolkata"));
  // Once the other copy is done, both files get the town.
  const CliRun later = runPlaces({"--save=Sydney, Australia", "--town-file=" + path}, &storage);
  EXPECT_EQ(later.status, 0) << later.err;
  const std::string sydney = townRecord("SYDNEY", "151.1300", "-33.5300", "10");
  EXPECT_EQ(platform_test::fileBytes(path), savedPune + sydney);
  EXPECT_EQ(
      platform_test::fileBytes(path + ".zones"),
      townZoneLine(1, savedPune, "Asia/Kolkata") + townZoneLine(2, sydney, "Australia/Sydney"));
}

}  // namespace
