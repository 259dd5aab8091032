// The small locations file of the tests, read once.
#pragma once

#include <string>
#include <vector>

#include "places/locations_file.h"
#include "tests/support/fixture_json.h"

inline const std::vector<places::Place>& fixturePlaces() {
  static const std::vector<places::Place> all =
      places::parseLocations(fixture::readFile(fixture::fixturePath("places/locations.xml")))
          .places;
  return all;
}

// The system's database when it is installed; empty otherwise.
inline const std::vector<places::Place>& systemPlaces() {
  static const std::vector<places::Place> all = [] {
    std::string text;
    try {
      text = fixture::readFile(std::string(places::defaultLocationsPath));
    } catch (...) {
      return std::vector<places::Place>{};
    }
    return places::parseLocations(text).places;
  }();
  return all;
}
