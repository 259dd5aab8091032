// Showing the towns page by page on the screen, or listing them on the printer.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "solar/program_state.h"

enum class TownsTo { screen, printer };

// Heading over the columns of the town row.
inline constexpr std::string_view townListHeading =
    " No  town                      longitude   latitude    time zone";

// Loads the town file unless `reuseLoadedTowns` (the command before was SEEK
// or SHOW), announces the page count, asks for a page and shows it, then the
// page the user names next, until an empty reply. Pages hold 20 rows; a page
// number outside 1..150 shows the nearest of those pages. To the printer each
// page goes as one job; a printer fault is shown in a box and ends the list.
void showTowns(ProgramState& state, platform::Platform& p, bool reuseLoadedTowns, TownsTo to);
