// One city of the world locations database: its names, coordinates and zone.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace places {

// The zones of one country, shared by every city that lists them: a
// country's list is held once, however many cities it has.
class ZoneNames {
 public:
  ZoneNames() = default;
  explicit ZoneNames(std::shared_ptr<const std::vector<std::string>> names)
      : names_(std::move(names)) {}
  bool empty() const { return names_ == nullptr || names_->empty(); }
  std::size_t size() const { return names_ == nullptr ? 0 : names_->size(); }
  const std::vector<std::string>& names() const { return names_ ? *names_ : none(); }
  operator const std::vector<std::string>&() const { return names(); }
  auto begin() const { return names().begin(); }
  auto end() const { return names().end(); }

 private:
  static const std::vector<std::string>& none() {
    static const std::vector<std::string> empty;
    return empty;
  }
  std::shared_ptr<const std::vector<std::string>> names_;
};

// Where a city's zone was written in the database.
enum class ZoneSource { city, state, country };

struct Place {
  std::string name;   // UTF-8, made safe to show
  std::string state;  // empty when the city belongs to no state
  std::string country;
  std::string countryCode;  // ISO 3166 letters, "CH"
  double latitude = 0;      // decimal degrees, north positive
  double longitude = 0;     // decimal degrees, east positive
  std::string zone;         // IANA zone name, "Europe/Zurich"
  ZoneSource zoneSource = ZoneSource::city;
  // The zones of the country when the city took the country's zone and the
  // country has several of them: the zone may then be the wrong one (a city
  // of Bali gets Jakarta's), and the user is told to check it.
  ZoneNames countryZones;
};

}  // namespace places
