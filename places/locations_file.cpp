// Reading the cities of the locations database with pugixml.
#include "places/locations_file.h"

#include <charconv>
#include <cmath>
#include <map>
#include <pugixml.hpp>
#include <tuple>

#include "places/letters.h"

namespace places {

namespace {

// The untranslated name: <_name> (marked for translation) or <name>.
std::string nameOf(const pugi::xml_node& node) {
  pugi::xml_node n = node.child("_name");
  if (!n) n = node.child("name");
  return safeText(n.text().get());
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

bool readNumber(std::string_view& text, double& value) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  text.remove_prefix(first);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || !std::isfinite(value)) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

// "lat lon" in decimal degrees; anything else, or values out of range, fail.
bool readCoordinates(std::string_view text, double& latitude, double& longitude) {
  if (!readNumber(text, latitude) || !readNumber(text, longitude)) return false;
  if (!trimmed(text).empty()) return false;
  return std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180;
}

struct Level {
  std::string country;
  std::string countryCode;
  std::vector<std::string> countryZones;
  std::string countryHint;
  std::string state;
  std::string stateHint;
};

void readCity(const pugi::xml_node& city, const Level& level, std::vector<Place>& out) {
  Place p;
  p.name = nameOf(city);
  if (p.name.empty()) return;
  if (!readCoordinates(city.child_value("coordinates"), p.latitude, p.longitude)) return;
  p.state = level.state;
  p.country = level.country;
  p.countryCode = level.countryCode;
  const std::string own = trimmed(city.child_value("tz-hint"));
  if (!own.empty()) {
    p.zone = own;
    p.zoneSource = ZoneSource::city;
  } else if (!level.stateHint.empty()) {
    p.zone = level.stateHint;
    p.zoneSource = ZoneSource::state;
  } else if (!level.countryHint.empty()) {
    p.zone = level.countryHint;
    p.zoneSource = ZoneSource::country;
    if (level.countryZones.size() > 1) p.countryZones = level.countryZones;
  } else {
    return;
  }
  p.zone = safeText(p.zone);
  out.push_back(std::move(p));
}

// States lie in a country, and no deeper than one in another in the
// database; a file that nests them deeper than this is damaged, and reading
// it on would only use up the stack.
constexpr int deepestState = 8;

// Reads the cities of `parent` and of its states; false when the states
// nest too deep.
bool readCities(const pugi::xml_node& parent, const Level& level, int depth,
                std::vector<Place>& out) {
  for (pugi::xml_node child : parent.children()) {
    const std::string_view tag = child.name();
    if (tag == "city") {
      readCity(child, level, out);
    } else if (tag == "state") {
      if (depth == deepestState) return false;
      Level inner = level;
      inner.state = nameOf(child);
      inner.stateHint = trimmed(child.child_value("tz-hint"));
      if (!readCities(child, inner, depth + 1, out)) return false;
    }
  }
  return true;
}

// The file holds a few cities twice, a few hundred metres apart (Zwolle,
// Évreux): the same name, state, country and zone within this many degrees
// is one city, or no name could ever choose it.
constexpr double sameCityDegrees = 0.05;

bool sameCity(const Place& a, const Place& b) {
  return a.zone == b.zone && std::fabs(a.latitude - b.latitude) <= sameCityDegrees &&
         std::fabs(a.longitude - b.longitude) <= sameCityDegrees;
}

// The cities without the second entry of one city; the first one stays.
std::vector<Place> withoutRepeats(std::vector<Place> all) {
  std::map<std::tuple<std::string, std::string, std::string>, std::vector<std::size_t>> byName;
  std::vector<Place> kept;
  for (Place& p : all) {
    std::vector<std::size_t>& same = byName[{p.name, p.state, p.country}];
    bool repeat = false;
    for (std::size_t i : same) repeat = repeat || sameCity(kept[i], p);
    if (repeat) continue;
    same.push_back(kept.size());
    kept.push_back(std::move(p));
  }
  return kept;
}

}  // namespace

LocationsResult parseLocations(std::string_view xml) {
  LocationsResult result;
  pugi::xml_document document;
  // No entity or DOCTYPE is fetched: pugixml reads the text it is given and
  // nothing else.
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    result.fault = "it is not well-formed XML (" + std::string(parsed.description()) + " at byte " +
                   std::to_string(parsed.offset) + ")";
    return result;
  }
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "gweather") {
    result.fault = "it is not a locations database (its root element is <" + safeText(root.name()) +
                   ">, not <gweather>)";
    return result;
  }
  for (pugi::xml_node region : root.children("region")) {
    for (pugi::xml_node country : region.children("country")) {
      Level level;
      level.country = nameOf(country);
      level.countryCode = safeText(trimmed(country.child_value("iso-code")));
      level.countryHint = trimmed(country.child_value("tz-hint"));
      for (pugi::xml_node zone : country.child("timezones").children("timezone"))
        level.countryZones.push_back(safeText(zone.attribute("id").value()));
      // A country of one zone need not name it again as its hint.
      if (level.countryHint.empty() && level.countryZones.size() == 1)
        level.countryHint = level.countryZones.front();
      if (!readCities(country, level, 0, result.places)) {
        result.places.clear();
        result.fault = "its states lie more than " + std::to_string(deepestState) +
                       " deep in one another in " + level.country;
        return result;
      }
    }
  }
  result.places = withoutRepeats(std::move(result.places));
  if (result.places.empty()) result.fault = "it holds no city with coordinates and a time zone";
  return result;
}

}  // namespace places
