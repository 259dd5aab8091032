// One city of the world locations database: its names, coordinates and zone.
#pragma once

#include <string>
#include <vector>

namespace places {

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
  std::vector<std::string> countryZones;
};

}  // namespace places
