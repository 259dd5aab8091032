// The standard offset of an IANA zone, and its text in the town file.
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

// Minutes east of UTC as decimal hours, the shortest exact text: 330 gives
// "5.5", -210 "-3.5", 765 "12.75", 60 "1", 0 "0". An offset that is not a
// whole number of quarter hours is rounded to two decimals.
std::string hoursText(int minutes);

}  // namespace places
