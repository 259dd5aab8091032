// Finding a city of the locations database from the command line: reading
// the database, choosing the city a name means, and the messages when that
// fails. Shared by "places" and the --place option.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "places/place.h"

// The database at `path` (none: where Debian installs it) into `all`.
// Returns 0, or the exit status after a message on `context.err`: 2 when
// the database is missing (the message names the package to install),
// damaged or cannot be read.
int loadLocations(const CliContext& context, const std::optional<std::string>& path,
                  std::vector<places::Place>& all);

// The one city `name` means (see places::choosePlace) into `chosen`.
// Returns 0, or 2 after a message on `context.err`: no city (with near
// names where there are some) or several (listed with their countries).
int chooseLocation(const CliContext& context, const std::vector<places::Place>& all,
                   std::string_view name, places::Place& chosen);

// "Pune, Maharashtra, India": the name, the state where there is one, the country.
std::string placeTitle(const places::Place& place);

// For a city whose zone is only its country's, and the country has several:
// the lines that say so and name them (empty for every other city).
std::string uncertainZoneNote(const places::Place& place);

// The standard offset of the city's zone in `year`, in minutes; nothing
// after a message on `context.err` when the system's zone database lacks it.
std::optional<int> placeOffset(const CliContext& context, const places::Place& place, int year);
