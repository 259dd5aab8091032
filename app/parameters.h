// Reading the main window into the program state at the start of CALCULATE
// and CALC+PRINT: the driver, the altitude, the year, the summertime choice
// and the town, with the refusals and the summertime month dialog.
#pragma once

#include <array>
#include <string_view>

#include "platform/platform.h"
#include "solar/program_state.h"

// Text line of combo1 until the user chooses a driver; not an item.
inline constexpr std::string_view driverPrompt = "   choose the printer driver";
// The items of combo1 in list order; item n selects driver n.
inline constexpr std::array<std::string_view, 6> printerDriverItems = {
    "   NEC P6 continuous paper",     "   HP Deskjet single sheet", "   other single sheet feeders",
    "   other manuell sheet feeders", "   other continuous paper",  "   other continuous or single",
};

// Messages for missing town data: CALCULATE and CALC+PRINT word it differently.
inline constexpr std::string_view missingTownCalculate =
    "Please first input name of town, longitude, latitude and time zone!";
inline constexpr std::string_view missingTownCalcPrint =
    "Please input name of town, longitude, latitude and time zone!";

// Reads the window in one pass. Returns false after showing the refusal's
// message box; what was stored before the refusing test stays stored.
bool readParameters(ProgramState& state, platform::Platform& p,
                    std::string_view missingTownMessage);

// The month dialog of "individual": asks until both months are non-zero.
void summertimeDialog(ProgramState& state, platform::Dialogs& dialogs);
