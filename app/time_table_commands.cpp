// The commands of the time-table and extras columns: CALCULATE, CALC+PRINT,
// PRINT, SCREEN, HELP and EXIT, each in its fixed order of steps.
#include "app/time_table_commands.h"

#include <cstdint>
#include <string>

#include "app/calculation.h"
#include "app/commands.h"
#include "app/parameters.h"
#include "app/seek.h"
#include "output/help_screen.h"
#include "output/month_view.h"
#include "output/year_table.h"
#include "solar/number_text.h"
#include "solar/year_computation.h"
#include "towns/town_file.h"
#include "towns/town_record.h"

namespace {

constexpr std::string_view calculatedStatus = " calculated : ";
constexpr std::string_view printedStatus = " printed    : ";
// A computation stopped with ESC: the town, then how far the table goes.
constexpr std::string_view stoppedStatus = " stopped    : ";
constexpr std::string_view computedToStatus = " computed to: ";
constexpr std::string_view printedToStatus = " printed to : ";
constexpr std::string_view noDayComputed = "no day";
constexpr std::string_view calculateFirstMessage = "not allowed! calculate first!";
constexpr std::string_view printerFaultTitle = "PRINTER";
constexpr std::string_view printerFaultMessage = "The table could not be printed: ";
constexpr std::string_view townFileFaultTitle = "TOWN FILE";
constexpr std::string_view townFileFaultMessage = "The town file could not be read: ";

bool isCalculated(const ProgramState& state) { return state.calcState == calculatedMarker; }

std::string statusLine(std::string_view label, const ProgramState& state) {
  return std::string(label) + state.townName.str();
}

// "13. 3." for 13 March, the form of the month view's dates.
std::string lastDayText(const StoppedDayLoop& stop) {
  if (stop.month == 0) return std::string(noDayComputed);
  return twoPlaceDot(stop.day) + twoPlaceDot(stop.month);
}

void showFault(platform::Platform& p, std::string_view title, std::string_view lead,
               const platform::Status& status) {
  p.dialogs.messageBox(std::string(lead) + status.message, title, platform::Buttons::Ok);
}

// CALCULATE and CALC+PRINT differ only in their code, their wording for a
// missing town and the printing.
void calculateYear(ProgramState& state, platform::Platform& p, std::string_view code,
                   PeriodOutput output, bool printing) {
  pushCommand(state, code);
  PeriodQuery query;
  if (!readParameters(state, p, output, query)) return;
  hideWindow(p);
  forgetSoughtTown(state);
  const platform::Status printed = runCalculation(query, state, p.screen, p.printer, printing);
  doneTones(p.speaker);
  restoreWindow(p);
  const StoppedDayLoop stop = stoppedDayLoop(state);
  if (stop.stopped) {
    // The days computed stay in the table; the status says it is not whole.
    showStatus(p, statusLine(stoppedStatus, state));
    const bool tablePrinted = printing && printed;
    appendStatus(
        p, std::string(tablePrinted ? printedToStatus : computedToStatus) + lastDayText(stop));
  } else {
    showStatus(p, statusLine(calculatedStatus, state));
  }
  if (!printing) return;
  // The table is computed either way; only a table that reached the printer
  // is reported as printed.
  if (!printed)
    showFault(p, printerFaultTitle, printerFaultMessage, printed);
  else if (!stop.stopped)
    appendStatus(p, statusLine(printedStatus, state));
}

}  // namespace

void calculateCommand(ProgramState& state, platform::Platform& p) {
  calculateYear(state, p, commandCode::calculate, PeriodOutput::calculate, false);
}

void calcPrintCommand(ProgramState& state, platform::Platform& p) {
  calculateYear(state, p, commandCode::calcPrint, PeriodOutput::calcPrint, true);
}

void printCommand(ProgramState& state, platform::Platform& p) {
  hideWindow(p);
  pushCommand(state, commandCode::print);
  if (!isCalculated(state)) {
    p.dialogs.messageBox(calculateFirstMessage, "", platform::Buttons::Ok);
    restoreWindow(p);
    return;
  }
  const platform::Status printed = printYearTable(state, p.printer, p.screen);
  restoreWindow(p);
  if (printed)
    showStatus(p, statusLine(printedStatus, state));
  else
    showFault(p, printerFaultTitle, printerFaultMessage, printed);
}

void screenCommand(ProgramState& state, platform::Platform& p) {
  hideWindow(p);
  pushCommand(state, commandCode::screen);
  if (isCalculated(state))
    showMonthView(state, p.screen);
  else
    p.dialogs.messageBox(calculateFirstMessage, "", platform::Buttons::Ok);
  restoreWindow(p);
}

void helpCommand(ProgramState& state, platform::Platform& p) {
  pushCommand(state, commandCode::help);
  hideWindow(p);
  p.screen.setTextMode();
  p.screen.setColours(14, 1, 0);
  std::int64_t bytes = 0;
  const platform::Status measured = townFileLength(p.storage, bytes);
  if (measured) {
    // The count is not rounded: a damaged file shows as a fraction of a town.
    const double townCount = static_cast<double>(bytes) / townRecordLength;
    showHelpScreen(p.screen, townCount, p.system.stackNeverUsed(), p.system.freeDataMemory());
  } else {
    showFault(p, townFileFaultTitle, townFileFaultMessage, measured);
  }
  restoreWindow(p);
}

void exitCommand(ProgramState& state) { pushCommand(state, commandCode::exit); }
