// Reading the main window into the program state, with its refusals.
#include "app/parameters.h"

#include <string>

#include "app/commands.h"
#include "app/form1_controls.h"
#include "solar/numeric_value.h"
#include "solar/year_computation.h"

namespace {

constexpr std::string_view noDriverMessage = "Please first choose the printer driver!";
constexpr std::string_view noDriverTitle = "S T O P !";
constexpr std::string_view noYearMessage = "Please first input the year!";
constexpr std::string_view stopTitle = "S T O P";
constexpr std::string_view inputStatus = " input";
// The place must be on the Earth: its range, as the user types it.
constexpr std::string_view longitudeRangeMessage =
    "Please input a longitude from -180 to 180 degrees (west negative)!";
constexpr std::string_view latitudeRangeMessage =
    "Please input a latitude from -90 to 90 degrees (south negative)!";
constexpr std::string_view timeZoneRangeMessage =
    "Please input a time zone from -14 to 14 hours (west negative)!";

constexpr std::string_view summertimePrompt =
    "Sommertime from last weekend of month No.## to last weekend of month No.## ...";
constexpr std::string_view summertimeTitle = "summertime changes from march to october  o.k.?";
constexpr std::string_view summertimeDefault = "Start=03  End=10";

constexpr std::int16_t standardStartMonth = 3;
constexpr std::int16_t standardEndMonth = 10;
constexpr std::int16_t fallbackDriver = 6;

void refuse(platform::Platform& p, std::string_view message, std::string_view title) {
  p.dialogs.messageBox(message, title, platform::Buttons::Ok);
}

// The months are read by position: the user overwrites the two digits after
// "Start=" and the last two characters of the default answer.
std::int16_t monthAt(const std::string& answer, std::size_t position, std::size_t count) {
  if (position >= answer.size()) return 0;
  return roundToInt16(numericValue(std::string_view(answer).substr(position, count)));
}

}  // namespace

void summertimeDialog(ProgramState& state, platform::Dialogs& dialogs) {
  do {
    std::string answer = dialogs.inputBox(summertimePrompt, summertimeTitle, summertimeDefault);
    state.summertimeStartMonth = monthAt(answer, 6, 2);
    state.summertimeEndMonth = monthAt(answer, answer.size() < 2 ? 0 : answer.size() - 2, 2);
  } while (state.summertimeStartMonth == 0 || state.summertimeEndMonth == 0);
}

bool readParameters(ProgramState& state, platform::Platform& p,
                    std::string_view missingTownMessage) {
  const std::string driverText = p.window.text(form1::driverList);
  if (driverText == driverPrompt) {
    refuse(p, noDriverMessage, noDriverTitle);
    return false;
  }
  for (std::size_t i = 0; i < printerDriverItems.size(); ++i)
    if (driverText == printerDriverItems[i]) state.printerDriver = static_cast<std::int16_t>(i + 1);

  state.sunAltitude = numericValue(p.window.text(form1::altitudeBox));

  // A year beyond the 16-bit range cannot be held; it is refused like a missing one.
  const double yearValue = numericValue(p.window.text(form1::yearBox));
  if (!fitsInt16(yearValue)) {
    refuse(p, noYearMessage, stopTitle);
    return false;
  }
  state.year = roundToInt16(yearValue);
  if (state.year == 0) {
    refuse(p, noYearMessage, stopTitle);
    return false;
  }

  state.summertimeMode = 0;
  if (p.window.selected(form1::summertimeYes)) {
    state.summertimeMode = 1;
    state.summertimeStartMonth = standardStartMonth;
    state.summertimeEndMonth = standardEndMonth;
  }
  if (p.window.selected(form1::summertimeIndividual)) {
    state.summertimeMode = 1;
    summertimeDialog(state, p.dialogs);
  }

  showStatus(p, inputStatus);

  if (state.printerDriver < 1 || state.printerDriver > 5) state.printerDriver = fallbackDriver;

  if (state.matchCount == 0) {
    const std::string name = p.window.text(form1::townBox);
    const std::string longitude = p.window.text(form1::longitudeBox);
    const std::string latitude = p.window.text(form1::latitudeBox);
    const std::string timeZone = p.window.text(form1::timeZoneBox);
    if (name.empty() || longitude.empty() || latitude.empty() || timeZone.empty()) {
      refuse(p, missingTownMessage, stopTitle);
      return false;
    }
    state.townName = name;
    state.longitudeText = longitude;
    state.latitudeText = latitude;
    state.timeZoneText = timeZone;
  }
  switch (checkPlace(state)) {
    case PlaceFault::none:
      return true;
    case PlaceFault::longitude:
      refuse(p, longitudeRangeMessage, stopTitle);
      return false;
    case PlaceFault::latitude:
      refuse(p, latitudeRangeMessage, stopTitle);
      return false;
    case PlaceFault::timeZone:
      refuse(p, timeZoneRangeMessage, stopTitle);
      return false;
  }
  return false;
}
