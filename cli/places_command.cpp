// "sunrise places": lists the cities of the locations database whose name
// contains a text, or saves one of them to the town file as SAVE does.
#include <date/date.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ostream>

#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/place_lookup.h"
#include "cli/subcommands.h"
#include "computation/period.h"
#include "places/letters.h"
#include "places/locations_file.h"
#include "places/place_search.h"
#include "places/standard_offset.h"
#include "places/town_of_place.h"
#include "places/typed_degrees.h"
#include "platform/model/code_page.h"
#include "solar/clock_rule.h"
#include "solar/program_state.h"
#include "towns/town_file.h"
#include "towns/town_record.h"

namespace {

constexpr std::string_view zoneNote =
    "SEEK puts the zone into the window's time-zone box, and --saved of print, export\n"
    "and chart takes it: the zone's own summertime applies.\n";

struct PlacesRequest {
  std::optional<std::string> locations;
  std::optional<std::string> save;
  std::optional<std::string> townFile;  // for --save; none: Dataorte here
  std::optional<std::string> as;        // for --save: the town's name in the file
  std::optional<int> year;
};

std::vector<Option> placesOptions(PlacesRequest& request) {
  return {
      namingOption("--save", request.save,
                   "  --save=NAME            save the city NAME to the town file " +
                       std::string(townFileName) +
                       " as SAVE\n"
                       "                         does (\"Sydney, Australia\" where a name has "
                       "several)\n",
                   "the name of a city"),
      namingOption(
          "--as", request.as,
          "  --as=NAME              with --save: the name the town gets in the town file\n"
          "                         (instead of the city's; a name the file holds already\n"
          "                         is refused)\n",
          "a name"),
      fileOption("--town-file", request.townFile,
                 "  --town-file=PATH       the town file of --save (default: " +
                     std::string(townFileName) + " here)\n"),
      yearOption(request.year,
                 "  -y, --year=YEAR        the year of the zones' standard offsets (default:\n"
                 "                         this one)\n"),
      fileOption("--locations", request.locations,
                 "  --locations=PATH       read the cities from PATH instead of\n"
                 "                         " +
                     std::string(places::defaultLocationsPath) + "\n"),
  };
}

// Decimal degrees as the database writes them, without trailing zeros.
std::string decimalText(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", degrees);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

// One row a city: the column texts, '?' after a zone that may be another.
std::vector<std::string> rowOf(const places::Place& p, int year) {
  const std::optional<int> minutes = places::standardOffsetMinutes(p.zone, year);
  return {p.name,
          p.state,
          p.country,
          places::typedFromDegrees(p.longitude) + "  " + decimalText(p.longitude),
          places::typedFromDegrees(p.latitude) + "  " + decimalText(p.latitude),
          p.zone + (p.countryZones.empty() ? "" : "?"),
          minutes ? typedHoursText(*minutes) : "unknown"};
}

int listPlaces(const CliContext& context, const std::vector<places::Place>& all,
               const std::string& text, int year) {
  // No text lists every city; signs alone would list the few that hold them.
  if (!text.empty() && !places::hasLetterOrDigit(text)) {
    context.err << programName << ": '" << places::safeText(text)
                << "' names no city: a city's name has a letter or a digit.\n";
    return 2;
  }
  const std::vector<std::size_t> found = places::placesContaining(all, text);
  if (found.empty()) {
    context.err << programName << ": no city has '" << places::safeText(text) << "' in its name.\n";
    const std::vector<std::string> near = places::nearNames(all, text);
    if (!near.empty()) {
      context.err << "Near names:";
      for (std::size_t i = 0; i < near.size(); ++i) context.err << (i ? ", " : " ") << near[i];
      context.err << ".\n";
    }
    return 2;
  }
  std::vector<std::vector<std::string>> rows = {
      {"city", "state", "country", "longitude", "latitude", "zone", "hours"}};
  bool uncertain = false;
  for (std::size_t i : found) {
    rows.push_back(rowOf(all[i], year));
    uncertain = uncertain || !all[i].countryZones.empty();
  }
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], places::characterCount(row[c]));
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c + 1 < row.size(); ++c) line += places::padded(row[c], widths[c] + 2);
    context.out << line << row.back() << "\n";
  }
  if (uncertain)
    context.out << "\n? the city has no zone of its own, and its country has several: check the\n"
                   "  zone, and give --zone or --time-zone if it is another.\n";
  return finishStandardOutput(context.out, context.err);
}

int savePlace(const CliContext& context, const std::vector<places::Place>& all,
              const PlacesRequest& request, const std::string& townFile, int year) {
  places::Place place;
  if (const int status = chooseLocation(context, all, *request.save, place); status != 0)
    return status;
  std::string asName;  // the city's own name unless --as gives one
  if (request.as) {
    if (request.as->find_first_not_of(" \t") == std::string::npos) {
      context.err << commandLineError(context.command, "--as needs a name, not blanks alone");
      return 2;
    }
    bool complete = true;
    const std::string name = platform::cp850Of(*request.as, complete);
    if (!complete) {
      context.err << commandLineError(
          context.command,
          "--as '" + places::safeText(*request.as) +
              "': " + places::safeText(platform::noPlaceInCodePage(*request.as, townFileCodePage)));
      return 2;
    }
    if (name.size() > townNameWidth) {
      context.err << commandLineError(
          context.command, "--as takes at most " + std::to_string(townNameWidth) +
                               " characters, not '" + places::safeText(*request.as) + "'");
      return 2;
    }
    asName = platform::utf8Of(name);
  }
  const std::optional<int> minutes = placeOffset(context, place, year);
  if (!minutes) return 2;
  places::Place named = place;
  if (!asName.empty()) named.name = asName;
  const std::optional<places::TownFields> fields = places::townFieldsOf(named, *minutes);
  if (!fields) {
    context.err << programName << ": the offset " << typedHoursText(*minutes) << " of "
                << place.zone << " does not fit the town file's five characters.\n";
    return 2;
  }
  if (context.storage == nullptr) {
    context.err << programName << ": the town file cannot be used here.\n";
    return 1;
  }
  ProgramState state;
  state.townName = fields->name;
  state.longitudeText = fields->longitude;
  state.latitudeText = fields->latitude;
  state.timeZoneText = fields->timeZone;
  const AppendResult saved =
      appendTownToTownFile(state, *context.storage, townFile, place.zone, TakenName::refused);
  const std::string shownFile = places::safeText(townFile);
  const std::string townName = places::safeText(platform::utf8Of(upperCaseName(fields->name)));
  switch (saved.outcome) {
    case AppendOutcome::nameTaken:
      context.err << programName << ": " << placeTitle(place) << " was not saved: the town file "
                  << shownFile << " holds " << townName << " already (town #" << saved.takenBy
                  << "); --as=NAME saves it under another name.\n";
      return 2;
    case AppendOutcome::full:
      context.err << programName << ": " << placeTitle(place) << " was not saved: the town file "
                  << shownFile << " already holds " << TownList::capacity << " towns.\n";
      return 2;
    case AppendOutcome::damaged:
      context.err << programName << ": " << placeTitle(place)
                  << " was not saved: " << places::safeText(saved.status.message) << "\n";
      return 2;
    case AppendOutcome::fault:
      context.err << programName << ": the town file " << shownFile
                  << " could not be written: " << places::safeText(saved.status.message) << "\n";
      return 1;
    case AppendOutcome::saved:
      break;
  }
  // The report of the save is a message, on standard error: the town is
  // saved by now, and a standard output that cannot take the report must not
  // make the save look failed (a second try would save it twice).
  context.err << "Saved " << placeTitle(place) << " to the town file " << shownFile << ":\n  town "
              << townName << "  longitude " << fields->longitude << "  latitude "
              << fields->latitude << "  time zone " << fields->timeZone
              << " (the standard offset of " << place.zone << ")  zone " << place.zone << "\n"
              << uncertainZoneNote(place) << zoneNote;
  return 0;
}

}  // namespace

std::string placesHelp() {
  PlacesRequest unused;
  return "Lists the cities of the world locations database whose name contains TEXT\n"
         "(small or capital letters, with or without accents): the name, state and\n"
         "country, the longitude and latitude as the window takes them (D.MMSS, west\n"
         "and south negative) and in decimal degrees, the time zone and its standard\n"
         "offset in hours. When none has TEXT in its name, the nearest names are offered\n"
         "(\"Zurik\": Zürich).\n"
         "\n"
         "Options of places:\n" +
         optionsHelp(placesOptions(unused)) +
         "\n"
         "The database is installed by the Debian package " +
         std::string(places::locationsPackage) +
         ".\n"
         "Exit status: 0 listed or saved, 1 the output or the town file could not be\n"
         "written, 2 no such city, several for --save, a name the town file holds\n"
         "already, a town file that is full or damaged, a bad option, or no database.\n";
}

std::vector<Option> placesOptionList() {
  PlacesRequest unused;
  return spellingsOf(placesOptions(unused));
}

int placesSubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  std::vector<std::string> texts;
  PlacesRequest request;
  bool help = false;
  if (std::string complaint = parseOptions(arguments, placesOptions(request), help, &texts);
      !complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  if (help) {
    context.out << subcommandUsage("places");
    return finishStandardOutput(context.out, context.err);
  }
  if (request.townFile && !request.save) {
    context.err << commandLineError(context.command, "--town-file goes with --save");
    return 2;
  }
  if (request.as && !request.save) {
    context.err << commandLineError(context.command, "--as goes with --save");
    return 2;
  }
  if (request.save ? !texts.empty() : texts.size() != 1) {
    context.err << commandLineError(context.command, request.save
                                                         ? "--save takes the city's name alone"
                                                         : "places needs one TEXT to look for");
    return 2;
  }
  std::vector<places::Place> all;
  if (const int status = loadLocations(context, request.locations, all); status != 0) return status;
  const int year = request.year.value_or(thisYear(timeNow(context)));
  if (request.save)
    return savePlace(context, all, request, request.townFile.value_or(std::string(townFileName)),
                     year);
  return listPlaces(context, all, texts.front(), year);
}
