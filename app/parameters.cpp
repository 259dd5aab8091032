// Reading the main window into the program state, with its refusals.
#include "app/parameters.h"

#include <charconv>
#include <chrono>
#include <string>

#include "app/commands.h"
#include "app/form1_controls.h"
#include "app/save_change.h"
#include "output/printer_setup.h"
#include "platform/model/code_page.h"
#include "solar/numeric_value.h"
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
  if (error == std::errc() && end == text.data() + text.size() && year >= firstRequestYear &&
      year <= lastRequestYear)
    return year;
  return thisYear(std::chrono::system_clock::now());
}

PeriodQuery windowQuery(ProgramState& state, const platform::Window& window, PeriodOutput output,
                        std::string& zoneFault) {
  zoneFault.clear();
  PeriodQuery query;
  query.output = output;
  query.driver.reset();
  const std::string driverText = window.text(form1::driverList);
  if (driverText != driverPrompt) {
    // A text that is no item keeps the driver chosen before.
    query.driver = state.printerDriver;
    for (std::size_t i = 0; i < printerDriverItems.size(); ++i)
      if (driverText == printerDriverItems[i]) query.driver = static_cast<std::int16_t>(i + 1);
  }
  query.altitude = window.text(form1::altitudeBox);
  query.year = window.text(form1::yearBox);
  if (window.selected(form1::summertimeYes)) query.summertime = SummertimeChoice::yes;
  if (window.selected(form1::summertimeIndividual)) query.summertime = SummertimeChoice::individual;
  std::string town;
  if (state.matchCount == 0) {
    town = window.text(form1::townBox);
    query.longitude = window.text(form1::longitudeBox);
    query.latitude = window.text(form1::latitudeBox);
    query.timeZone = window.text(form1::timeZoneBox);
  } else {
    // The town SEEK found stands for the next calculation.
    town = state.townName.str();
    query.longitude = state.longitudeText.str();
    query.latitude = state.latitudeText.str();
    query.timeZone = state.timeZoneText.str();
  }
  // The box holds code page 850: the window's outputs take its bytes.
  query.name = platform::utf8Of(town);
  query.classicName = town;
  // A zone's name in the time-zone box (SEEK puts a found town's zone there):
  // its clock in the place of the time zone and the summertime buttons.
  if (const std::string typed = window.text(form1::timeZoneBox); looksLikeZoneName(typed)) {
    ZoneFound zone = findTypedZone(typed);
    if (!zone.clock) {
      zoneFault = zone.message;
      return query;
    }
    state.windowClock = std::move(zone.clock);
    query.zone = state.windowClock;
    query.summertime = SummertimeChoice::no;
  }
  return query;
}

bool readParameters(ProgramState& state, platform::Platform& p, PeriodOutput output,
                    PeriodQuery& query) {
  std::string zoneFault;
  query = windowQuery(state, p.window, output, zoneFault);
  if (!zoneFault.empty()) {
    p.dialogs.messageBox(zoneFault, unknownZoneTitle, platform::Buttons::Ok);
    return false;
  }
  std::optional<PeriodRefusal> refusal = readPeriodQuery(query, state);
  if (refusal && refusal->needsMonths) {
    query.months = summertimeDialog(p.dialogs);
    refusal = readPeriodQuery(query, state);
  }
  if (!refusal || refusal->inputReached) showStatus(p, inputStatus);
  if (!refusal) return true;
  p.dialogs.messageBox(refusal->windowMessage, refusal->title, platform::Buttons::Ok);
  return false;
}
