// Zone names near a typed text.
#include "places/near_zones.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "places/near_names.h"
#include "zones/zone_clock.h"

namespace places {

std::string printableZone(std::string text) {
  for (char& c : text)
    if (c < ' ' || c > '~') c = '?';
  return text;
}

std::string searchedZoneText(std::string_view text) {
  std::string out;
  for (char c : text)
    out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> nearZones(std::string_view text, int year) {
  const std::string wanted = searchedZoneText(text);
  if (wanted.empty() || wanted.size() > longestNearText) return {};
  const std::size_t allowed = allowedEdits(wanted.size());
  std::multimap<std::size_t, std::string> byDistance;
  for (const ZoneSummary& z : listZones("", year).zones) {
    const std::string name = searchedZoneText(z.name);
    std::size_t distance = boundedEditDistance(wanted, name, allowed);
    for (std::size_t at = 0; at < name.size();) {
      const std::size_t slash = std::min(name.find('/', at), name.size());
      distance = std::min(
          distance,
          boundedEditDistance(wanted, std::string_view(name).substr(at, slash - at), allowed));
      at = slash + 1;
    }
    if (distance <= allowed) byDistance.emplace(distance, z.name);
  }
  std::vector<std::string> near;
  for (const auto& [distance, name] : byDistance) {
    if (near.size() == 5) break;
    near.push_back(printableZone(name));
  }
  return near;
}

}  // namespace places
