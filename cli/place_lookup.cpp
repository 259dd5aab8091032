// Reading the locations database and choosing a city, with the messages.
#include "cli/place_lookup.h"

#include <ostream>

#include "places/letters.h"
#include "places/locations_file.h"
#include "places/place_search.h"
#include "places/standard_offset.h"

namespace {

// Candidates beyond this many are counted, not listed.
constexpr std::size_t listedCandidates = 20;

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

}  // namespace

std::string placeTitle(const places::Place& place) {
  std::string title = place.name;
  if (!place.state.empty()) title += ", " + place.state;
  return title + ", " + place.country;
}

std::string uncertainZoneNote(const places::Place& place) {
  if (place.countryZones.empty()) return "";
  return place.name + " has no zone of its own in the database; " + place.zone + " is " +
         place.country + "'s, which has " + std::to_string(place.countryZones.size()) + " zones (" +
         joined(place.countryZones) +
         "): check it, and give --zone or --time-zone if it is another.\n";
}

int loadLocations(const CliContext& context, const std::optional<std::string>& path,
                  std::vector<places::Place>& all) {
  const std::string file = path.value_or(std::string(places::defaultLocationsPath));
  if (context.readLocations != nullptr && context.readLocations->path == file) {
    all = context.readLocations->places;
    return 0;
  }
  places::LocationsResult result = places::loadLocations(context.files, path);
  if (!result.fault.empty()) {
    context.err << programName << ": " << result.fault << "\n";
    return 2;
  }
  all = std::move(result.places);
  return 0;
}

int chooseLocation(const CliContext& context, const std::vector<places::Place>& all,
                   std::string_view name, places::Place& chosen) {
  if (!places::hasLetterOrDigit(name)) {
    context.err << programName << ": '" << places::safeText(name)
                << "' names no city: a city's name has a letter or a digit.\n";
    return 2;
  }
  const places::PlaceChoice choice = places::choosePlace(all, name);
  switch (choice.outcome) {
    case places::PlaceChoice::Outcome::chosen:
      chosen = all[choice.chosen];
      return 0;
    case places::PlaceChoice::Outcome::none: {
      context.err << programName << ": no city is called '" << places::safeText(name)
                  << "' or has it in its name.\n";
      const std::vector<std::string> near = places::nearNames(all, name);
      if (!near.empty()) context.err << "Near names: " << joined(near) << ".\n";
      return 2;
    }
    case places::PlaceChoice::Outcome::several:
      break;
  }
  std::string example;
  for (std::size_t i = 0; i < choice.candidates.size() && i < listedCandidates && example.empty();
       ++i)
    example = places::choosingName(all, choice.candidates[i]);
  context.err << programName << ": '" << places::safeText(name) << "' names "
              << choice.candidates.size() << " cities; ";
  if (example.empty())
    context.err << "no state or country after a comma tells them apart:\n";
  else
    context.err << "add the state or the country after a comma, as in '" << example << "':\n";
  for (std::size_t i = 0; i < choice.candidates.size() && i < listedCandidates; ++i)
    context.err << "  " << placeTitle(all[choice.candidates[i]]) << "\n";
  if (choice.candidates.size() > listedCandidates)
    context.err << "  and " << choice.candidates.size() - listedCandidates << " more\n";
  return 2;
}

std::optional<int> placeOffset(const CliContext& context, const places::Place& place, int year) {
  const std::optional<int> minutes = places::standardOffsetMinutes(place.zone, year);
  if (!minutes)
    context.err << programName << ": the zone " << place.zone << " of " << place.name
                << " is not in the system's zone database (the tzdata package).\n";
  return minutes;
}
