// The standard offset of an IANA zone (its text: typedHoursText in
// solar/clock_rule.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace places {

// The zone's offset from UTC without summertime on 1 January of `year`, in
// minutes (as the zones library takes standard time and summertime apart:
// Dublin's winter time is its standard). Nothing when the system's zone
// database does not know the zone.
std::optional<int> standardOffsetMinutes(std::string_view zone, int year);

}  // namespace places
