// Reading the town file's records into the town lists, shared by the
// window's load (towns/town_file.h) and the command line's strict read
// (towns/town_lookup.h). Two rules of reading, each kept for its caller: the
// window counts the records as loadTowns always has (recordCountOf) and
// takes what it reads; the strict read refuses a damaged file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_file.h"
#include "solar/program_state.h"

// Town n of the list from its record bytes, the name in capitals.
void listTownRecord(TownList& list, std::int16_t n, std::string_view bytes);

// Records as the window's load counts them: length / 46, halved to the even
// count, so a trailing piece of more than half a record counts as a record
// of its own.
std::int64_t recordCountOf(std::int64_t bytes);

// The strict read of a town file already open as `file`, without the zones
// (readTownFile, towns/town_lookup.h, adds them): refuses a length that is
// no whole number of records, more than 3000 towns, or a record with control
// bytes; `damage` tells a damaged file from one that could not be read, and
// `records` keeps the bytes of the records read, in order.
platform::Status readTownRecords(platform::RecordFile& file, std::string_view fileName,
                                 TownList& list, std::int16_t& total, bool& damage,
                                 std::vector<std::string>& records);

// Gives the towns of `list` read from the open town file `file` (their
// record bytes in `records`, in order) the zones of its companion. Returns
// "" or the one message that says what was ignored (or that the companion
// could not be read); `fileName` names the file in it.
std::string readTownZones(platform::RecordFile& file, const std::vector<std::string>& records,
                          TownList& list, std::string_view fileName);
