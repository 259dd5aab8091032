// Preparing and finishing a printed sheet for each of the six printer
// drivers: 1 NEC P6 continuous paper, 2 HP Deskjet single sheet, 3 other
// single sheet feeders, 4 other manual sheet feeders, 5 other continuous
// paper, 6 other continuous or single.
#include "output/printer_setup.h"

#include <string>

#include "output/printer_codes.h"

namespace {

constexpr std::string_view deskjetSwitchOnHint =
    " some computers expect that the printer is first swiched on!";
constexpr std::string_view newSheetPrompt =
    " Bitte neues Blatt einlegen und an den Anfang, weiter <ENTER>";

}  // namespace

std::string printerSetUpBytes(std::int16_t driver) {
  using namespace printerCode;
  std::string bytes;
  switch (driver) {
    case 1:
      bytes.append(necFirstCommand);
      bytes.append(escpDraftQuality);
      bytes.append(escpMasterSelectPlain);
      bytes.append(escpPageLength12Inches);
      break;
    case 2:
      bytes.append(pclPortrait);
      bytes.append(pclSymbolSetPc8);
      bytes.append(pclCourier10);
      bytes.append(pclPaperFromTray);
      break;
    case 3:
    case 4:
    case 6:
      bytes.append(lineEnd);
      break;
    case 5:
      bytes.append(escpPageLength12Inches);
      break;
    default:
      break;
  }
  return bytes;
}

std::string printerPageEndBytes(std::int16_t driver) {
  using namespace printerCode;
  std::string bytes;
  switch (driver) {
    case 1:
    case 5:
    case 6:
      bytes.append(formFeed);
      break;
    case 2:
      bytes.append(pclEjectSheet);
      break;
    case 3:
      for (int i = 0; i < sheetFeedLines; ++i) bytes.append(lineEnd);
      break;
    default:  // driver 4 asks for the sheet on the screen instead
      break;
  }
  return bytes;
}

platform::Status setUpPrinter(std::int16_t driver, platform::Printer& printer,
                              platform::TextScreen& screen) {
  if (driver == 2) screen.printLine(deskjetSwitchOnHint);
  const std::string bytes = printerSetUpBytes(driver);
  if (bytes.empty()) return platform::Status::success();
  return printer.send(bytes);
}

platform::Status endPrinterPage(std::int16_t driver, platform::Printer& printer,
                                platform::TextScreen& screen) {
  if (driver == 4) {
    if (printer.startsSheetsItself()) return platform::Status::success();
    // Whatever is typed before ENTER is of no interest: the answer only
    // says the new sheet is in.
    (void)screen.inputLine(newSheetPrompt);
    return platform::Status::success();
  }
  const std::string bytes = printerPageEndBytes(driver);
  if (bytes.empty()) return platform::Status::success();
  return printer.send(bytes);
}
