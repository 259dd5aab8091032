// The export as an iCalendar file (RFC 5545), written with libical: one
// event at the exact second of each sunrise and each sunset, optionally
// with an alarm some minutes before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "output/export_table.h"
#include "output/ics_options.h"

// The stable UID of an event: the date, the kind ("sunrise", "sunset",
// "no-sunrise") and the place with the altitude, so that importing a file
// again updates its events instead of adding them twice.
std::string eventUid(const ExportTable& table, const ExportDay& day, std::string_view kind);

// Times in UTC; with a zone name, in that zone with its VTIMEZONE (a time
// the zone's rules would read otherwise, such as one in the hour a clock
// change repeats, stays in UTC). A day without a rise or a set gets one
// all-day event that says so, without an alarm. Returns false, with the
// complaint, when libical does not know the zone name.
bool exportIcs(const ExportTable& table, const IcsOptions& options, std::string& ics,
               std::string& complaint);
