// The shared place options and the filled main window they describe.
#include "cli/place_options.h"

#include <charconv>
#include <cmath>

#include "app/form1.h"
#include "app/form1_controls.h"
#include "app/parameters.h"
#include "cli/place_lookup.h"
#include "places/letters.h"
#include "places/standard_offset.h"
#include "places/town_of_place.h"
#include "places/typed_degrees.h"
#include "zones/zone_clock.h"

namespace {

constexpr std::string_view defaultAltitude = "0.002444";
constexpr int driverCount = 6;

// A month of START-END: one or two digits, not 0. The window's dialog takes
// any two characters and refuses only 0 (13 counts as a 31-day month), so
// the command line takes what the dialog would; 0 would make it ask for ever.
std::optional<int> monthNumber(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1) return std::nullopt;
  return value;
}

std::string twoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// An option that fills a box of the window with its text.
Option boxOption(std::string_view name, std::string_view control, std::string help,
                 PlaceRequest& request, const TextConverter& toCodePage) {
  return {name, std::move(help), [name, control, &request, toCodePage](const std::string& value) {
            bool complete = true;
            std::string text = toCodePage ? toCodePage(value, complete) : value;
            if (!complete)
              return std::string(name) + " holds characters the program cannot keep: '" + value +
                     "'";
            request.boxes[std::string(control)] = text;
            return std::string();
          }};
}

std::string applySummertime(PlaceRequest& request, const std::string& value) {
  request.summertimeGiven = true;
  if (value == "no") {
    request.summertimeOption = form1::summertimeNo;
    return "";
  }
  if (value == "yes") {
    request.summertimeOption = form1::summertimeYes;
    return "";
  }
  const std::size_t dash = value.find('-');
  std::optional<int> start, end;
  if (dash != std::string::npos) {
    start = monthNumber(std::string_view(value).substr(0, dash));
    end = monthNumber(std::string_view(value).substr(dash + 1));
  }
  if (!start || !end)
    return "--summertime must be no, yes or START-END with months 1 to 99, not '" + value + "'";
  request.summertimeOption = form1::summertimeIndividual;
  // Answered as the user would overwrite the dialog's default "Start=03  End=10".
  request.summertimeAnswer = "Start=" + twoDigits(*start) + "  End=" + twoDigits(*end);
  return "";
}

std::string driverHelp() {
  std::string text = "  --driver=1..6          printer driver (default 6):\n";
  for (std::size_t i = 0; i < printerDriverItems.size(); ++i)
    text += "                           " + std::to_string(i + 1) +
            std::string(printerDriverItems[i]) + "\n";
  return text;
}

// The year of the --year box, for the zone's standard offset; nothing when
// it is not a plain year (the window's reading then refuses it).
std::optional<int> boxYear(const PlaceRequest& request) {
  const auto it = request.boxes.find(form1::yearBox);
  if (it == request.boxes.end()) return std::nullopt;
  int year = 0;
  const std::string& text = it->second;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return year;
}

// The zone `name` as the clock of the day loop, and its standard offset
// when the year begins in the time zone box (the window's reading takes a
// number there; the day loop takes each day's standard time from the clock).
int useZone(PlaceRequest& request, const CliContext& context, std::string_view name) {
  ZoneFound zone = findZone(name);
  if (!zone.clock) {
    context.err << programName << ": " << places::safeText(zone.message) << "\n";
    return 2;
  }
  // A year the window would refuse is left to its reading.
  if (const std::optional<int> year = boxYear(request); year && *year >= 1 && *year <= 9999) {
    if (!zone.clock->clockYear(*year).known) {
      context.err << programName << ": the zone database of this system holds the clock changes of "
                  << zone.clock->name() << " only up to 2037, not for " << *year << "\n";
      return 2;
    }
    const int seconds = zone.clock->clockDay(*year, 1, 1).standardOffsetSeconds;
    request.boxes[form1::timeZoneBox] =
        places::hoursText(static_cast<int>(std::lround(seconds / 60.0)));
  } else {
    request.boxes[form1::timeZoneBox] = "0";
  }
  request.clock = std::move(zone.clock);
  return 0;
}

// The zone the city brings. With --summertime the window's rule is kept and
// only the zone's standard offset in the table's year is taken, as the time
// zone box.
int applyPlaceZone(PlaceRequest& request, const CliContext& context, const places::Place& place) {
  if (!request.summertimeGiven) return useZone(request, context, place.zone);
  const std::optional<int> year = boxYear(request);
  if (!year) return 0;  // the missing or bad year is refused as the window refuses it
  const std::optional<int> minutes = placeOffset(context, place, *year);
  if (!minutes) return 2;
  request.boxes[form1::timeZoneBox] = places::hoursText(*minutes);
  return 0;
}

// --place: the town and its coordinates from the locations database, and its
// zone unless the time zone is typed or named.
int applyPlaceName(PlaceRequest& request, const CliContext& context) {
  for (const auto& [control, option] :
       {std::pair{form1::townBox, "--town"}, std::pair{form1::longitudeBox, "--longitude"},
        std::pair{form1::latitudeBox, "--latitude"}}) {
    if (request.boxes.contains(control)) {
      context.err << commandLineError(std::string("--place gives the town and its coordinates; ") +
                                      "leave out " + option);
      return 2;
    }
  }
  std::vector<places::Place> all;
  if (const int status = loadLocations(context, request.locationsPath, all); status != 0)
    return status;
  places::Place place;
  if (const int status = chooseLocation(context, all, *request.placeName, place); status != 0)
    return status;
  request.boxes[form1::townBox] = places::codePageName(place.name);
  request.boxes[form1::longitudeBox] = places::typedFromDegrees(place.longitude);
  request.boxes[form1::latitudeBox] = places::typedFromDegrees(place.latitude);
  // The typed time zone or the zone of --zone is used.
  if (request.boxes.contains(form1::timeZoneBox) || request.zoneName) return 0;
  context.err << uncertainZoneNote(place);
  return applyPlaceZone(request, context, place);
}

}  // namespace

std::vector<Option> placeOptions(PlaceRequest& request, const TextConverter& toCodePage) {
  std::vector<Option> options = {
      boxOption("--year", form1::yearBox, "  --year=YEAR            the year, for example 1995\n",
                request, toCodePage),
      boxOption("--town", form1::townBox,
                "  --town=NAME            the town name (its first 21 characters are kept)\n",
                request, toCodePage),
      boxOption("--longitude", form1::longitudeBox,
                "  --longitude=D.MMSS     degrees.minutesseconds, negative west: 8.2359\n", request,
                toCodePage),
      boxOption("--latitude", form1::latitudeBox,
                "  --latitude=D.MMSS      degrees.minutesseconds, negative south: 47.4559\n",
                request, toCodePage),
      boxOption("--time-zone", form1::timeZoneBox,
                "  --time-zone=HOURS      hours east of Greenwich: 1, 0, -5, 5.5\n", request,
                toCodePage),
      {"--zone",
       "  --zone=AREA/CITY       a time zone of the zone database instead of --time-zone\n"
       "                         and --summertime: its standard time and summertime of\n"
       "                         every day (Europe/Zurich, America/New_York; 'sunrise\n"
       "                         zones TEXT' lists the names)\n",
       [&request](const std::string& value) {
         if (value.empty()) return std::string("--zone needs the name of a time zone");
         request.zoneName = value;
         return std::string();
       }},
      boxOption("--altitude", form1::altitudeBox,
                "  --altitude=DEGREES     altitude of the sun's centre (default 0.002444)\n",
                request, toCodePage),
  };
  options.push_back(
      {"--summertime",
       "  --summertime=no|yes|START-END\n"
       "                         no (default), yes (last weekend of March to last\n"
       "                         weekend of October) or between the last weekends\n"
       "                         of the months START and END (1 to 99), e.g. 4-9\n",
       [&request](const std::string& value) { return applySummertime(request, value); }});
  options.push_back(
      {"--place",
       "  --place=NAME           the town, its coordinates and its zone from the\n"
       "                         world's cities (see sunrise places); a name several\n"
       "                         have takes its country: \"Sydney, Australia\"\n",
       [&request](const std::string& value) {
         if (value.empty()) return std::string("--place needs the name of a city");
         request.placeName = value;
         return std::string();
       }});
  options.push_back({"--locations",
                     "  --locations=PATH       read --place from PATH instead of the installed\n"
                     "                         locations database\n",
                     [&request](const std::string& value) {
                       if (value.empty()) return std::string("--locations needs a file name");
                       request.locationsPath = value;
                       return std::string();
                     }});
  options.push_back({"--driver", driverHelp(), [&request](const std::string& value) {
                       if (value.size() != 1 || value[0] < '1' || value[0] > '0' + driverCount)
                         return "--driver must be a number from 1 to 6, not '" + value + "'";
                       request.driver = value[0] - '0';
                       return std::string();
                     }});
  options.push_back(
      {"--output",
       "  --output=DEST          write to the file DEST (its old contents replaced) instead\n"
       "                         of the standard output\n"
       "                         (lp or lp:QUEUE: to the print spooler; a name ending\n"
       "                         in .pdf: a PDF document)\n",
       [&request](const std::string& value) {
         if (value.empty()) return std::string("--output needs a file name");
         request.outputPath = value;
         return std::string();
       }});
  return options;
}

int applyPlace(PlaceRequest& request, const CliContext& context) {
  // --zone names the whole clock: beside --time-zone or --summertime one of
  // them would be ignored without a word.
  if (request.zoneName) {
    if (request.boxes.contains(form1::timeZoneBox)) {
      context.err << commandLineError("--zone cannot be given together with --time-zone");
      return 2;
    }
    if (request.summertimeGiven) {
      context.err << commandLineError("--zone cannot be given together with --summertime");
      return 2;
    }
  }
  if (request.placeName)
    if (const int status = applyPlaceName(request, context); status != 0) return status;
  if (request.zoneName) return useZone(request, context, *request.zoneName);
  return 0;
}

PlaceRun::PlaceRun(const PlaceRequest& request, std::ostream& err, platform::Printer& printer)
    : dialogs_(err, programName, request.summertimeAnswer), platform_{window_, dialogs_, screen,
                                                                      printer, storage_, silence_,
                                                                      silence_} {
  loadForm1(state, platform_);
  // The boxes as the user would leave them.
  window_.setText(form1::altitudeBox, defaultAltitude);
  for (const auto& [control, text] : request.boxes) window_.setText(control, text);
  window_.setSelected(request.summertimeOption, true);
  window_.setText(form1::driverList, printerDriverItems[request.driver - 1]);
  state.clockRule = request.clock.get();
}
