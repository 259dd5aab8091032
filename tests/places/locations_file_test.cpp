// Reading the locations file: every city with its state, country and zone,
// the faults of a damaged file, and the file read from the disk or the
// reason it cannot be.
#include "places/locations_file.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/memory_files.h"
#include "tests/places/fixture_places.h"

namespace {

using places::ZoneSource;

struct CityCase {
  const char* name;
  const char* state;
  const char* country;
  double latitude;
  double longitude;
  const char* zone;
  ZoneSource source;
  std::size_t countryZones;  // listed because the zone may be another of them
};

// In the order of the file. Left out: the weather station, the city without
// coordinates, the one beyond the pole and Pune's second entry.
const CityCase fixtureCities[] = {
    {"Zürich", "", "Switzerland", 47.366667, 8.55, "Europe/Zurich", ZoneSource::country, 0},
    {"Reykjavík", "", "Iceland", 64.15, -21.95, "Atlantic/Reykjavik", ZoneSource::country, 0},
    {"Łódź", "", "Poland", 51.77, 19.46, "Europe/Warsaw", ZoneSource::country, 0},
    {"Pune", "Maharashtra", "India", 18.53, 73.85, "Asia/Kolkata", ZoneSource::country, 0},
    {"Denpasar", "", "Indonesia", -8.65, 115.216667, "Asia/Jakarta", ZoneSource::country, 3},
    {"Sydney", "New South Wales", "Australia", -33.883333, 151.216667, "Australia/Sydney",
     ZoneSource::state, 0},
    {"Adelaide", "South Australia", "Australia", -34.933333, 138.6, "Australia/Adelaide",
     ZoneSource::state, 0},
    {"Waitangi", "", "New Zealand", -43.95, -176.55, "Pacific/Chatham", ZoneSource::city, 0},
    {"Sydney", "Nova Scotia", "Canada", 46.15, -60.166667, "America/Halifax", ZoneSource::state, 0},
    {"St. John's", "Newfoundland and Labrador", "Canada", 47.56151, -52.712577, "America/St_Johns",
     ZoneSource::state, 0},
    {"Buenos Aires", "", "Argentina", -34.588889, -58.397222, "America/Argentina/Buenos_Aires",
     ZoneSource::country, 0},
};

TEST(LocationsFile, ReadsEveryCityWithItsInheritedZone) {
  const auto& all = fixturePlaces();
  ASSERT_EQ(all.size(), std::size(fixtureCities));
  for (std::size_t i = 0; i < all.size(); ++i) {
    const CityCase& c = fixtureCities[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(all[i].name, c.name);
    EXPECT_EQ(all[i].state, c.state);
    EXPECT_EQ(all[i].country, c.country);
    EXPECT_EQ(all[i].latitude, c.latitude);
    EXPECT_EQ(all[i].longitude, c.longitude);
    EXPECT_EQ(all[i].zone, c.zone);
    EXPECT_EQ(all[i].zoneSource, c.source);
    EXPECT_EQ(all[i].countryZones.size(), c.countryZones);
  }
}

struct DamagedCase {
  const char* what;
  std::string text;
  const char* fault;
};

// A city in states nested `depth` deep in one another.
std::string nestedStates(int depth) {
  std::string text = "<gweather><region><country><_name>X</_name><tz-hint>UTC</tz-hint>";
  for (int i = 0; i < depth; ++i) text += "<state>";
  text += "<city><_name>Y</_name><coordinates>1 2</coordinates></city>";
  for (int i = 0; i < depth; ++i) text += "</state>";
  return text + "</country></region></gweather>";
}

// A country holding one city, with `name` put in where the text says NAME.
std::string withName(const std::string& text, const std::string& name) {
  std::string xml = text;
  xml.replace(xml.find("NAME"), 4, name);
  return xml;
}

// Where a name can stand in the file, and what its fault then says.
struct NamePlace {
  const char* what;
  const char* text;
  const char* fault;  // for a name of 257 bytes
};
const NamePlace namePlaces[] = {
    {"city",
     "<gweather><region><country><_name>X</_name><tz-hint>UTC</tz-hint>"
     "<city><_name>NAME</_name><coordinates>1 2</coordinates></city></country></region></gweather>",
     "the name of a city in X is 257 bytes long, and no name may be longer than 256"},
    {"untranslated city",
     "<gweather><region><country><_name>X</_name><tz-hint>UTC</tz-hint>"
     "<city><name>NAME</name><coordinates>1 2</coordinates></city></country></region></gweather>",
     "the name of a city in X is 257 bytes long, and no name may be longer than 256"},
    {"state",
     "<gweather><region><country><_name>X</_name><tz-hint>UTC</tz-hint><state><_name>NAME</_name>"
     "<city><_name>Y</_name><coordinates>1 2</coordinates></city></state></country></region>"
     "</gweather>",
     "the name of a state in X is 257 bytes long, and no name may be longer than 256"},
    {"country",
     "<gweather><region><country><_name>NAME</_name><tz-hint>UTC</tz-hint>"
     "<city><_name>Y</_name><coordinates>1 2</coordinates></city></country></region></gweather>",
     "the name of a country is 257 bytes long, and no name may be longer than 256"},
    {"country code",
     "<gweather><region><country><_name>X</_name><iso-code>NAME</iso-code><tz-hint>UTC</tz-hint>"
     "<city><_name>Y</_name><coordinates>1 2</coordinates></city></country></region></gweather>",
     "the country code in X is 257 bytes long, and no name may be longer than 256"},
    {"zone of a city",
     "<gweather><region><country><_name>X</_name><city><_name>Y</_name><tz-hint>NAME</tz-hint>"
     "<coordinates>1 2</coordinates></city></country></region></gweather>",
     "the zone of Y in X is 257 bytes long, and no name may be longer than 256"},
    {"zone of a country",
     "<gweather><region><country><_name>X</_name><timezones><timezone id=\"UTC\"/>"
     "<timezone id=\"NAME\"/></timezones><tz-hint>UTC</tz-hint><city><_name>Y</_name>"
     "<coordinates>1 2</coordinates></city></country></region></gweather>",
     "the zone in X is 257 bytes long, and no name may be longer than 256"},
};

// A name far longer than any city's is damage: searched, it would take
// time and memory in proportion to its length.
TEST(LocationsFile, ANameLongerThanAnyIsDamage) {
  for (const NamePlace& n : namePlaces) {
    SCOPED_TRACE(n.what);
    const places::LocationsResult longest = places::parseLocations(withName(n.text, "UTC"));
    EXPECT_EQ(longest.fault, "");
    EXPECT_EQ(longest.places.size(), 1u);
    const std::string longName(256, 'n');
    const places::LocationsResult atLimit = places::parseLocations(withName(n.text, longName));
    EXPECT_EQ(atLimit.fault, "");
    EXPECT_EQ(atLimit.places.size(), 1u);
    const places::LocationsResult over =
        places::parseLocations(withName(n.text, std::string(257, 'n')));
    EXPECT_EQ(over.fault, n.fault);
    EXPECT_TRUE(over.places.empty());
  }
  const places::LocationsResult huge =
      places::parseLocations(withName(namePlaces[0].text, std::string(30'000'000, 'n')));
  EXPECT_EQ(huge.fault,
            "the name of a city in X is 30000000 bytes long, and no name may be longer than 256");
}

TEST(LocationsFile, NamesTheFaultOfADamagedFile) {
  const DamagedCase cases[] = {
      {"empty", "", "it is not well-formed XML (No document element found at byte 0)"},
      {"cut off", "<gweather><region><_name>Europe</_name>",
       "it is not well-formed XML (Start-end tags mismatch at byte 38)"},
      {"binary",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       "it is not well-formed XML (No document element found at byte 10)"},
      {"an overlong slash",
       "<gweather><region><country><_name>X</_name><tz-hint>UTC</tz-hint>"
       "<city><_name>A\xc0\xaf"
       "B</_name><coordinates>1 2</coordinates></city>"
       "</country></region></gweather>",
       "it is not UTF-8 text (the byte at 79 begins no character)"},
      {"another root", "<html><body/></html>",
       "it is not a locations database (its root element is <html>, not <gweather>)"},
      {"no city", "<gweather format=\"1.0\"></gweather>",
       "it holds no city with coordinates and a time zone"},
      {"bad coordinates",
       "<gweather><region><country><_name>X</_name><tz-hint>UTC</tz-hint>"
       "<city><_name>Y</_name><coordinates>north east</coordinates></city>"
       "</country></region></gweather>",
       "it holds no city with coordinates and a time zone"},
      {"states nested too deep", nestedStates(9),
       "its states lie more than 8 deep in one another in X"},
      // Read on, so many states would use up the stack.
      {"states nested a million deep", nestedStates(1'000'000),
       "its states lie more than 8 deep in one another in X"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const places::LocationsResult result = places::parseLocations(c.text);
    EXPECT_EQ(result.fault, c.fault);
    EXPECT_TRUE(result.places.empty());
  }
}

TEST(LocationsFile, ReadsTheCitiesOfStatesAsDeepAsAllowed) {
  const places::LocationsResult result = places::parseLocations(nestedStates(8));
  EXPECT_EQ(result.fault, "");
  ASSERT_EQ(result.places.size(), 1u);
  EXPECT_EQ(result.places[0].name, "Y");
}

TEST(LocationsFile, EveryCutOfTheFileIsReadOrRefusedWithoutACrash) {
  const std::string text = fixture::readFile(fixture::fixturePath("places/locations.xml"));
  for (std::size_t length = 0; length < text.size(); length += 7) {
    const places::LocationsResult result = places::parseLocations(text.substr(0, length));
    EXPECT_NE(result.fault.empty(), result.places.empty()) << "cut at " << length;
  }
}

TEST(LocationsFile, ACityTheFileHoldsTwiceIsReadOnce) {
  const places::LocationsResult result = places::parseLocations(
      "<gweather><region><country><_name>Netherlands</_name><tz-hint>Europe/Amsterdam</tz-hint>"
      "<city><_name>Zwolle</_name><coordinates>52.51 6.09</coordinates></city>"
      "<city><_name>Zwolle</_name><coordinates>52.5125 6.09444</coordinates></city>"
      "<city><_name>Zwolle</_name><coordinates>51.51 6.09</coordinates></city>"
      "<city><_name>Zwolle</_name><coordinates>52.51 6.09</coordinates>"
      "<tz-hint>Europe/Berlin</tz-hint></city>"
      "</country></region></gweather>");
  ASSERT_EQ(result.places.size(), 3u);  // the second, 300 m from the first, is left out
  EXPECT_EQ(result.places[0].latitude, 52.51);
  EXPECT_EQ(result.places[1].latitude, 51.51);  // 111 km away: another town
  EXPECT_EQ(result.places[2].zone, "Europe/Berlin");
}

// Repeats are found among the cities nearby only, however the coordinates
// fall: on both sides of a whole tenth of a degree, of the equator and of
// the date line.
TEST(LocationsFile, RepeatsAreFoundOnBothSidesOfEveryLine) {
  struct Case {
    const char* first;
    const char* second;
    bool repeat;
  };
  const Case cases[] = {
      {"52.08 6.09", "52.12 6.09", true},    {"52.099 6.09", "52.101 6.091", true},
      {"52.08 6.09", "52.19 6.09", false},   {"-0.01 6.09", "0.02 6.09", true},
      {"0.03 -0.04", "-0.01 0.005", true},   {"10 179.99", "10 -179.99", false},
      {"-89.99 0", "-89.97 0.03", true},     {"52.08 6.09", "52.08 6.2", false},
      {"52.08 6.099", "52.08 6.1001", true}, {"52.08 6.09", "52.14 6.09", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    const places::LocationsResult result = places::parseLocations(
        std::string("<gweather><region><country><_name>X</_name><tz-hint>UTC</tz-hint>"
                    "<city><_name>Y</_name><coordinates>") +
        c.first + "</coordinates></city><city><_name>Y</_name><coordinates>" + c.second +
        "</coordinates></city></country></region></gweather>");
    ASSERT_EQ(result.fault, "");
    EXPECT_EQ(result.places.size(), c.repeat ? 1u : 2u);
  }
}

// The zones of a country are held once for all its cities.
TEST(LocationsFile, ACountrysZonesAreHeldOnce) {
  const places::LocationsResult result = places::parseLocations(
      "<gweather><region><country><_name>X</_name><timezones><timezone id=\"Asia/Jakarta\"/>"
      "<timezone id=\"Asia/Makassar\"/></timezones><tz-hint>Asia/Jakarta</tz-hint>"
      "<city><_name>Y</_name><coordinates>1 2</coordinates></city>"
      "<state><_name>S</_name><city><_name>Z</_name><coordinates>3 4</coordinates></city></state>"
      "</country></region></gweather>");
  ASSERT_EQ(result.places.size(), 2u);
  EXPECT_EQ(result.places[0].countryZones.names(),
            (std::vector<std::string>{"Asia/Jakarta", "Asia/Makassar"}));
  EXPECT_EQ(&result.places[0].countryZones.names(), &result.places[1].countryZones.names());
}

TEST(LocationsFile, ControlCharactersOfTheFileNeverReachTheNames) {
  const places::LocationsResult result = places::parseLocations(
      "<gweather><region><country><_name>Land&#x1b;[2J</_name><tz-hint>UTC</tz-hint>"
      "<city><_name>Bad&#x9b;Town&#x202e;</_name><coordinates>1 2</coordinates></city>"
      "</country></region></gweather>");
  ASSERT_EQ(result.places.size(), 1u);
  EXPECT_EQ(result.places[0].name, "Bad?Town?");
  EXPECT_EQ(result.places[0].country, "Land?[2J");
}

// The database from its file: the one file asked for is read, once, and
// every way it cannot be had gives the whole message, names made safe.
TEST(LocationsFile, ALoadReadsTheOneFileAskedForOrSaysWhyItCannot) {
  const std::string installed(places::defaultLocationsPath);
  const std::string text = fixture::readFile(fixture::fixturePath("places/locations.xml"));
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;  // the data files there are
    std::optional<std::string> path;
    bool noFiles;
    std::size_t cities;
    std::string fault;
    std::vector<std::string> touched;
  };
  const Case cases[] = {
      {"the installed one",
       {{installed, text}},
       std::nullopt,
       false,
       fixturePlaces().size(),
       "",
       {"read " + installed}},
      {"another one",
       {{"my.xml", text}, {installed, "x"}},
       "my.xml",
       false,
       fixturePlaces().size(),
       "",
       {"read my.xml"}},
      {"the installed one missing",
       {},
       std::nullopt,
       false,
       0,
       "the world locations database /usr/share/libgweather-4/Locations.xml is not "
       "installed.\nInstall the Debian package libgweather-4-common (sudo apt-get install "
       "libgweather-4-common), or name another file with --locations=PATH.",
       {"missing " + installed}},
      {"another one missing",
       {{installed, text}},
       "/no/such.xml",
       false,
       0,
       "the locations database cannot be read: /no/such.xml: No such file or directory",
       {"missing /no/such.xml"}},
      {"no files here",
       {},
       "my.xml",
       true,
       0,
       "the locations database cannot be read: my.xml: no files can be read here",
       {}},
      {"not a database, its name with control characters",
       {{"\x1b[2J.xml", "<html></html>"}},
       "\x1b[2J.xml",
       false,
       0,
       "the locations database ?[2J.xml is damaged or is not one: it is not a locations "
       "database (its root element is <html>, not <gweather>).",
       {"read \x1b[2J.xml"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::MemoryFiles files;
    files.files = c.files;
    const places::LocationsResult r = places::loadLocations(c.noFiles ? nullptr : &files, c.path);
    EXPECT_EQ(r.fault, c.fault);
    EXPECT_EQ(r.places.size(), c.cities);
    if (c.cities != 0) {
      EXPECT_EQ(r.places.front().name, fixturePlaces().front().name);
    }
    EXPECT_EQ(files.touched, c.touched);
  }
}

}  // namespace
