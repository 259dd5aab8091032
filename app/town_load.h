// The window's load of the town file, with what it says on the screen and
// in boxes, and the boxes of a town file that cannot be opened, read or
// written, or that is full.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "solar/program_state.h"

// Refills the town lists from the file (towns/town_file.h,
// readTownsAsLoaded) and sets townTotal: an empty line and " loaded towns
// from diskette: " with the count on the screen, a box when the file holds
// no record. A file of more than 3000 records loads its first 3000 and says
// so in a box. When the file cannot be opened or read, a box names the file
// and the reason, the lists stay empty, townTotal is 0 and the result is
// false: the caller ends its command. What of the companion of zones was
// ignored is said in one box.
bool loadTowns(ProgramState& state, platform::Platform& p);

// The box for a town file that could not be opened, read or written.
inline constexpr std::string_view townFileCouldNotBeOpened = "opened";
inline constexpr std::string_view townFileCouldNotBeRead = "read";
inline constexpr std::string_view townFileCouldNotBeWritten = "written";
void showTownFileFault(platform::Dialogs& dialogs, std::string_view verb,
                       const platform::Status& status);
// The box for a SAVE refused because the lists are full.
void showTownFileFull(platform::Dialogs& dialogs);
