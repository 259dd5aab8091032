// Preparing and finishing a printed sheet, per printer driver.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/printer.h"
#include "platform/text_screen.h"

// The printer drivers are numbered 1 to 6.
inline constexpr int printerDriverCount = 6;
// Drivers 1 to 5 have their own set-up; every other number prints as the
// last, the driver for any continuous or single sheet.
inline constexpr std::int16_t fallbackDriver = printerDriverCount;
inline constexpr std::int16_t lastOwnDriver = fallbackDriver - 1;
// The driver a chosen number prints as.
constexpr std::int16_t printedDriver(std::int16_t chosen) {
  return chosen < 1 || chosen > lastOwnDriver ? fallbackDriver : chosen;
}

// The printer drivers in their order; item n is driver n.
inline constexpr std::array<std::string_view, printerDriverCount> printerDriverItems = {
    "   NEC P6 continuous paper",     "   HP Deskjet single sheet", "   other single sheet feeders",
    "   other manuell sheet feeders", "   other continuous paper",  "   other continuous or single",
};

// Bytes sent before a sheet and after it (driver 4's page end sends none).
std::string printerSetUpBytes(std::int16_t driver);
std::string printerPageEndBytes(std::int16_t driver);
// Sends the set-up (driver 2 also writes its screen line first).
platform::Status setUpPrinter(std::int16_t driver, platform::Printer& printer,
                              platform::TextScreen& screen);
// Sends the page end (driver 4 asks for a new sheet on the screen instead,
// unless the printer starts each sheet itself).
platform::Status endPrinterPage(std::int16_t driver, platform::Printer& printer,
                                platform::TextScreen& screen);
