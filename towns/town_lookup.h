// Finding a saved town without the screen: the matches of a name as SEEK
// finds them, and the town file read quietly for the subcommands that take a
// saved town.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_file.h"
#include "solar/program_state.h"
#include "towns/town_records.h"

struct TownMatches {
  bool exact = false;               // the towns bear the name in all 21 characters
  std::vector<std::int16_t> towns;  // their list numbers, in file order
};

// `name` as typed (small letters allowed): first the towns whose whole name
// is the name in capitals; only when there is none, every town whose name
// contains it. Only when neither finds a town, the same two steps without
// regard to accents and case ("zurich" and "ZURICH" find ZÜRICH, "lodz"
// finds LÓDZ). A name longer than 21 characters matches no town.
TownMatches matchTowns(const TownList& list, std::int16_t total, std::string_view name);

// Fills the list from the record file `fileName` (names in capitals, as the
// load for SEEK keeps them) and sets `total`. Refuses a damaged file: a
// length that is no whole number of records, more than 3000 towns, or a
// record with control bytes. The message names the file. The towns' zones
// come from the companion; `zonesIgnored` is "" or says what of it was
// ignored.
platform::Status readTownFile(platform::Storage& storage, std::string_view fileName, TownList& list,
                              std::int16_t& total, std::string& zonesIgnored);
