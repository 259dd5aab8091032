// The window's load of the town file: the count on the screen, the boxes of
// an empty, oversized or unreadable file and of the zones ignored.
#include "app/town_load.h"

#include <string>

#include "platform/dialogs.h"
#include "solar/number_text.h"
#include "towns/town_file.h"
#include "towns/town_record.h"

namespace {

constexpr std::string_view loadedTownsLine = " loaded towns from diskette: ";
constexpr std::string_view noDatasStored = " no datas already stored!";
constexpr std::string_view faultTitle = "FAULT";
// "not allowed! the town file already holds 3000 towns!"
constexpr std::string_view fullBefore = "not allowed! the town file already holds ";
constexpr std::string_view fullAfter = " towns!";
constexpr std::string_view fullTitle = "S T O P";
constexpr std::string_view zonesTitle = "TOWN ZONES";

}  // namespace

void showTownFileFault(platform::Dialogs& dialogs, std::string_view verb,
                       const platform::Status& status) {
  std::string message = "The town file ";
  message += townFileName;
  message += " could not be ";
  message += verb;
  message += ":";
  message += platform::messageLineBreak;
  message += status.message.empty() ? std::string("unknown fault") : status.message;
  (void)dialogs.messageBox(message, faultTitle, platform::Buttons::Ok);
}

void showTownFileFull(platform::Dialogs& dialogs) {
  const std::string message =
      std::string(fullBefore) + std::to_string(TownList::capacity) + std::string(fullAfter);
  (void)dialogs.messageBox(message, fullTitle, platform::Buttons::Ok);
}

bool loadTowns(ProgramState& state, platform::Platform& p) {
  const TownsRead r = readTownsAsLoaded(p.storage, state.townList);
  // The count is on the screen before the records are read: a record that
  // cannot be read is said after it.
  if (r.counted) {
    p.screen.endLine();
    p.screen.print(loadedTownsLine);
    p.screen.print(numberItem(r.loaded));
    p.screen.endLine();
  }
  if (r.fault != TownReadFault::none) {
    state.townTotal = 0;
    showTownFileFault(
        p.dialogs,
        r.fault == TownReadFault::open ? townFileCouldNotBeOpened : townFileCouldNotBeRead,
        r.status);
    return false;
  }
  state.townTotal = r.loaded;
  if (r.loaded == 0) {
    (void)p.dialogs.messageBox(noDatasStored, "", platform::Buttons::Ok);
    return true;
  }
  if (!r.zonesIgnored.empty())
    (void)p.dialogs.messageBox(r.zonesIgnored, zonesTitle, platform::Buttons::Ok);
  if (r.count > TownList::capacity) {
    std::string message = "The town file ";
    message += townFileName;
    message += " holds";
    message += numberItem(r.count);
    message += "towns.";
    message += platform::messageLineBreak;
    message += "Only the first " + std::to_string(TownList::capacity) +
               " were loaded; the others were not.";
    (void)p.dialogs.messageBox(message, "", platform::Buttons::Ok);
  }
  return true;
}
