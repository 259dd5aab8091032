// The world locations database (the XML file of libgweather-4-common):
// reading its cities, with the zone each city has or inherits, from its
// text or from its file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/place.h"
#include "platform/files.h"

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

// The database in the file `path` (none: where Debian installs it), read
// whole through `files` (null: no file can be read here) and parsed. When
// it cannot be had, `places` is empty and `fault` is the whole message,
// without the program's name before it and without a line end after it:
// that the installed database is missing, with the package to install (a
// file named by `path` that is missing cannot be read), that the file
// cannot be read and why, or that it is damaged, where and why. Every
// name and reason in it is made safe to show (safeText, places/letters.h).
LocationsResult loadLocations(platform::Files* files, const std::optional<std::string>& path);

}  // namespace places
