// The world locations database (the XML file of libgweather-4-common):
// reading its cities, with the zone each city has or inherits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "places/place.h"

namespace places {

// Where Debian installs the database, and the package that installs it.
inline constexpr std::string_view defaultLocationsPath = "/usr/share/libgweather-4/Locations.xml";
inline constexpr std::string_view locationsPackage = "libgweather-4-common";

struct LocationsResult {
  std::vector<Place> places;  // in the order of the file
  std::string fault;          // empty when the file was read; else why not
};

// Reads every <city> of the file's text. A city's zone is its own
// <tz-hint>, else its state's, else its country's. A city without valid
// coordinates (latitude -90..90, longitude -180..180) or without any zone is
// left out, and so is a city the file holds a second time (the same name,
// state, country and zone a few kilometres away). A text that is not
// well-formed XML, whose root is not <gweather>, or that holds no city at
// all is a fault: `fault` says where and why, `places` is empty.
LocationsResult parseLocations(std::string_view xml);

}  // namespace places
