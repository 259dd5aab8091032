// Reading the cities of the locations database with pugixml.
#include "places/locations_file.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <unordered_map>

#include "places/letters.h"
#include "platform/model/utf8.h"

namespace places {

namespace {

// The longest name (of a city, a state, a country, a zone) the file may
// hold, in bytes: the database's longest is 46. A longer one is damage,
// and searching it for near names would only take time and memory.
constexpr std::size_t longestName = 256;

// The untranslated name: <_name> (marked for translation) or <name>.
std::string_view rawNameOf(const pugi::xml_node& node) {
  pugi::xml_node n = node.child("_name");
  if (!n) n = node.child("name");
  return n.text().get();
}

std::string_view trimmedView(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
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
  if (!trimmedView(text).empty()) return false;
  return std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180;
}

struct Level {
  std::string country;
  std::string countryCode;
  ZoneNames countryZones;
  std::string countryHint;
  std::string state;
  std::string stateHint;
};

// States lie in a country, and no deeper than one in another in the
// database; a file that nests them deeper than this is damaged, and reading
// it on would only use up the stack.
constexpr int deepestState = 8;

// Reads the cities of the file; the first fault ends the reading.
class Reader {
 public:
  explicit Reader(std::vector<Place>& out) : out_(out) {}
  const std::string& fault() const { return fault_; }

  // `text` made safe to show, or a fault when it is longer than any name.
  std::string bounded(std::string_view text, std::string_view what, const std::string& where) {
    if (text.size() <= longestName) return safeText(text);
    if (fault_.empty())
      fault_ = "the " + std::string(what) + (where.empty() ? "" : " in " + where) + " is " +
               std::to_string(text.size()) + " bytes long, and no name may be longer than " +
               std::to_string(longestName);
    return {};
  }

  void readCountry(const pugi::xml_node& country) {
    Level level;
    level.country = bounded(rawNameOf(country), "name of a country", "");
    const std::string& in = level.country;
    level.countryCode = bounded(trimmedView(country.child_value("iso-code")), "country code", in);
    level.countryHint = bounded(trimmedView(country.child_value("tz-hint")), "zone", in);
    auto zones = std::make_shared<std::vector<std::string>>();
    for (pugi::xml_node zone : country.child("timezones").children("timezone"))
      zones->push_back(bounded(zone.attribute("id").value(), "zone", in));
    if (!fault_.empty()) return;
    // A country of one zone need not name it again as its hint.
    if (level.countryHint.empty() && zones->size() == 1) level.countryHint = zones->front();
    if (zones->size() > 1) level.countryZones = ZoneNames(std::move(zones));
    if (!readCities(country, level, 0))
      if (fault_.empty())
        fault_ = "its states lie more than " + std::to_string(deepestState) +
                 " deep in one another in " + level.country;
  }

 private:
  void readCity(const pugi::xml_node& city, const Level& level) {
    Place p;
    p.name = bounded(rawNameOf(city), "name of a city", level.country);
    if (p.name.empty()) return;
    if (!readCoordinates(city.child_value("coordinates"), p.latitude, p.longitude)) return;
    p.state = level.state;
    p.country = level.country;
    p.countryCode = level.countryCode;
    const std::string own =
        bounded(trimmedView(city.child_value("tz-hint")), "zone of " + p.name, level.country);
    if (!own.empty()) {
      p.zone = own;
      p.zoneSource = ZoneSource::city;
    } else if (!level.stateHint.empty()) {
      p.zone = level.stateHint;
      p.zoneSource = ZoneSource::state;
    } else if (!level.countryHint.empty()) {
      p.zone = level.countryHint;
      p.zoneSource = ZoneSource::country;
      p.countryZones = level.countryZones;
    } else {
      return;
    }
    if (fault_.empty()) out_.push_back(std::move(p));
  }

  // Reads the cities of `parent` and of its states; false when the states
  // nest too deep or a name is too long.
  bool readCities(const pugi::xml_node& parent, const Level& level, int depth) {
    for (pugi::xml_node child : parent.children()) {
      const std::string_view tag = child.name();
      if (tag == "city") {
        readCity(child, level);
      } else if (tag == "state") {
        if (depth == deepestState) return false;
        Level inner = level;
        inner.state = bounded(rawNameOf(child), "name of a state", level.country);
        inner.stateHint = bounded(trimmedView(child.child_value("tz-hint")),
                                  "zone of the state " + inner.state, level.country);
        if (!readCities(child, inner, depth + 1)) return false;
      }
      if (!fault_.empty()) return false;
    }
    return true;
  }

  std::vector<Place>& out_;
  std::string fault_;
};

// The file holds a few cities twice, a few hundred metres apart (Zwolle,
// Évreux): the same name, state, country and zone within this many degrees
// is one city, or no name could ever choose it.
constexpr double sameCityDegrees = 0.05;

bool sameCity(const Place& a, const Place& b) {
  return a.zone == b.zone && std::fabs(a.latitude - b.latitude) <= sameCityDegrees &&
         std::fabs(a.longitude - b.longitude) <= sameCityDegrees;
}

// The cities are sorted into squares of twice that size, per name, state,
// country and zone: a repeat of a city lies in its square or in one of the
// eight around it, so each city is compared with the few kept cities
// there, not with every city of its name.
constexpr double squareDegrees = 2 * sameCityDegrees;

long squareOf(double degrees) { return std::lround(std::floor(degrees / squareDegrees)); }

bool sameNames(const Place& a, const Place& b) {
  return a.name == b.name && a.state == b.state && a.country == b.country && a.zone == b.zone;
}

// One number for the names of a city and one of its squares: cities of
// other names may share it, so those found under it are compared in full.
std::size_t squareHash(std::size_t names, long row, long column) {
  std::size_t h = names;
  for (const long part : {row, column})
    h ^= std::hash<long>{}(part) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  return h;
}

std::size_t namesHash(const Place& p) {
  std::size_t h = 0;
  for (const std::string* part : {&p.name, &p.state, &p.country, &p.zone})
    h ^= std::hash<std::string>{}(*part) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2);
  return h;
}

// The cities without the second entry of one city; the first one stays.
// The kept cities are moved to the front of the list, which then ends
// after them.
void removeRepeats(std::vector<Place>& all) {
  std::unordered_multimap<std::size_t, std::size_t> bySquare;
  bySquare.reserve(all.size());
  std::size_t kept = 0;
  for (Place& p : all) {
    const long row = squareOf(p.latitude);
    const long column = squareOf(p.longitude);
    const std::size_t names = namesHash(p);
    bool repeat = false;
    for (long r = row - 1; r <= row + 1 && !repeat; ++r) {
      for (long c = column - 1; c <= column + 1 && !repeat; ++c) {
        const auto [first, last] = bySquare.equal_range(squareHash(names, r, c));
        for (auto it = first; it != last && !repeat; ++it) {
          const Place& k = all[it->second];
          repeat = sameNames(k, p) && sameCity(k, p);
        }
      }
    }
    if (repeat) continue;
    bySquare.emplace(squareHash(names, row, column), kept);
    if (&all[kept] != &p) all[kept] = std::move(p);
    ++kept;
  }
  all.erase(all.begin() + static_cast<std::ptrdiff_t>(kept), all.end());
}

// Where the first malformed UTF-8 sequence of `text` begins, as
// platform::firstMalformedUtf8 tells it, with runs of ASCII passed over
// eight bytes at a time: the file is nearly all ASCII.
std::size_t firstMalformed(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::uint64_t eight = 0;
    if (text.size() - at >= sizeof eight) {
      std::memcpy(&eight, text.data() + at, sizeof eight);
      if ((eight & 0x8080808080808080ULL) == 0) {
        at += sizeof eight;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const std::size_t begin = at;
    if (platform::readUtf8(text, at) == platform::replacementCharacter && at == begin + 1)
      return begin;
  }
  return std::string_view::npos;
}

// The cities of the text `bytes`, which the parser cuts up where it lies
// instead of copying it first. A zero is put after the text, as the copy
// would end with one, so that what is read and every fault's offset stay
// as they were.
LocationsResult parseInPlace(std::string& bytes) {
  // The zero goes first: adding it may move the text.
  bytes.push_back('\0');
  const std::string_view xml(bytes.data(), bytes.size() - 1);
  LocationsResult result;
  // The parser takes any bytes as UTF-8; an overlong or cut-off sequence
  // would reach the names, and what they are compared with, as some other
  // character.
  if (const std::size_t bad = firstMalformed(xml); bad != std::string_view::npos) {
    result.fault =
        "it is not UTF-8 text (the byte at " + std::to_string(bad) + " begins no character)";
    return result;
  }
  // Room for as many places as the text has cities (counted before the
  // parser cuts the text up), so the list is not moved as it grows; a
  // text of a great many only has its list grow as it is read.
  constexpr std::size_t reservedCities = 20'000;
  std::size_t cities = 0;
  for (std::size_t at = xml.find("<city"); at != std::string_view::npos && cities < reservedCities;
       at = xml.find("<city", at + 1))
    ++cities;
  pugi::xml_document document;
  // No entity or DOCTYPE is fetched: pugixml reads the text it is given and
  // nothing else.
  const pugi::xml_parse_result parsed = document.load_buffer_inplace(
      bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_embed_pcdata,
      pugi::encoding_utf8);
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
  result.places.reserve(cities);
  Reader reader(result.places);
  for (pugi::xml_node region : root.children("region"))
    for (pugi::xml_node country : region.children("country"))
      if (reader.fault().empty()) reader.readCountry(country);
  if (!reader.fault().empty()) {
    result.places.clear();
    result.fault = reader.fault();
    return result;
  }
  removeRepeats(result.places);
  if (result.places.empty()) result.fault = "it holds no city with coordinates and a time zone";
  return result;
}

}  // namespace

LocationsResult parseLocations(std::string_view xml) {
  std::string bytes;
  bytes.reserve(xml.size() + 1);
  bytes = xml;
  return parseInPlace(bytes);
}

LocationsResult loadLocations(platform::Files* files, const std::optional<std::string>& path) {
  const std::string file = path.value_or(std::string(defaultLocationsPath));
  LocationsResult result;
  std::string bytes;
  bool missing = false;
  const platform::Status read =
      files != nullptr ? files->readWhole(file, bytes, missing)
                       : platform::Status::failure(file + ": no files can be read here");
  if (!read) {
    if (missing && !path)
      result.fault = "the world locations database " + file +
                     " is not installed.\nInstall the Debian package " +
                     std::string(locationsPackage) + " (sudo apt-get install " +
                     std::string(locationsPackage) +
                     "), or name another file with --locations=PATH.";
    else
      result.fault = "the locations database cannot be read: " + safeText(read.message);
    return result;
  }
  result = parseInPlace(bytes);
  if (!result.fault.empty())
    result.fault = "the locations database " + safeText(file) +
                   " is damaged or is not one: " + safeText(result.fault) + ".";
  return result;
}

}  // namespace places
