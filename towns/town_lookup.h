// Finding a saved town without the screen: the matches of a name as SEEK
// finds them, and the town file read quietly for the subcommands that take a
// saved town.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/record_file.h"
#include "solar/program_state.h"

struct TownMatches {
  bool exact = false;               // the towns bear the name in all 21 characters
  std::vector<std::int16_t> towns;  // their list numbers, in file order
};

// `name` as typed (small letters allowed): first the towns whose whole name
// is the name in capitals; only when there is none, every town whose name
// contains it. A name longer than 21 characters matches no town.
TownMatches matchTowns(const TownList& list, std::int16_t total, std::string_view name);

// Town n of the list from its record bytes, the name in capitals.
void listTownRecord(TownList& list, std::int16_t n, std::string_view bytes);

// Fills the list from the record file `fileName` (names in capitals, as the
// load for SEEK keeps them) and sets `total`. Refuses a damaged file: a
// length that is no whole number of records, more than 3000 towns, or a
// record with control bytes. The message names the file.
platform::Status readTownFile(platform::Storage& storage, std::string_view fileName, TownList& list,
                              std::int16_t& total);
// The same read and checks of a town file already open as `file`; `damage`
// tells a damaged file from one that could not be read.
platform::Status readTownRecords(platform::RecordFile& file, std::string_view fileName,
                                 TownList& list, std::int16_t& total, bool& damage);
