// --saved and --town-file, shared by the subcommands that compute a place
// (print, export, chart, sheet, today, next, wait, schedule): the town of a
// subcommand taken from the town file as SEEK finds it, in the place of the
// typed town, longitude, latitude and time zone (or --place).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/place_options.h"

struct SavedTownRequest {
  std::optional<std::string> saved;  // as typed, UTF-8
  std::optional<std::string> townFile;
  std::vector<std::string> placeGiven;  // --town, --longitude, ... as given
};

// Lets the typed place options among `options` (--town, --longitude,
// --latitude, --time-zone, --place) note in `request` that they were given.
void noteTypedPlace(std::vector<Option>& options, SavedTownRequest& request);

// --saved and --town-file, in the order of their help lines.
std::vector<Option> savedTownOptions(SavedTownRequest& request);

// "" when the options go together, otherwise the complaint: --town-file
// without --saved, or --saved with a typed place.
std::string checkSavedTown(const SavedTownRequest& request);

// With --saved: the boxes of the one town the town file holds under that
// name, or of the town "#N" (its number in the file), and its zone from the
// companion of zones (with --zone: that zone; with --summertime: its time
// zone and the window's rule). What of the companion was ignored is noted
// on `context.err`. Returns "" or the complaint: no town file, a name the
// file's code page cannot hold, no town or several (listed with their
// numbers), a number the file does not hold.
std::string fillSavedTown(const SavedTownRequest& request, PlaceRequest& place,
                          const CliContext& context);
