// The click handlers of the town-file column: SEEK, SAVE, CHANGE, SHOW, LIST.
// Each records its code, swaps the main window for the text screen and back,
// and leaves its report line in Picture1.
#include "app/town_commands.h"

#include <string>
#include <string_view>

#include "app/commands.h"
#include "app/form1_controls.h"
#include "app/parameters.h"
#include "app/save_change.h"
#include "app/seek.h"
#include "app/show_list.h"
#include "app/town_load.h"
#include "solar/number_text.h"
#include "towns/town_file.h"
#include "zones/zone_clock.h"
#include "zones/zone_names.h"

namespace {

constexpr std::string_view foundStatus = " found      : ";
constexpr std::string_view savedStatus = " saved      : ";
constexpr std::string_view changedStatus = " changed    : ";
constexpr std::string_view saveGateMessage = "not allowed! found town already saved!";
constexpr std::string_view saveEmptyMessage = "not allowed! first input datas of the town!";
constexpr std::string_view saveEmptyTitle = "S T O P";
constexpr std::string_view savedTitle = "SAVE A TOWN";
constexpr std::string_view savedPrefix = "saved= ";
constexpr std::string_view savedSuffix = " +1 town";

constexpr std::string_view townBoxes[] = {form1::townBox, form1::longitudeBox, form1::latitudeBox,
                                          form1::timeZoneBox};

std::string statusLine(std::string_view prefix, const ProgramState& state) {
  return std::string(prefix) + state.townName.str();
}

bool previousWas(const ProgramState& state, const std::string& code) {
  return state.commandHistory.previous == code;
}

}  // namespace

void seekCommand(ProgramState& state, platform::Platform& p) {
  hideWindow(p);
  pushCommand(state, commandCode::seek);
  (void)seekTown(state, p, previousWas(state, commandCode::seek));
  restoreWindow(p);
  for (std::string_view box : townBoxes) p.window.setText(box, "");
  // A town saved with its zone brings it back into the time-zone box.
  if (state.matchCount != 0 && !state.zoneName.empty())
    p.window.setText(form1::timeZoneBox, state.zoneName);
  showStatus(p, statusLine(foundStatus, state));
}

void saveCommand(ProgramState& state, platform::Platform& p) {
  pushCommand(state, commandCode::save);
  if (!(state.townTotal == 1 && state.matchCount == 0)) {
    (void)p.dialogs.messageBox(saveGateMessage, "", platform::Buttons::Ok);
    return;
  }
  for (std::string_view box : townBoxes) {
    if (p.window.text(box).empty()) {
      (void)p.dialogs.messageBox(saveEmptyMessage, saveEmptyTitle, platform::Buttons::Ok);
      return;
    }
  }
  // A zone's name: the record holds its standard time, the companion the zone.
  std::string timeZone = p.window.text(form1::timeZoneBox);
  std::string zone;
  if (looksLikeZoneName(timeZone)) {
    const ZoneFound found = findTypedZone(timeZone);
    if (!found.clock) {
      (void)p.dialogs.messageBox(found.message, unknownZoneTitle, platform::Buttons::Ok);
      return;
    }
    zone = found.clock->name();
    timeZone = standardTimeZoneText(*found.clock, zoneStandardYear(p.window));
  }
  state.townName = p.window.text(form1::townBox);
  state.longitudeText = p.window.text(form1::longitudeBox);
  state.latitudeText = p.window.text(form1::latitudeBox);
  state.timeZoneText = timeZone;

  hideWindow(p);
  const AppendResult result = appendTown(state, p.storage, townFileName, zone);
  switch (result.outcome) {
    case AppendOutcome::saved:
      (void)p.dialogs.messageBox(std::string(savedPrefix) + numberTextSingle(result.recordsBefore) +
                                     std::string(savedSuffix),
                                 savedTitle, platform::Buttons::Ok);
      break;
    case AppendOutcome::full:
      showTownFileFull(p.dialogs);
      break;
    case AppendOutcome::nameTaken:  // SAVE takes a name twice, as it always did
      break;
    case AppendOutcome::damaged:  // only the command line's save checks the file first
    case AppendOutcome::fault:
      showTownFileFault(p.dialogs, townFileCouldNotBeWritten, result.status);
      break;
  }
  restoreWindow(p);
  // Nothing was saved after a refusal or a fault: the status box keeps its line.
  if (result.outcome == AppendOutcome::saved) showStatus(p, statusLine(savedStatus, state));
}

void changeCommand(ProgramState& state, platform::Platform& p) {
  pushCommand(state, commandCode::change);
  hideWindow(p);
  const bool written =
      changeTown(state, p, previousWas(state, commandCode::seek), zoneStandardYear(p.window));
  restoreWindow(p);
  if (written) showStatus(p, statusLine(changedStatus, state));
}

void showCommand(ProgramState& state, platform::Platform& p) {
  hideWindow(p);
  pushCommand(state, commandCode::show);
  showTowns(state, p,
            previousWas(state, commandCode::seek) || previousWas(state, commandCode::show),
            TownsTo::screen);
  restoreWindow(p);
}

void listCommand(ProgramState& state, platform::Platform& p) {
  hideWindow(p);
  pushCommand(state, commandCode::list);
  showTowns(state, p,
            previousWas(state, commandCode::seek) || previousWas(state, commandCode::show),
            TownsTo::printer);
  restoreWindow(p);
}
