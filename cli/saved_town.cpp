// The town of a subcommand from the town file.
#include "cli/saved_town.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "places/letters.h"
#include "platform/model/code_page.h"
#include "towns/town_lookup.h"
#include "towns/town_record.h"

namespace {

// The place options --saved stands for.
constexpr std::string_view typedPlaceOptions[] = {"--town", "--longitude", "--latitude",
                                                  "--time-zone", "--place"};

// "#12": the town number 12 of the file.
std::optional<int> savedTownNumber(std::string_view text) {
  if (text.size() < 2 || text.size() > 5 || text[0] != '#') return std::nullopt;
  int n = 0;
  for (const char c : text.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

void noteTypedPlace(std::vector<Option>& options, SavedTownRequest& request) {
  for (Option& o : options) {
    for (std::string_view typed : typedPlaceOptions) {
      if (o.name != typed) continue;
      o.apply = [&request, apply = o.apply, typed](const std::string& value) {
        request.placeGiven.emplace_back(typed);
        return apply(value);
      };
    }
  }
}

std::vector<Option> savedTownOptions(SavedTownRequest& request) {
  std::vector<Option> options;
  options.push_back(
      namingOption("--saved", request.saved,
                   "  --saved=NAME           the town saved under NAME in the town file, found as\n"
                   "                         SEEK finds it, with its zone (instead of --town ...\n"
                   "                         --time-zone); --saved=#12: the town number 12 of the\n"
                   "                         file, for towns of one name\n",
                   "a town name", ValueList::savedTown));
  options.push_back(fileOption("--town-file", request.townFile,
                               "  --town-file=PATH       the town file of --saved (default: " +
                                   std::string(townFileName) + " here)\n"));
  return options;
}

std::string checkSavedTown(const SavedTownRequest& request) {
  if (request.townFile && !request.saved) return "--town-file goes with --saved";
  if (request.saved && !request.placeGiven.empty())
    return "--saved takes the town from the town file: leave out " + request.placeGiven.front();
  return "";
}

std::string fillSavedTown(const SavedTownRequest& request, PlaceRequest& place,
                          const CliContext& context) {
  if (!request.saved) return "";
  const std::string path = request.townFile.value_or(std::string(townFileName));
  std::error_code ignored;
  const std::string shownPath = places::safeText(path);
  if (context.storage == nullptr || !std::filesystem::exists(path, ignored))
    return "the town file " + shownPath + " is not there";
  // What was typed and what the file holds reach the terminal only without
  // their control characters.
  const std::string shown = places::safeText(*request.saved);
  auto fieldText = [](const auto& field) {
    return places::safeText(platform::utf8Of(withoutFill(field.str())));
  };
  auto list = std::make_unique<TownList>();
  std::int16_t total = 0;
  std::string zonesIgnored;
  if (const platform::Status read =
          readTownFile(*context.storage, path, *list, total, zonesIgnored);
      !read)
    return read.message;
  if (!zonesIgnored.empty())
    context.err << programName << ": " << places::safeText(zonesIgnored) << "\n";
  std::int16_t k = 0;
  if (const std::optional<int> number = savedTownNumber(*request.saved)) {
    if (*number < 1 || *number > total)
      return "the town file " + shownPath + " holds towns #1 to #" + std::to_string(total) +
             ", not #" + std::to_string(*number);
    k = static_cast<std::int16_t>(*number);
  } else {
    bool complete = true;
    const std::string name = platform::cp850Of(*request.saved, complete);
    if (!complete)
      return "--saved '" + shown +
             "': " + platform::noPlaceInCodePage(*request.saved, townFileCodePage) +
             ", so no town there is called so";
    const TownMatches matches = matchTowns(*list, total, name);
    if (matches.towns.empty())
      return "no town in " + shownPath + " is called or contains '" + shown + "'";
    if (matches.towns.size() > 1) {
      std::string complaint = "'" + shown + "' fits " + std::to_string(matches.towns.size()) +
                              " towns in " + shownPath +
                              "; name one of them exactly, or choose it by its number "
                              "(--saved=#NUMBER):";
      for (const std::int16_t m : matches.towns)
        complaint += "\n  #" + std::to_string(m) + "  " + fieldText(list->townNames[m]) + "  (" +
                     fieldText(list->townLongitudes[m]) + " " + fieldText(list->townLatitudes[m]) +
                     " " + fieldText(list->townTimeZones[m]) +
                     (list->townZones[m].empty() ? "" : " " + list->townZones[m]) + ")";
      return complaint;
    }
    k = matches.towns.front();
  }
  place.classicTown = withoutFill(list->townNames[k].str());
  place.town = platform::utf8Of(*place.classicTown);
  place.longitude = withoutFill(list->townLongitudes[k].str());
  place.latitude = withoutFill(list->townLatitudes[k].str());
  // --zone gives the clock in the place of the saved time zone; the town's
  // own zone counts unless --summertime asks for the window's rule.
  if (place.zoneName) return "";
  if (!list->townZones[k].empty() && !place.summertimeGiven)
    place.zoneName = list->townZones[k];
  else
    place.timeZone = withoutFill(list->townTimeZones[k].str());
  return "";
}
