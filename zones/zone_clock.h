// A time zone of the world's zone database (tzdata as the system installs
// it under /usr/share/zoneinfo) as the clock of a place: its standard time
// of a date, the offset in force at an instant, the change days of a year;
// finding a zone by its name and listing the names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "solar/clock_rule.h"

namespace date {
class time_zone;
}
class ZoneRules;

// The folder the date/tz library reads the zone files from.
inline constexpr std::string_view systemZoneFolder = "/usr/share/zoneinfo";

// The standard offset is not stored in the zone files, only the total
// offset and a summertime flag: it is taken from the neighbouring period
// of standard time (the nearer in offset of the one before and the one
// after), so Lord Howe keeps +10:30 with 30 minutes of summertime, and Apia
// keeps -11 before and +13 after the date it skipped. A flagged period
// behind standard time (Dublin's winter) counts as the standard time and the
// period beside it as summertime, the way the clocks are read there.
class ZoneClock : public ClockRule {
 public:
  // The zone as the system's file of it holds it.
  explicit ZoneClock(const date::time_zone& zone);
  // The zone with `footer` as the rules after its listed periods (none: empty).
  ZoneClock(const date::time_zone& zone, std::string_view footer);
  ~ZoneClock() override;
  ZoneClock(const ZoneClock&) = delete;
  ZoneClock& operator=(const ZoneClock&) = delete;
  const std::string& name() const;

  ClockDay clockDay(int year, int month, int day) const override;
  ClockOffset offsetAt(int year, int month, int day, double utHours) const override;
  ClockYear clockYear(int year) const override;

 private:
  // The library's last answers, kept for the next question (a year asks
  // about neighbouring instants day after day): the same results, found
  // sooner. So a clock is for one thread at a time.
  struct Memo;
  std::unique_ptr<const ZoneRules> zone_;
  std::unique_ptr<Memo> memo_;
};

enum class ZoneFault { none, unknownName, noDatabase };

struct ZoneFound {
  std::unique_ptr<ZoneClock> clock;  // set when found
  ZoneFault fault = ZoneFault::none;
  std::string message;  // for standard error when not found
};

// The zone of exactly that name (Europe/Zurich, America/New_York). Only
// the zones of the database are zones: the machine's own "localtime", the
// "posixrules", "Factory" and the copies under "posix/" and "right/" are
// unknown names.
ZoneFound findZone(std::string_view name);

// The zone a user typed (see zone_names.h): "america/new_york", "new york"
// and "kolkata" find theirs. Not found, the message says whether no zone or
// several hold the text, and how to find the name.
ZoneFound findTypedZone(std::string_view typed);
// Whether the database holds a zone of exactly that name.
bool isZoneName(std::string_view name);
// The names of the database's zones, sorted; none without a database.
std::vector<std::string> zoneNames();
inline constexpr std::string_view typedZoneHint =
    "'sunrise zones TEXT' lists the zones whose names hold TEXT.";

// One line of the zone list.
struct ZoneSummary {
  std::string name;
  std::int32_t standardOffsetSeconds = 0;  // when the year begins
  bool summertime = false;                 // the zone keeps summertime in that year
  bool known = true;                       // false: the database holds no clocks of that year
};

struct ZoneListing {
  std::vector<ZoneSummary> zones;  // sorted by name
  ZoneFault fault = ZoneFault::none;
  std::string message;
};

// The zones whose names contain `text` (ignoring case, a blank standing for
// an underscore; empty: all zones), the database's zones only, as
// findZone() knows them.
ZoneListing listZones(std::string_view text, int year);

// The rules after the listed periods in the last line of a zone file (a
// POSIX TZ text such as "CET-1CEST,M3.5.0,M10.5.0/3"); empty when the file
// has none, or is no zone file of version 2 or later.
std::string zoneFileFooter(const std::string& path);

// Empty when `folder` holds zone files; otherwise the message that names the
// package to install.
std::string zoneFolderFault(const std::string& folder);
