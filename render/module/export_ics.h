// The export as an iCalendar file (RFC 5545), written with libical: one
// event at the exact second of each sunrise and each sunset, optionally
// with an alarm some minutes before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "output/export_table.h"
#include "output/ics_options.h"

// The years libical writes dates and times of: a later time would come out
// as 00000000T000000.
inline constexpr int firstIcsYear = 0;
inline constexpr int lastIcsYear = 3000;

// The stable UID of an event: the date, the kind ("sunrise", "sunset",
// "no-sunrise") and the place with the altitude, so that importing a file
// again updates its events instead of adding them twice. The name and the
// typed numbers are written with every byte but letters, digits and '.' as
// %XX ('-' too, the separator): two different events never share a UID.
std::string eventUid(const ExportTable& table, const ExportDay& day, std::string_view kind);

// Times in UTC; with a zone name, in that zone with its VTIMEZONE (a time
// the zone's rules would read otherwise, such as one in the hour a clock
// change repeats, stays in UTC). A day without a rise or a set gets one
// all-day event that says so, without an alarm. The zones UTC and GMT,
// which libical holds as its UTC without a VTIMEZONE, are written in UTC.
// Returns false, with the complaint, when libical does not know the zone
// name or an event falls outside the years firstIcsYear..lastIcsYear.
bool exportIcs(const ExportTable& table, const IcsOptions& options, std::string& ics,
               std::string& complaint);
