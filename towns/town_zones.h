// The zones of the towns, kept beside the town file: the 46-byte records
// stay as they are (their time zone field holds the zone's standard time),
// and the companion file (the town file's name with ".zones" added) holds
// one UTF-8 line per town that has a zone: the record's number, the
// record's 46 bytes as text, and the zone's name, separated by tabs:
//
//   12<TAB>NEW YORK             -74.0023  40.4251   -5   <TAB>America/New_York
//
// A line counts only where a record still holds exactly those bytes, so a
// town file edited, shortened or reordered by hand cannot give a town the
// zone of another: its own record, or, where that no longer holds them, the
// one record that does (a town file reordered by hand keeps its zones).
// Pure functions: the platform reads and writes the bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solar/program_state.h"

inline constexpr std::string_view townZonesSuffix = ".zones";

// The line of record `n`, whose bytes are `recordBytes`, with `zone`, "\n" ended.
std::string townZoneLine(std::int64_t n, std::string_view recordBytes, std::string_view zone);

struct TownZoneEntry {
  std::int64_t record = 0;
  std::string recordText;  // the record's bytes as UTF-8
  std::string zone;
};

// One line (without its "\n"); nothing when it is not of that form: a
// record number 1 to 3000 without leading zeros, a record text, a zone name
// of letters, digits and "/_+-".
std::optional<TownZoneEntry> parseTownZoneLine(std::string_view line);

// `companion` where record `n` has `line` (none: no zone): every line that
// belongs to record n among `records` (the records as they are before the
// write), and every line that names n and belongs to no record, is taken
// out, the new one added at the end; every other line stays as it is, in
// its order, damaged or not, so a line that names n but belongs to another
// record, moved there by hand, keeps that record's zone.
std::string companionWithTown(std::string_view companion, const std::vector<std::string>& records,
                              std::int64_t n, std::string_view line);

// Gives towns 1..`records.size()` of `list` the zones of `companion`
// (records[n - 1] is record n's bytes as read; `knownZone` says whether the
// zone database holds a name). Returns "" or the one message that says
// which lines were ignored (damaged, an unknown zone, a record that no
// longer matches, a record named twice); those towns keep their time zones.
std::string applyTownZones(std::string_view companion, const std::vector<std::string>& records,
                           TownList& list, const std::function<bool(std::string_view)>& knownZone,
                           std::string_view companionName);
