// Seeking a town by name in the town lists: exact, then as part of a name.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "solar/program_state.h"

// Asks for a name, loads the town file unless `reuseLoadedTowns` (the
// command before this one was SEEK: its lists are used as they are), offers the matches and makes
// the chosen town current (with its zone in zoneName, empty for a town
// without one). Sets matchCount (towns offered). Returns the town this seek made
// current, 0 when it made none (nothing found, "e" at the first partial offer, or a file fault).
std::int16_t seekTown(ProgramState& state, platform::Platform& p, bool reuseLoadedTowns);

// Forgets what the last seek loaded and found: the register holds one town
// (the one in the boxes) and no match is pending. The next SEEK reads the
// town file again.
void forgetSoughtTown(ProgramState& state);
