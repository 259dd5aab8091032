// The seek: the typed name in capitals is compared with every loaded name,
// first in all 21 characters, and only when none matches, as a part.
#include "app/seek.h"

#include <string>
#include <string_view>

#include "app/town_load.h"
#include "app/town_row.h"
#include "output/number_input.h"
#include "solar/numeric_value.h"
#include "towns/town_file.h"
#include "towns/town_lookup.h"

namespace {

constexpr std::string_view seekPrompt = "please input the name of seeked town.";
constexpr std::string_view seekTitle = "INPUT SEEKED TOWN";
constexpr std::string_view exactContinuePrompt = "                 ...continue by button <ENTER>";
constexpr std::string_view numberPrompt =
    " by which town number do you want to continue calculation?  No. <ENTER>!";
constexpr std::string_view partialLine = " only a part of the letters are corresponding:";
constexpr std::string_view partialPrompt =
    "            ...continue by button <ENTER>  ...exit by <e> <ENTER>";
constexpr std::string_view partialExit = "e";
constexpr std::string_view notFoundMessage = " sorry, name of this town not found !";
constexpr std::string_view notFoundTitle = "FAULT";

void makeCurrent(ProgramState& state, std::int16_t k) {
  const TownList& list = state.townList;
  state.townIndex = k;
  state.townName = list.townNames[k];
  state.longitudeText = list.townLongitudes[k];
  state.latitudeText = list.townLatitudes[k];
  state.timeZoneText = list.townTimeZones[k];
  state.zoneName = list.townZones[k];
}

// A list number from the numbered choice: 0 keeps the last exact match;
// anything that names no loaded town is asked again.
std::int16_t askTownNumber(const ProgramState& state, platform::TextScreen& screen) {
  for (;;) {
    const double m = inputNumber(screen, numberPrompt);
    if (!fitsInt16(m)) continue;
    const std::int16_t n = roundToInt16(m);
    if (n >= 0 && n <= state.townTotal) return n;
  }
}

}  // namespace

std::int16_t seekTown(ProgramState& state, platform::Platform& p, bool reuseLoadedTowns) {
  std::string reply;
  while (reply.empty()) reply = p.dialogs.inputBox(seekPrompt, seekTitle, "");

  if (!reuseLoadedTowns && !loadTowns(state, p)) {
    state.matchCount = 0;
    return 0;
  }
  state.matchCount = 0;
  state.zoneName.clear();
  std::int16_t chosen = 0;
  const TownMatches matches = matchTowns(state.townList, state.townTotal, reply);

  if (matches.exact) {
    for (const std::int16_t k : matches.towns) {
      ++state.matchCount;
      p.screen.endLine();
      showTownRow(state.townList, p.screen, k);
      p.screen.endLine();
      (void)p.screen.inputLine(exactContinuePrompt);
      makeCurrent(state, k);
      chosen = k;
    }
    if (state.matchCount > 1) {
      const std::int16_t m = askTownNumber(state, p.screen);
      if (m == 0) return chosen;
      makeCurrent(state, m);
      return m;
    }
  } else {
    for (const std::int16_t k : matches.towns) {
      ++state.matchCount;
      p.screen.printLine(partialLine);
      showTownRow(state.townList, p.screen, k);
      if (p.screen.inputLine(partialPrompt) == partialExit) return chosen;
      makeCurrent(state, k);
      chosen = k;
    }
  }

  if (state.matchCount == 0)
    (void)p.dialogs.messageBox(notFoundMessage, notFoundTitle, platform::Buttons::Ok);
  return chosen;
}

void forgetSoughtTown(ProgramState& state) {
  state.townTotal = 1;
  state.matchCount = 0;
}
