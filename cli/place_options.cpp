// The shared place options and the filled main window they describe.
#include "cli/place_options.h"

#include <charconv>

#include "app/form1.h"
#include "app/parameters.h"
#include "app/form1_controls.h"
#include "cli/place_lookup.h"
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

// The zone the city brings: its clock for the day loop, and its standard
// offset in the table's year as the time zone box. With --summertime the
// window's rule is kept and only the standard offset is taken.
int applyPlaceZone(PlaceRequest& request, const CliContext& context, const places::Place& place) {
  const std::optional<int> year = boxYear(request);
  if (!year) return 0;  // the missing or bad year is refused as the window refuses it
  const std::optional<int> minutes = placeOffset(context, place, *year);
  if (!minutes) return 2;
  request.boxes[form1::timeZoneBox] = places::hoursText(*minutes);
  if (request.summertimeGiven) return 0;
  ZoneFound zone = findZone(place.zone);
  if (!zone.clock) {
    context.err << programName << ": " << zone.message << "\n";
    return 2;
  }
  request.clock = std::move(zone.clock);
  return 0;
}

}  // namespace

std::vector<Option> placeOptions(PlaceRequest& request, const TextConverter& toCodePage) {
  std::vector<Option> options = {
      boxOption("--year", form1::yearBox, "  --year=YEAR            the year, for example 1995\n", request,
                toCodePage),
      boxOption("--town", form1::townBox,
                "  --town=NAME            the town name (its first 21 characters are kept)\n",
                request, toCodePage),
      boxOption("--longitude", form1::longitudeBox,
                "  --longitude=D.MMSS     degrees.minutesseconds, negative west: 8.2359\n",
                request, toCodePage),
      boxOption("--latitude", form1::latitudeBox,
                "  --latitude=D.MMSS      degrees.minutesseconds, negative south: 47.4559\n",
                request, toCodePage),
      boxOption("--time-zone", form1::timeZoneBox,
                "  --time-zone=HOURS      hours east of Greenwich: 1, 0, -5, 5.5\n", request,
                toCodePage),
      boxOption("--altitude", form1::altitudeBox,
                "  --altitude=DEGREES     altitude of the sun's centre (default 0.002444)\n",
                request, toCodePage),
  };
  options.push_back({"--summertime",
                     "  --summertime=no|yes|START-END\n"
                     "                         no (default), yes (last weekend of March to last\n"
                     "                         weekend of October) or between the last weekends\n"
                     "                         of the months START and END (1 to 99), e.g. 4-9\n",
                     [&request](const std::string& value) {
                       return applySummertime(request, value);
                     }});
  options.push_back({"--place",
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
       "                         (lp or lp:QUEUE: to the print spooler)\n",
       [&request](const std::string& value) {
         if (value.empty()) return std::string("--output needs a file name");
         request.outputPath = value;
         return std::string();
       }});
  return options;
}

int applyPlace(PlaceRequest& request, const CliContext& context) {
  if (!request.placeName) return 0;
  for (const auto& [control, option] : {std::pair{form1::townBox, "--town"},
                                        std::pair{form1::longitudeBox, "--longitude"},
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
  if (request.boxes.contains(form1::timeZoneBox)) return 0;  // the typed time zone is used
  context.err << uncertainZoneNote(place);
  return applyPlaceZone(request, context, place);
}

PlaceRun::PlaceRun(const PlaceRequest& request, std::ostream& err, platform::Printer& printer)
    : dialogs_(err, programName, request.summertimeAnswer),
      platform_{window_, dialogs_, screen, printer, storage_, silence_, silence_} {
  loadForm1(state, platform_);
  // The boxes as the user would leave them.
  window_.setText(form1::altitudeBox, defaultAltitude);
  for (const auto& [control, text] : request.boxes) window_.setText(control, text);
  window_.setSelected(request.summertimeOption, true);
  window_.setText(form1::driverList, printerDriverItems[request.driver - 1]);
  state.clockRule = request.clock.get();
}
