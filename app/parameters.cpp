// Reading the main window into the program state, with its refusals.
#include "app/parameters.h"

#include <charconv>
#include <chrono>
#include <string>

#include "app/commands.h"
#include "app/form1_controls.h"
#include "output/printer_setup.h"
#include "solar/numeric_value.h"
#include "towns/save_change.h"
#include "zones/zone_clock.h"
#include "zones/zone_names.h"

namespace {

// Turns the window's boxes into a YearRequest and has it read into the program state.
// readParameters drives the sequence: windowRequest collects the texts, a zone fault stops before
// anything is read, and readYearRequest then accepts, refuses or asks for the summertime months,
// in which case the dialog runs and the same request is read a second time. A sought town and the
// zone's clock live in the state, so the request depends on both window and state.
constexpr std::string_view inputStatus = " input";

constexpr std::string_view summertimePrompt =
    "Sommertime from last weekend of month No.## to last weekend of month No.## ...";
constexpr std::string_view summertimeTitle = "summertime changes from march to october  o.k.?";
constexpr std::string_view summertimeDefault = "Start=03  End=10";

// The months are read by position: the user overwrites the two digits after
// "Start=" and the last two characters of the default answer.
std::int16_t monthAt(const std::string& answer, std::size_t position, std::size_t count) {
  // An answer too short to reach the position counts as month 0, which makes the dialog ask again;
  // substr would throw for a position beyond the end.
  if (position >= answer.size()) return 0;
  return roundToInt16(numericValue(std::string_view(answer).substr(position, count)));
}

}  // namespace

SummertimeMonths summertimeDialog(platform::Dialogs& dialogs) {
  SummertimeMonths months;
  do {
    std::string answer = dialogs.inputBox(summertimePrompt, summertimeTitle, summertimeDefault);
    // The default answer gives 3 from positions 6 and 7 and 10 from its last two characters. An
    // empty answer gives 0 for both and repeats the question.
    months.start = monthAt(answer, 6, 2);
    months.end = monthAt(answer, answer.size() < 2 ? 0 : answer.size() - 2, 2);
  } while (months.start == 0 || months.end == 0);
  return months;
}

int zoneStandardYear(const platform::Window& window) {
  const std::string text = window.text(form1::yearBox);
  int year = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  // The whole text must be a number: "2024x" stops the parse before the end and falls back to the
  // current year.
  if (error == std::errc() && end == text.data() + text.size() && year >= firstRequestYear &&
      year <= lastRequestYear)
    return year;
  // The clock counts in UTC, so around New Year this can differ from the local year.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day(today).year());
}

YearRequest windowRequest(ProgramState& state, const platform::Window& window,
                          std::string& zoneFault) {
  zoneFault.clear();
  YearRequest request;
  const std::string driverText = window.text(form1::driverList);
  if (driverText != driverPrompt) {
    // A text that is no item keeps the driver chosen before.
    request.driver = state.printerDriver;
    for (std::size_t i = 0; i < printerDriverItems.size(); ++i)
      if (driverText == printerDriverItems[i]) request.driver = static_cast<std::int16_t>(i + 1);
  }
  request.altitude = window.text(form1::altitudeBox);
  request.year = window.text(form1::yearBox);
  if (window.selected(form1::summertimeYes)) request.summertime = SummertimeChoice::yes;
  // Tested after "yes", so "individual" wins if both are selected; with neither, the request keeps
  // its initial choice.
  if (window.selected(form1::summertimeIndividual))
    request.summertime = SummertimeChoice::individual;
  if (state.matchCount == 0) {
    request.town = window.text(form1::townBox);
    request.longitude = window.text(form1::longitudeBox);
    request.latitude = window.text(form1::latitudeBox);
    request.timeZone = window.text(form1::timeZoneBox);
  } else {
    // The town SEEK found stands for the next calculation.
    request.town = state.townName.str();
    request.longitude = state.longitudeText.str();
    request.latitude = state.latitudeText.str();
    request.timeZone = state.timeZoneText.str();
  }
  // A zone's name in the time-zone box (SEEK puts a found town's zone there):
  // its clock in the place of the time zone and the summertime buttons.
  if (const std::string typed = window.text(form1::timeZoneBox); looksLikeZoneName(typed)) {
    ZoneFound zone = findTypedZone(typed);
    if (!zone.clock) {
      zoneFault = zone.message;
      // The request is incomplete here, so a caller has to check zoneFault before using it.
      return request;
    }
    // The state owns the clock and the request only points to it; the next named zone replaces it,
    // so a request must not be kept beyond that.
    state.windowClock = std::move(zone.clock);
    request.clock = state.windowClock.get();
    // The clock brings its own summertime, so a choice from the buttons would add a second shift.
    request.summertime = SummertimeChoice::no;
  }
  return request;
}

bool readParameters(ProgramState& state, platform::Platform& p,
                    std::string_view missingTownMessage) {
  std::string zoneFault;
  YearRequest request = windowRequest(state, p.window, zoneFault);
  if (!zoneFault.empty()) {
    p.dialogs.messageBox(zoneFault, unknownZoneTitle, platform::Buttons::Ok);
    return false;
  }
  RequestReading reading = readYearRequest(request, state, missingTownMessage);
  if (reading.outcome == RequestReading::Outcome::needsMonths) {
    request.months = summertimeDialog(p.dialogs);
    reading = readYearRequest(request, state, missingTownMessage);
  }
  // Depends on how far the reading got, not on its outcome, so the status can appear before a
  // refusal's message box.
  if (reading.inputReached) showStatus(p, inputStatus);
  if (reading.outcome == RequestReading::Outcome::accepted) return true;
  p.dialogs.messageBox(reading.message, reading.title, platform::Buttons::Ok);
  return false;
}
