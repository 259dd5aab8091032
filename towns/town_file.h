// The town file "Dataorte" and the town lists: load, append, overwrite.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "solar/program_state.h"
#include "towns/town_record.h"
#include "towns/town_records.h"

// Length of the town file in bytes; a missing file is created empty.
platform::Status townFileLength(platform::Storage& storage, std::int64_t& bytes);

// Where a read of the town file as the window loads it stopped: nowhere, at
// opening the file or at reading it.
enum class TownReadFault { none, open, read };

struct TownsRead {
  TownReadFault fault = TownReadFault::none;
  platform::Status status;   // the reason of a fault
  bool counted = false;      // the file's length was read: `count` and `loaded` stand
  std::int64_t count = 0;    // the records as the window counts them (recordCountOf)
  std::int16_t loaded = 0;   // the first of them, at most TownList::capacity; on a
                             // fault in the records, how many were to be read
  std::string zonesIgnored;  // "" or what of the companion was ignored
};

// Refills `list` from the town file as the window loads it (the window's
// load says on the screen and in boxes what this read): the records the
// length counts, at most 3000 of them, whatever they hold, and the towns'
// zones from the companion. On a fault the list is empty.
TownsRead readTownsAsLoaded(platform::Storage& storage, TownList& list);

enum class AppendOutcome { saved, full, nameTaken, damaged, fault };

struct AppendResult {
  AppendOutcome outcome = AppendOutcome::fault;
  double recordsBefore = 0;  // file length / 46, held at single precision
  platform::Status status;   // the reason of a fault
  std::int64_t takenBy = 0;  // nameTaken: the number of the town of that name
};

// Whether appendTown takes a name the file already holds (SAVE does; the
// command line's save does not, so that every town can be named).
enum class TakenName { allowed, refused };

// Writes the current town (name in capitals) as the record after the last
// one of the town file (or of `fileName`, a file of the same form), and its
// `zone` (none: the town has its time zone only) into the companion of
// zones (town_zones.h), all or nothing, under the town file's lock: a fault
// leaves both files as they were. Refuses, writing nothing, when that
// record would be number 3001, and with TakenName::refused when a town of
// the file bears the name already (in capitals, in all 21 characters).
AppendResult appendTown(const ProgramState& state, platform::Storage& storage,
                        std::string_view fileName = townFileName, std::string_view zone = {},
                        TakenName takenName = TakenName::allowed);

// As appendTown, into a file that must first read whole as a town file
// (readTownRecords, towns/town_records.h: a whole number of records, at most
// 3000, no control bytes): any other file, a text of notes, is refused as
// AppendOutcome::damaged with the reason, and nothing is written into it or
// its companion. The check, the name's refusal and both writes are made
// under one lock. For the command line, which names the file to write into.
AppendResult appendTownToTownFile(const ProgramState& state, platform::Storage& storage,
                                  std::string_view fileName, std::string_view zone = {},
                                  TakenName takenName = TakenName::allowed);

// Writes entries n of the four lists, unchanged, into record n (1..3000),
// and its zone (townZones[n]; empty: none) into the companion, all or
// nothing as appendTown.
platform::Status writeTownRecord(const ProgramState& state, platform::Storage& storage,
                                 std::int16_t n);
