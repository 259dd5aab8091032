// The calculation screen: text mode and colours, a blank day table, the
// parameter header, then the year computation and, for CALC+PRINT, the
// printed table.
#include "output/calculation_header.h"

#include <string>
#include <string_view>

#include "output/year_table.h"
#include "solar/number_text.h"
#include "solar/year_computation.h"

namespace {

// Colours of the calculation screen: light grey on blue, black border.
constexpr int foreground = 7;
constexpr int background = 1;
constexpr int border = 0;

constexpr std::string_view yearLabel = " year      = ";
constexpr std::string_view altitudeLabel = " altitude  = ";
constexpr std::string_view townLabel = " town      = ";
constexpr std::string_view longitudeLabel = " longitude = ";
constexpr std::string_view latitudeLabel = " latitude  = ";
constexpr std::string_view timeZoneLabel = " time zone = ";
constexpr std::string_view printerReadyLine = " printer already ON LINE?   paper at first line?";
// The command code of CALC+PRINT in the command history.
constexpr std::string_view calcPrintCode = "rd";

}  // namespace

platform::Status runCalculation(ProgramState& state, platform::TextScreen& screen,
                                platform::Printer& printer) {
  screen.setTextMode();
  screen.setColours(foreground, background, border);
  state.dayTable.clear();
  state.calcState.clear();

  screen.printLine(starLine);
  screen.printLine(std::string(yearLabel) + numberItem(state.year));
  screen.printLine(std::string(altitudeLabel) + numberItemDouble(state.sunAltitude));
  // The town data are shown as typed, before the computation converts them.
  screen.printLine(std::string(townLabel) + state.townName.str());
  screen.printLine(std::string(longitudeLabel) + state.longitudeText.str());
  screen.printLine(std::string(latitudeLabel) + state.latitudeText.str());
  screen.printLine(std::string(timeZoneLabel) + state.timeZoneText.str());

  computeYear(state, screen);

  if (state.commandHistory.latest != calcPrintCode) return platform::Status::success();
  screen.printLine(printerReadyLine);
  return printYearTable(state, printer, screen);
}
