// The clock a place keeps when it is named by a time zone of the world's
// zone database instead of a typed time zone and the summertime rule. The
// day loop asks it once a day for the standard time of the date (read as the
// typed time zone is read) and whether the date exists there at all, and at
// each rise and set for the offset then in force; the printed table asks it
// once a year for the change days. Standard library only: the zone database
// is read behind this interface, outside the solar engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One local date of the zone.
struct ClockDay {
  // Standard time of the date, seconds east of Greenwich (the offset without
  // summertime in force at the date's local noon).
  std::int32_t standardOffsetSeconds = 0;
  // False when the zone's clocks jumped over the whole date.
  bool dateExists = true;
  // Where the clocks show the date's noon twice, the later at least
  // repeatedNoonSeconds after the first (the zone moved back across the date
  // line, and the date lasts about two days): the standard time of its later
  // noon. The date then holds a second solar day. Unset on every other date.
  std::optional<std::int32_t> laterNoonStandardSeconds;
};

// How far apart a date's two noons are at least for the date to hold two
// solar days: 20 hours (the moves across the date line were 23 and 24
// hours; a change of half a day keeps one solar day under both noons).
inline constexpr std::int32_t repeatedNoonSeconds = 20 * 3600;

// The zone's clock at one instant.
struct ClockOffset {
  std::int32_t offsetSeconds = 0;  // standard time plus summertime, east of Greenwich
  bool summertime = false;         // the clocks are ahead of standard time
};

// One change of the clocks: the local date on which they are set (as they
// read just before), and the clock before and after.
struct ClockChange {
  int month = 0;
  int day = 0;
  std::int32_t offsetBeforeSeconds = 0;
  std::int32_t offsetAfterSeconds = 0;
  std::int32_t standardBeforeSeconds = 0;
  std::int32_t standardAfterSeconds = 0;
  bool summertimeBefore = false;
  bool summertimeAfter = false;
};

// The zone's clock over one year, for the table's header and its full-form days.
struct ClockYear {
  std::string zoneName;
  ClockOffset atStart;                      // in force when 1 January begins
  std::int32_t standardAtStartSeconds = 0;  // standard time when 1 January begins
  std::vector<ClockChange> changes;         // in the order they happen
  std::vector<int> missingDateKeys;         // month * 100 + day of dates the clocks skip
  // False when the database holds no change days for this year although the
  // zone kept summertime up to its last entry (the clocks of such a year are
  // not known here).
  bool known = true;
};

// The system's zone files list the clock changes up to this year, and the
// rules that go on after it in their last line; a zone whose rules are not
// read there and that still keeps summertime then has no known clock after
// it (ClockYear::known is false).
inline constexpr int lastListedZoneYear = 2037;

class ClockRule {
 public:
  virtual ~ClockRule() = default;
  virtual ClockDay clockDay(int year, int month, int day) const = 0;
  // utHours: hours from 0h UT of the date, any sign.
  virtual ClockOffset offsetAt(int year, int month, int day, double utHours) const = 0;
  virtual ClockYear clockYear(int year) const = 0;
};

// The clock's standard time (without summertime) on 1 January of `year`,
// in whole minutes east of UTC (as the zones library takes standard time
// and summertime apart: Dublin's winter time is its standard).
int standardOffsetMinutes(const ClockRule& clock, int year);
// The same as a time zone is typed ("-5", "5.5", typedHoursText): what the
// town file's time zone field holds for a zone, and the time zone a year
// request reads for it.
std::string standardTimeZoneText(const ClockRule& clock, int year);

// An offset in hours and minutes east of Greenwich: "+1", "+5:45", "-3:30",
// "+0", with seconds where they are not whole minutes ("+0:53:28").
std::string clockOffsetText(std::int32_t seconds);
// Minutes east of UTC as decimal hours, as the time zone is typed: the
// shortest exact text: 330 gives "5.5", -210 "-3.5", 765 "12.75", 60 "1", 0
// "0". An offset that is not a whole number of quarter hours is rounded to
// two decimals.
std::string typedHoursText(int minutes);
