// The town of a subcommand from the town file.
#include "cli/saved_town.h"

#include <filesystem>
#include <memory>
#include <string_view>

#include "places/letters.h"
#include "platform/model/code_page.h"
#include "towns/town_lookup.h"
#include "towns/town_record.h"

namespace {

// The place options --saved stands for.
constexpr std::string_view typedPlaceOptions[] = {"--town", "--longitude", "--latitude",
                                                  "--time-zone", "--place"};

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
      {"--saved",
       "  --saved=NAME           the town saved under NAME in the town file, found as\n"
       "                         SEEK finds it (instead of --town ... --time-zone)\n",
       [&request](const std::string& v) {
         if (v.empty()) return std::string("--saved needs a town name");
         request.saved = v;
         return std::string();
       }});
  options.push_back({"--town-file",
                     "  --town-file=PATH       the town file of --saved (default: Dataorte here)\n",
                     [&request](const std::string& v) {
                       if (v.empty()) return std::string("--town-file needs a file name");
                       request.townFile = v;
                       return std::string();
                     }});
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
  bool complete = true;
  const std::string name =
      context.toCodePage ? context.toCodePage(*request.saved, complete) : *request.saved;
  if (!complete) return "--saved holds characters the town file cannot hold: '" + shown + "'";
  auto list = std::make_unique<TownList>();
  std::int16_t total = 0;
  if (const platform::Status read = readTownFile(*context.storage, path, *list, total); !read)
    return read.message;
  const TownMatches matches = matchTowns(*list, total, name);
  if (matches.towns.empty())
    return "no town in " + shownPath + " is called or contains '" + shown + "'";
  if (matches.towns.size() > 1) {
    std::string complaint = "'" + shown + "' fits " + std::to_string(matches.towns.size()) +
                            " towns in " + shownPath + "; name one of them exactly:";
    for (const std::int16_t k : matches.towns)
      complaint += "\n  " + fieldText(list->townNames[k]) + "  (" +
                   fieldText(list->townLongitudes[k]) + " " + fieldText(list->townLatitudes[k]) +
                   " " + fieldText(list->townTimeZones[k]) + ")";
    return complaint;
  }
  const std::int16_t k = matches.towns.front();
  place.town = withoutFill(list->townNames[k].str());
  place.longitude = withoutFill(list->townLongitudes[k].str());
  place.latitude = withoutFill(list->townLatitudes[k].str());
  // --zone gives the clock in the place of the saved time zone.
  if (!place.zoneName) place.timeZone = withoutFill(list->townTimeZones[k].str());
  return "";
}
