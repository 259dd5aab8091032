// The calculation screen's header and printer line.
#include "output/calculation_header.h"

#include <string>
#include <string_view>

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

}  // namespace

void showCalculationHeader(const ProgramState& state, platform::TextScreen& screen) {
  screen.setTextMode();
  screen.setColours(foreground, background, border);
  screen.printLine(starLine);
  screen.printLine(std::string(yearLabel) + numberItem(state.year));
  screen.printLine(std::string(altitudeLabel) + numberItemDouble(state.sunAltitude));
  // The town data are shown as typed, before the computation converts them.
  screen.printLine(std::string(townLabel) + state.townName.str());
  screen.printLine(std::string(longitudeLabel) + state.longitudeText.str());
  screen.printLine(std::string(latitudeLabel) + state.latitudeText.str());
  screen.printLine(std::string(timeZoneLabel) + state.timeZoneText.str());
}

void showPrinterReady(platform::TextScreen& screen) { screen.printLine(printerReadyLine); }
