// The shared place options and the query they make for the computation.
#include "cli/place_options.h"

#include <charconv>
#include <cmath>

#include "cli/number_option.h"
#include "cli/place_lookup.h"
#include "output/printer_setup.h"
#include "places/letters.h"
#include "places/town_of_place.h"
#include "places/typed_degrees.h"
#include "platform/model/code_page.h"
#include "solar/town_fields.h"
#include "zones/zone_clock.h"

namespace {

// A month of START-END: one or two digits, not 0. The window's dialog takes
// any two characters and refuses only 0 (13 counts as a 31-day month), so
// the command line takes what the dialog would; 0 would make it ask for ever.
std::optional<std::int16_t> monthNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  std::int16_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = static_cast<std::int16_t>(value * 10 + (c - '0'));
  }
  if (value < 1) return std::nullopt;
  return value;
}

// An option that takes a text as typed (UTF-8, which the option reader
// has checked).
Option textOption(std::string_view name, std::optional<std::string>& into, std::string help,
                  char shortName = 0) {
  return {name, std::move(help),
          [&into](const std::string& value) {
            into = value;
            return std::string();
          },
          true, shortName};
}

// An option that takes a number as it would be typed into a box, in the
// plain form alone: a plain number is the same bytes in the code page.
Option numberOption(std::string_view name, std::optional<std::string>& into, std::string help,
                    NumberForm form, std::string_view what, char shortName = 0) {
  return {name, std::move(help),
          [name, &into, form, what](const std::string& value) {
            std::string complaint = numberComplaint(name, value, form, what);
            if (complaint.empty()) into = value;
            return complaint;
          },
          true, shortName};
}

std::string readSummertimeOption(PlaceRequest& request, const std::string& value) {
  request.summertimeGiven = true;
  request.summertimeText = value;
  if (value == "no") {
    request.summertime = SummertimeChoice::no;
    return "";
  }
  if (value == "yes") {
    request.summertime = SummertimeChoice::yes;
    return "";
  }
  const std::size_t dash = value.find('-');
  std::optional<std::int16_t> start, end;
  if (dash != std::string::npos) {
    start = monthNumber(std::string_view(value).substr(0, dash));
    end = monthNumber(std::string_view(value).substr(dash + 1));
  }
  if (!start || !end)
    return "--summertime must be no, yes or START-END with months 1 to 99, not '" + value + "'";
  request.summertime = SummertimeChoice::individual;
  request.months = SummertimeMonths{*start, *end};
  return "";
}

// "1" to "6", for the completion.
std::vector<std::string_view> driverNumbers() {
  static const std::vector<std::string> numbers = [] {
    std::vector<std::string> texts;
    for (int n = 1; n <= printerDriverCount; ++n) texts.push_back(std::to_string(n));
    return texts;
  }();
  return {numbers.begin(), numbers.end()};
}

std::string driverHelp() {
  std::string text = "  --driver=1.." + std::to_string(printerDriverCount) +
                     "          printer driver (default " + std::to_string(printerDriverCount) +
                     "):\n";
  for (std::size_t i = 0; i < printerDriverItems.size(); ++i)
    text += "                           " + std::to_string(i + 1) +
            std::string(printerDriverItems[i]) + "\n";
  return text;
}

// The year of --year, for the zone's standard offset (without --year this
// year, as the query takes it); nothing when it is not a plain year (the
// reading of the query then refuses it).
std::optional<int> plainYear(const PlaceRequest& request, const CliContext& context) {
  if (!request.year) return thisYear(timeNow(context));
  int year = 0;
  // --year takes a plus sign before the digits.
  std::string_view text = *request.year;
  if (text.starts_with("+")) text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return year;
}

// The zone `name` as the clock of the day loop.
int useZone(PlaceRequest& request, const CliContext& context, std::string_view name) {
  ZoneFound zone = findZone(name);
  if (!zone.clock) {
    context.err << programName << ": " << places::safeText(zone.message) << "\n";
    return 2;
  }
  // Its year is checked by the reading of the request.
  request.clock = std::move(zone.clock);
  return 0;
}

// The zone the city brings. With --summertime the window's rule is kept and
// only the zone's standard offset in the table's year is taken, as the time
// zone.
int applyPlaceZone(PlaceRequest& request, const CliContext& context, const places::Place& place) {
  if (!request.summertimeGiven) return useZone(request, context, place.zone);
  const std::optional<int> year = plainYear(request, context);
  if (!year) return 0;  // the missing or bad year is refused as the window refuses it
  const std::optional<int> minutes = placeOffset(context, place, *year);
  if (!minutes) return 2;
  request.timeZone = typedHoursText(*minutes);
  return 0;
}

// --place: the town and its coordinates from the locations database, and its
// zone unless the time zone is typed or named.
int applyPlaceName(PlaceRequest& request, const CliContext& context) {
  for (const auto& [given, option] :
       {std::pair{&request.town, "--town"}, std::pair{&request.longitude, "--longitude"},
        std::pair{&request.latitude, "--latitude"}}) {
    if (given->has_value()) {
      context.err << commandLineError(
          context.command,
          std::string("--place gives the town and its coordinates; ") + "leave out " + option);
      return 2;
    }
  }
  std::vector<places::Place> all;
  if (const int status = loadLocations(context, request.locationsPath, all); status != 0)
    return status;
  places::Place place;
  if (const int status = chooseLocation(context, all, *request.placeName, place); status != 0)
    return status;
  request.town = place.name;
  // The printed table writes a letter its code page lacks plainly, as the
  // town file does: "Łódź" is "Lodz" there and "Łódź" everywhere else.
  request.classicTown = places::codePageName(place.name);
  request.placeState = place.state;
  request.placeCountry = place.country;
  request.placeCountryCode = place.countryCode;
  request.longitude = places::typedFromDegrees(place.longitude);
  request.latitude = places::typedFromDegrees(place.latitude);
  // The typed time zone or the zone of --zone is used.
  if (request.timeZone || request.zoneName) return 0;
  context.err << uncertainZoneNote(place);
  return applyPlaceZone(request, context, place);
}

}  // namespace

std::vector<Option> placeOptions(PlaceRequest& request) {
  std::vector<Option> options = {
      numberOption("--year", request.year,
                   "  -y, --year=YEAR        the year, for example 1995 (default: this year)\n",
                   NumberForm::whole, "a whole number, the year (1995)", 'y'),
      textOption("--town", request.town,
                 "  --town=NAME            the town name (the printed table keeps its first " +
                     std::to_string(townNameWidth) +
                     "\n"
                     "                         characters)\n"),
      numberOption("--longitude", request.longitude,
                   "  --longitude=D.MMSS     degrees.minutesseconds, negative west: 8.2359\n",
                   NumberForm::decimal, "a number, degrees.minutesseconds, negative west (8.2359)"),
      numberOption("--latitude", request.latitude,
                   "  --latitude=D.MMSS      degrees.minutesseconds, negative south: 47.4559\n",
                   NumberForm::decimal,
                   "a number, degrees.minutesseconds, negative south (47.4559)"),
      numberOption("--time-zone", request.timeZone,
                   "  --time-zone=HOURS      hours east of Greenwich: 1, 0, -5, 5.5\n",
                   NumberForm::decimal, "a number of hours east of Greenwich (1, -5, 5.5)"),
      {"--zone",
       "  -z, --zone=AREA/CITY   a time zone of the zone database instead of --time-zone\n"
       "                         and --summertime: its standard time and summertime of\n"
       "                         every day (Europe/Zurich, America/New_York; 'sunrise\n"
       "                         zones TEXT' lists the names)\n",
       [&request](const std::string& value) {
         if (value.empty()) return std::string("--zone needs the name of a time zone");
         request.zoneName = value;
         return std::string();
       },
       true,
       'z',
       {},
       ValueList::zone},
      numberOption("--altitude", request.altitude,
                   "  -a, --altitude=DEGREES altitude of the sun's centre (default " +
                       std::string(defaultAltitudeText) + ")\n",
                   NumberForm::decimal, "a number of degrees (-0.833333)", 'a'),
  };
  options.push_back(
      {"--summertime",
       "  --summertime=no|yes|START-END\n"
       "                         no (default), yes (last weekend of March to last\n"
       "                         weekend of October) or between the last weekends\n"
       "                         of the months START and END (1 to 99), e.g. 4-9\n",
       [&request](const std::string& value) { return readSummertimeOption(request, value); },
       true,
       0,
       {"no", "yes"}});
  options.push_back(
      namingOption("--place", request.placeName,
                   "  -p, --place=NAME       the town, its coordinates and its zone from the\n"
                   "                         world's cities (see sunrise places); a name several\n"
                   "                         have takes its country: \"Sydney, Australia\"\n",
                   "the name of a city", ValueList::city, 'p'));
  options.push_back(
      fileOption("--locations", request.locationsPath,
                 "  --locations=PATH       read --place from PATH instead of the installed\n"
                 "                         locations database\n"));
  options.push_back({"--driver", driverHelp(),
                     [&request](const std::string& value) {
                       if (value.size() != 1 || value[0] < '1' ||
                           value[0] > '0' + printerDriverCount)
                         return "--driver must be a number from 1 to " +
                                std::to_string(printerDriverCount) + ", not '" + value + "'";
                       request.driver = value[0] - '0';
                       return std::string();
                     },
                     true, 0, driverNumbers()});
  options.push_back(
      {"--output",
       "  -o, --output=DEST      write to the file DEST (its old contents replaced)\n"
       "                         instead of the standard output\n"
       "                         (lp or lp:QUEUE: to the print spooler; a name ending\n"
       "                         in .pdf: a PDF document)\n",
       [&request](const std::string& value) {
         if (value.empty()) return std::string("--output needs a file name");
         request.outputPath = value;
         return std::string();
       },
       true,
       'o',
       {},
       ValueList::file});
  return options;
}

int applyPlace(PlaceRequest& request, const CliContext& context) {
  // --zone names the whole clock: beside --time-zone or --summertime one of
  // them would be ignored without a word.
  if (request.zoneName) {
    if (request.timeZone) {
      context.err << commandLineError(context.command,
                                      "--zone cannot be given together with --time-zone");
      return 2;
    }
    if (request.summertimeGiven) {
      context.err << commandLineError(context.command,
                                      "--zone cannot be given together with --summertime");
      return 2;
    }
  }
  if (request.placeName)
    if (const int status = applyPlaceName(request, context); status != 0) return status;
  if (request.zoneName) return useZone(request, context, *request.zoneName);
  return 0;
}

PeriodQuery periodQuery(const PlaceRequest& request, PeriodOutput output,
                        const CliContext& context) {
  PeriodQuery query;
  query.output = output;
  query.name = request.town.value_or("");
  query.classicName = request.classicTown;
  query.placeState = request.placeState;
  query.placeCountry = request.placeCountry;
  query.placeCountryCode = request.placeCountryCode;
  query.longitude = request.longitude.value_or("");
  query.latitude = request.latitude.value_or("");
  query.zone = request.clock;
  query.timeZone = request.timeZone.value_or("");
  query.summertime = request.summertime;
  query.months = request.months;
  query.summertimeText = request.summertimeText;
  query.altitude = request.altitude.value_or(std::string(defaultAltitudeText));
  query.year = request.year;
  query.now = timeNow(context);
  query.driver = static_cast<std::int16_t>(request.driver);
  return query;
}

int reportRefusal(const PeriodRefusal& refusal, const CliContext& context) {
  // A saved town's field may hold anything: shown without its control characters.
  const std::string shown = places::safeText(refusal.message);
  if (!refusal.option.empty())
    context.err << commandLineError(context.command, shown);
  else
    context.err << programName << ": " << shown << "\n";
  return refusal.exitStatus;
}
