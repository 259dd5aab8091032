// Reading the main window at the start of CALCULATE and CALC+PRINT: the
// window's boxes become the computation's query (the driver, the altitude,
// the year, the summertime choice and the town), which the computation
// reads into the program state with its refusals; "individual" asks for
// its months.
#pragma once

#include <string>
#include <string_view>

#include "computation/period.h"
#include "computation/year_request.h"
#include "platform/platform.h"
#include "solar/program_state.h"

// Text line of combo1 until the user chooses a driver; not an item.
inline constexpr std::string_view driverPrompt = "   choose the printer driver";

// The query the window's boxes make for `output`: the sought town (after SEEK) in the
// place of the four town boxes; the summertime months not yet asked. A
// zone's name in the time-zone box (zones/zone_names.h: "America/New_York",
// "new york") makes the zone's clock, held in state.windowClock, the
// request's clock, and the summertime buttons do not apply; a text that is
// meant as a zone but names none (or several) leaves the box's message in
// `zoneFault`. A number in the box is read as it always was.
PeriodQuery windowQuery(ProgramState& state, const platform::Window& window, PeriodOutput output,
                        std::string& zoneFault);

// The year whose standard time a zone gives the town file: the year box's
// year, or this year when the box holds none.
int zoneStandardYear(const platform::Window& window);

// Reads the window in one pass into `state` (readPeriodQuery), the query
// into `query` for the computation. Returns false after showing the
// refusal's message box; what was stored before the refusing test stays
// stored. With a zone, a year beyond the clock changes the system's zone
// files list is refused too.
bool readParameters(ProgramState& state, platform::Platform& p, PeriodOutput output,
                    PeriodQuery& query);

// The month dialog of "individual": asks until both months are non-zero.
SummertimeMonths summertimeDialog(platform::Dialogs& dialogs);
