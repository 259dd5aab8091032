// The reference cases of the output tests, read from the fixture files.
#include "tests/support/fixture_case.h"

#include <string>

#include "solar/rise_set.h"

namespace fixture {

namespace {

// Supplies the output tests with recorded cases, each found by an id that names its fixture files.
// A case can be loaded as a finished calculation, with the state filled from stored results
// instead of being computed, or as the typed texts from which a year request is built. The
// recorded printer output is read separately, and its ordering lines can be exchanged for the
// present ones before comparison.
const std::string orderingHeading =
    "   For diskette and accompanying german book send orders to:\r\n";

}  // namespace

Case loadCase(std::string_view id) {
  Case c;
  c.id = id;
  c.json = readJson(fixturePath(std::string(id) + ".json"));
  const Json& d = c.json["derived"];
  ProgramState& s = c.state;
  // The cast drops any fraction, and the number must fit into 16 bits.
  auto int16 = [&](std::string_view key) { return static_cast<std::int16_t>(d[key].number); };
  s.year = int16("year");
  s.calcYear = s.year;
  s.sunAltitude = d["sunAltitude"].number;
  s.summertimeMode = int16("summertimeMode");
  s.summertimeStartMonth = int16("summertimeStartMonth");
  s.summertimeEndMonth = int16("summertimeEndMonth");
  s.townName = d["townName"].text;
  s.calcTownName = s.townName;
  s.longitudeText = d["longitudeText"].text;
  s.latitudeText = d["latitudeText"].text;
  s.timeZoneText = d["timeZoneText"].text;
  s.longitudeTyped = d["longitudeTyped"].number;
  s.latitudeTyped = d["latitudeTyped"].number;
  s.calcLongitude = d["calcLongitude"].number;
  s.calcLatitude = d["calcLatitude"].number;
  s.calcTimeZone = d["calcTimeZone"].number;
  // The fixture stores each converted value once; the decimal fields take the same values as the
  // working fields, as they do after loadWorkingFields.
  s.timeZoneValue = s.calcTimeZone;
  s.longitudeDecimal = s.calcLongitude;
  s.latitudeDecimal = s.calcLatitude;
  s.leapYear = int16("leapYear");
  s.summertimeStartDay = int16("summertimeStartDay");
  s.summertimeEndDay = int16("summertimeEndDay");
  s.summertimeFirstDayNumber = int16("summertimeFirstDayNumber");
  s.summertimeLastDayNumber = int16("summertimeLastDayNumber");
  // Marks the state as calculated, as computeYear does, though no day loop has run here.
  s.calcState = calculatedMarker;
  for (const auto& [key, entry] : c.json["entries"].members) {
    // The key is month times 100 plus day, so 1231 is 31 December; a key that does not start with
    // a number makes stoi throw.
    const int k = std::stoi(key);
    if (entry.kind == Json::Text) {
      s.dayTable.set(k, entry.text);
    } else {
      // An entry without text is a day without rise and set, and its kind stands under the same
      // key in "undefined". Every kind but "never-sinks-below" counts as the sun staying below.
      const bool above = c.json["undefined"][key]["kind"].text == "never-sinks-below";
      s.dayTable.set(k, above ? sunAboveAllDayEntry : sunBelowAllDayEntry);
    }
  }
  return c;
}

TypedPlace typedPlace(std::string_view id) {
  const Json json = readJson(fixturePath(std::string(id) + ".json"));
  const Json& in = json["inputs"];
  // The values are matched to the fields by position and are all texts, so a changed order in
  // TypedPlace could still compile and mix them up.
  return {in["year"].text, in["town"].text, in["lon"].text,   in["lat"].text,
          in["tz"].text,   in["alt"].text,  in["summer"].text};
}

YearRequest typedRequest(std::string_view id, int driver) {
  const TypedPlace typed = typedPlace(id);
  YearRequest request;
  request.year = typed.year;
  request.altitude = typed.altitude;
  request.town = typed.town;
  request.longitude = typed.longitude;
  request.latitude = typed.latitude;
  request.timeZone = typed.timeZone;
  // Any text but "yes" means no; a test that wants individual months sets them on the returned
  // request.
  request.summertime = typed.summertime == "yes" ? SummertimeChoice::yes : SummertimeChoice::no;
  request.driver = static_cast<std::int16_t>(driver);
  return request;
}

std::string printStream(std::string_view id, int driver) {
  return readFile(fixturePath(std::string(id) + ".d" + std::to_string(driver) + ".prn"));
}

std::string withOrderingLines(std::string stream) {
  const std::string ours =
      "   This program is free software (MIT licence); its source code comes with it.\r\n"
      "   See the file README.md beside the source for how to build and use it.\r\n";
  const std::size_t at = stream.find(orderingHeading);
  if (at == std::string::npos) return stream;
  const std::size_t begin = at + orderingHeading.size();
  std::size_t end = stream.find("\r\n", begin);
  // The search resumes after the first line end to find the second. The check matters because npos
  // + 2 wraps round to 1, which would restart the search near the beginning of the stream.
  if (end != std::string::npos) end = stream.find("\r\n", end + 2);
  if (end == std::string::npos) return stream;
  // Replaces the two lines after the heading, including the second line end, since the new text
  // brings its own.
  return stream.replace(begin, end + 2 - begin, ours);
}

}  // namespace fixture
