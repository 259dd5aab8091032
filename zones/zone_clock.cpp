// Time zones of the system's zone database through the date/tz library: the
// periods of one offset it lists, the standard time behind each, and the
// dates, changes and names the year computation and the zone list need.
#include "zones/zone_clock.h"

#include <date/tz.h>
// The POSIX zone's header names hh_mm_ss once without its namespace, where
// C++20's std::chrono::hh_mm_ss makes it ambiguous: the library's own is
// meant, under a name only the library's namespace holds.
namespace date {
template <class Duration>
using posixZoneHhMmSs = hh_mm_ss<Duration>;
}
#define hh_mm_ss posixZoneHhMmSs
#include <date/ptz.h>
#undef hh_mm_ss

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "zones/zone_names.h"

namespace {

using Seconds = std::chrono::seconds;
using date::local_seconds;
using date::sys_seconds;

// The database's first and last periods reach to the ends of the library's
// calendar; these bounds stand for "no period beyond".
constexpr int farYear = 32000;
// How many periods a search for the neighbouring standard time looks at.
constexpr int neighbourReach = 12;

constexpr std::string_view installHint =
    "install the Debian package tzdata (sudo apt-get install tzdata)";

// One period of the zone in which its clocks keep one offset.
struct Period {
  sys_seconds begin;
  sys_seconds end;
  std::int32_t offset = 0;
  bool flagged = false;  // the zone file marks it as summertime
};

const sys_seconds farPast = date::sys_days(date::year(-farYear) / 1 / 1);
const sys_seconds farFuture = date::sys_days(date::year(farYear) / 1 / 1);

}  // namespace

// The zone's periods: those its file lists, then those of the rules in its
// last line (the date/tz library reads only the list; its POSIX zone reads
// the rules). The rules take over at the beginning of the last listed
// period, where they are seen to give the clocks of the listed years.
class ZoneRules {
 public:
  ZoneRules(const date::time_zone& zone, std::string_view footer) : listed_(&zone) {
    if (footer.empty()) return;
    try {
      rules_.emplace(footer);
    } catch (const std::exception&) {
      return;
    }
    join_ = listed_->get_info(farFuture).begin;
    if (!rulesAgree()) rules_.reset();
  }

  const std::string& name() const { return listed_->name(); }
  // Whether the rules go on after the listed periods.
  bool continued() const { return rules_.has_value(); }

  date::sys_info get_info(sys_seconds t) const {
    if (rules_ && t >= join_) return fromRules(t);
    date::sys_info i = listed_->get_info(t);
    extend(i);
    return i;
  }

  date::local_info get_info(local_seconds t) const {
    if (rules_ && t >= local_seconds(join_.time_since_epoch()) + joinMargin) {
      date::local_info i = rules_->get_info(t);
      settle(i.first);
      if (i.result != date::local_info::unique) settle(i.second);
      return i;
    }
    date::local_info i = listed_->get_info(t);
    extend(i.first);
    if (i.result != date::local_info::unique) extend(i.second);
    return i;
  }

 private:
  // Near the join a local time is looked up in the list: the rules change
  // the clocks no sooner than this after it, and no offset reaches this far.
  static constexpr Seconds joinMargin = date::days(4);

  static bool sameClock(const date::sys_info& a, const date::sys_info& b) {
    return a.offset == b.offset &&
           (a.save != std::chrono::minutes(0)) == (b.save != std::chrono::minutes(0));
  }

  date::sys_info fromRules(sys_seconds t) const {
    date::sys_info i = rules_->get_info(t);
    // Rules whose changes run across the turn of the year can leave t
    // outside the period found for it: it then ends after t, so that a
    // walk through the periods moves on.
    if (i.end <= t) i.end = t + Seconds(1);
    if (i.begin > t) i.begin = t;
    settle(i);
    return i;
  }

  // A period of the rules as one after the join.
  void settle(date::sys_info& i) const {
    // Rules of one offset for all time leave the summertime unset: there is none.
    if (i.begin <= farPast && i.end >= farFuture) i.save = std::chrono::minutes(0);
    if (i.begin < join_) i.begin = join_;
  }

  // The last listed period ends where the rules first change the clocks.
  void extend(date::sys_info& i) const {
    if (rules_ && i.begin == join_ && i.end > join_) i.end = fromRules(join_).end;
  }

  // The rules continue the last listed period and change the clocks no
  // sooner than joinMargin after it. Where they change the clocks at all,
  // they make the last listed change to the second and, for a list cut at
  // lastListedZoneYear (its changes are those of the rules), all the changes
  // of its last two years: none more, none less. A list going on beyond
  // holds changes of its own (Gaza's and Morocco's around Ramadan), which
  // the rules are not meant to make.
  bool rulesAgree() const {
    const date::sys_info last = listed_->get_info(join_);
    const date::sys_info first = fromRules(join_);
    if (!sameClock(last, first) || first.end - join_ < joinMargin) return false;
    if (first.end >= farFuture) return true;
    const auto agree = [&](sys_seconds t) {
      return sameClock(listed_->get_info(t), rules_->get_info(t));
    };
    if (!agree(join_ - Seconds(1)) ||
        (listed_->get_info(join_ - Seconds(1)).offset != last.offset &&
         rules_->get_info(join_).begin != join_))
      return false;
    const int joinYear =
        static_cast<int>(date::year_month_day(date::floor<date::days>(join_)).year());
    if (joinYear != lastListedZoneYear) return true;
    const sys_seconds from = join_ - date::days(2 * 366);
    // Two years hold a few changes: a walk through many more finds no agreement.
    constexpr int reach = 32;
    int steps = 0;
    for (date::sys_info i = listed_->get_info(join_ - Seconds(1)); i.end > from;
         i = listed_->get_info(i.begin - Seconds(1))) {
      if (++steps > reach || !agree(i.end - Seconds(1)) || !agree(i.end)) return false;
      if (i.begin <= from) break;
    }
    for (date::sys_info i = fromRules(from); i.end < join_; i = fromRules(i.end))
      if (++steps > 2 * reach || !agree(i.end - Seconds(1)) || !agree(i.end)) return false;
    return true;
  }

  const date::time_zone* listed_;
  std::optional<Posix::time_zone> rules_;
  sys_seconds join_;
};

namespace {

Period periodAt(const ZoneRules& zone, sys_seconds t) {
  const date::sys_info info = zone.get_info(t);
  return {info.begin, info.end, static_cast<std::int32_t>(info.offset.count()),
          info.save != std::chrono::minutes(0)};
}

bool hasBefore(const Period& p) { return p.begin > farPast; }
bool hasAfter(const Period& p) { return p.end < farFuture; }

// The nearest period of unflagged time before (step -1) or after (step 1) p.
bool nearestUnflagged(const ZoneRules& zone, Period p, int step, Period& found) {
  for (int i = 0; i < neighbourReach; ++i) {
    if (step < 0 ? !hasBefore(p) : !hasAfter(p)) return false;
    p = step < 0 ? periodAt(zone, p.begin - Seconds(1)) : periodAt(zone, p.end);
    if (!p.flagged) {
      found = p;
      return true;
    }
  }
  return false;
}

std::int32_t standardOf(const ZoneRules& zone, const Period& p) {
  if (!p.flagged) {
    // Beside a flagged period behind it (Dublin's winter), this is summertime.
    if (hasBefore(p)) {
      const Period q = periodAt(zone, p.begin - Seconds(1));
      if (q.flagged && q.offset < p.offset) return q.offset;
    }
    if (hasAfter(p)) {
      const Period q = periodAt(zone, p.end);
      if (q.flagged && q.offset < p.offset) return q.offset;
    }
    return p.offset;
  }
  Period before, after;
  const bool b = nearestUnflagged(zone, p, -1, before);
  const bool a = nearestUnflagged(zone, p, 1, after);
  std::int32_t standard = p.offset;
  if (b && a)
    standard = std::abs(p.offset - before.offset) <= std::abs(p.offset - after.offset)
                   ? before.offset
                   : after.offset;
  else if (b)
    standard = before.offset;
  else if (a)
    standard = after.offset;
  // A flagged period behind its standard neighbour is read as the standard time.
  return standard > p.offset ? p.offset : standard;
}

ClockOffset clockOf(const ZoneRules& zone, const Period& p) {
  return {p.offset, p.offset != standardOf(zone, p)};
}

date::local_days localDay(int year, int month, int day) {
  return date::local_days(date::year(year) / month / day);
}

// The first instant whose local clock reads `t` or later.
sys_seconds firstInstantAt(const ZoneRules& zone, local_seconds t) {
  const date::local_info info = zone.get_info(t);
  if (info.result == date::local_info::nonexistent) return info.first.end;
  return sys_seconds(t.time_since_epoch()) - info.first.offset;
}

// The period in force at the local clock time t (after the gap where t is skipped).
Period periodAtLocal(const ZoneRules& zone, local_seconds t) {
  const date::local_info info = zone.get_info(t);
  const date::sys_info& i = info.result == date::local_info::nonexistent ? info.second : info.first;
  return {i.begin, i.end, static_cast<std::int32_t>(i.offset.count()),
          i.save != std::chrono::minutes(0)};
}

// The later of the two periods that show the local clock time t, where the
// clocks went back over it; none where t is shown once or not at all.
std::optional<Period> laterPeriodAtLocal(const ZoneRules& zone, local_seconds t) {
  const date::local_info info = zone.get_info(t);
  if (info.result != date::local_info::ambiguous) return std::nullopt;
  const date::sys_info& i = info.second;
  return Period{i.begin, i.end, static_cast<std::int32_t>(i.offset.count()),
                i.save != std::chrono::minutes(0)};
}

date::year_month_day localDateOf(sys_seconds t, std::int32_t offset) {
  const local_seconds local(t.time_since_epoch() + Seconds(offset));
  return date::year_month_day(date::floor<date::days>(local));
}

int clampedYear(int year) { return std::clamp(year, -farYear + 1, farYear - 1); }

// What the zone folder holds beside the zones of the database, left out of
// the list and refused by name, whatever the date/tz library itself skips:
// "localtime" is the machine's own setting (a link to /etc/localtime), no
// place's clock and no name a calendar reader knows; "posixrules" is a copy
// of America/New_York kept for TZ texts without rules; "Factory" is the
// placeholder of a machine not yet set up, whose clock says "-00" (local
// time unknown); "posix/" and "right/" hold copies of every zone, the
// latter with leap seconds counted into the clock.
bool isDatabaseZone(std::string_view name) {
  static constexpr std::string_view notZones[] = {"localtime", "posixrules", "Factory"};
  static constexpr std::string_view notZoneFolders[] = {"posix/", "right/"};
  for (std::string_view n : notZones)
    if (name == n) return false;
  for (std::string_view folder : notZoneFolders)
    if (name.starts_with(folder)) return false;
  return true;
}

std::string noDatabaseMessage(std::string_view detail) {
  return "the time zone database cannot be read (" + std::string(detail) +
         "): " + std::string(installHint);
}

}  // namespace

struct ZoneClock::Memo {
  // The period of the last instant asked about.
  Period period;
  bool havePeriod = false;
  // The standard time of the periods met so far, by their first instant.
  std::vector<std::pair<sys_seconds, std::int32_t>> standards;
  // The first instant of the last local date asked about.
  date::local_days day;
  sys_seconds dayStart;
  bool haveDay = false;

  Period periodAt(const ZoneRules& zone, sys_seconds t) {
    if (!havePeriod || t < period.begin || t >= period.end) {
      period = ::periodAt(zone, t);
      havePeriod = true;
    }
    return period;
  }

  std::int32_t standardOf(const ZoneRules& zone, const Period& p) {
    for (const auto& [begin, standard] : standards)
      if (begin == p.begin) return standard;
    constexpr std::size_t kept = 64;
    if (standards.size() == kept) standards.clear();
    const std::int32_t standard = ::standardOf(zone, p);
    standards.emplace_back(p.begin, standard);
    return standard;
  }

  // Whether the local clock time t lies in the kept period and in no other:
  // at least three days from both its ends (two neighbouring offsets never
  // differ by as much), so no jump of the clocks can skip or repeat it.
  bool holdsAlone(local_seconds t) const {
    constexpr Seconds margin = date::days(3);
    if (!havePeriod) return false;
    const sys_seconds s(t.time_since_epoch() - Seconds(period.offset));
    return (!hasBefore(period) || s - period.begin >= margin) &&
           (!hasAfter(period) || period.end - s > margin);
  }

  // As ::periodAtLocal and ::firstInstantAt, inside the kept period without
  // asking the library.
  Period periodAtLocal(const ZoneRules& zone, local_seconds t) {
    if (!holdsAlone(t)) {
      period = ::periodAtLocal(zone, t);
      havePeriod = true;
    }
    return period;
  }

  sys_seconds firstInstantAt(const ZoneRules& zone, date::local_days d) {
    if (!haveDay || d != day) {
      day = d;
      const local_seconds t(d);
      dayStart = holdsAlone(t) ? sys_seconds(t.time_since_epoch() - Seconds(period.offset))
                               : ::firstInstantAt(zone, t);
      haveDay = true;
    }
    return dayStart;
  }
};

ZoneClock::ZoneClock(const date::time_zone& zone)
    : ZoneClock(zone, zoneFileFooter(std::string(systemZoneFolder) + "/" + zone.name())) {}

ZoneClock::ZoneClock(const date::time_zone& zone, std::string_view footer)
    : zone_(std::make_unique<ZoneRules>(zone, footer)), memo_(std::make_unique<Memo>()) {}

ZoneClock::~ZoneClock() = default;

const std::string& ZoneClock::name() const { return zone_->name(); }

ClockDay ZoneClock::clockDay(int year, int month, int day) const {
  year = clampedYear(year);
  const date::local_days d = localDay(year, month, day);
  ClockDay result;
  const local_seconds noon = d + std::chrono::hours(12);
  const Period first = memo_->periodAtLocal(*zone_, noon);
  result.standardOffsetSeconds = memo_->standardOf(*zone_, first);
  // A noon the kept period holds alone is shown once.
  if (!memo_->holdsAlone(noon)) {
    if (const std::optional<Period> later = laterPeriodAtLocal(*zone_, noon);
        later && first.offset - later->offset >= repeatedNoonSeconds)
      result.laterNoonStandardSeconds = memo_->standardOf(*zone_, *later);
  }
  // Day after day, the end of one date is the start of the next.
  const sys_seconds start = memo_->firstInstantAt(*zone_, d);
  result.dateExists = start < memo_->firstInstantAt(*zone_, d + date::days(1));
  return result;
}

ClockOffset ZoneClock::offsetAt(int year, int month, int day, double utHours) const {
  year = clampedYear(year);
  // Any rise or set lies within a few days of its date.
  const double hours = std::isfinite(utHours) ? std::clamp(utHours, -1000.0, 1000.0) : 0;
  const sys_seconds t = date::sys_days(date::year(year) / month / day) +
                        Seconds(static_cast<std::int64_t>(std::floor(hours * 3600)));
  const Period p = memo_->periodAt(*zone_, t);
  return {p.offset, p.offset != memo_->standardOf(*zone_, p)};
}

ClockYear ZoneClock::clockYear(int year) const {
  year = clampedYear(year);
  ClockYear result;
  result.zoneName = zone_->name();
  const sys_seconds start = firstInstantAt(*zone_, localDay(year, 1, 1));
  const sys_seconds end = firstInstantAt(*zone_, localDay(year + 1, 1, 1));
  Period p = periodAt(*zone_, start);
  result.atStart = clockOf(*zone_, p);
  result.standardAtStartSeconds = standardOf(*zone_, p);
  while (hasAfter(p) && p.end < end) {
    const Period q = periodAt(*zone_, p.end);
    ClockChange change;
    const date::year_month_day on = localDateOf(p.end, p.offset);
    change.month = static_cast<int>(static_cast<unsigned>(on.month()));
    change.day = static_cast<int>(static_cast<unsigned>(on.day()));
    change.offsetBeforeSeconds = p.offset;
    change.offsetAfterSeconds = q.offset;
    change.standardBeforeSeconds = standardOf(*zone_, p);
    change.standardAfterSeconds = standardOf(*zone_, q);
    change.summertimeBefore = p.offset != change.standardBeforeSeconds;
    change.summertimeAfter = q.offset != change.standardAfterSeconds;
    // A new abbreviation alone changes nothing on the clocks.
    const bool changes = change.offsetBeforeSeconds != change.offsetAfterSeconds ||
                         change.standardBeforeSeconds != change.standardAfterSeconds;
    if (changes && static_cast<int>(on.year()) == year) result.changes.push_back(change);
    // Whole dates inside a jump forward are skipped by the clocks.
    if (q.offset > p.offset) {
      const local_seconds gapStart(p.end.time_since_epoch() + Seconds(p.offset));
      const local_seconds gapEnd(p.end.time_since_epoch() + Seconds(q.offset));
      for (date::local_days d = date::ceil<date::days>(gapStart); d + date::days(1) <= gapEnd;
           d += date::days(1)) {
        const date::year_month_day ymd(d);
        if (static_cast<int>(ymd.year()) == year)
          result.missingDateKeys.push_back(static_cast<int>(static_cast<unsigned>(ymd.month())) *
                                               100 +
                                           static_cast<int>(static_cast<unsigned>(ymd.day())));
      }
    }
    p = q;
  }
  // The system's zone files list the changes up to 2037 and give the rules
  // that go on beyond in their last line: a zone whose last entry is such a
  // listed change and whose rules are not read from there is not known
  // after that year.
  if (!zone_->continued() && !hasAfter(p) && hasBefore(p)) {
    const Period last = p;
    const Period previous = periodAt(*zone_, last.begin - Seconds(1));
    const int lastYear = static_cast<int>(localDateOf(last.begin, last.offset).year());
    if (year > lastYear && lastYear >= lastListedZoneYear && (last.flagged || previous.flagged))
      result.known = false;
  }
  return result;
}

std::string zoneFileFooter(const std::string& path) {
  // A footer is a short line; the tail read holds it whole.
  constexpr std::streamoff tail = 256;
  std::ifstream file(path, std::ios::binary);
  char head[5] = {};
  if (!file.read(head, sizeof head) || std::string_view(head, 4) != "TZif" || head[4] < '2')
    return "";
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 7) return "";
  if (size < tail + 5)
    file.seekg(5);
  else
    file.seekg(-tail, std::ios::end);
  std::string end(static_cast<std::size_t>(std::min(size - 5, tail)), '\0');
  if (!file.read(end.data(), static_cast<std::streamsize>(end.size())) || end.empty() ||
      end.back() != '\n')
    return "";
  end.pop_back();
  const std::size_t open = end.rfind('\n');
  if (open == std::string::npos) return "";
  std::string footer = end.substr(open + 1);
  for (const char c : footer)
    if (c < ' ' || c > '~') return "";
  return footer;
}

std::string zoneFolderFault(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path path(folder);
  if (!std::filesystem::is_directory(path, error))
    return noDatabaseMessage("there is no folder " + folder);
  for (std::filesystem::directory_iterator it(path, error), last; !error && it != last;
       it.increment(error))
    if (it->is_directory(error)) return "";
  return noDatabaseMessage("no zone files in " + folder);
}

namespace {

// The zone database, or the fault that keeps it away.
const date::tzdb* zoneDatabase(ZoneFound& found) {
  if (std::string fault = zoneFolderFault(std::string(systemZoneFolder)); !fault.empty()) {
    found.fault = ZoneFault::noDatabase;
    found.message = fault;
    return nullptr;
  }
  try {
    return &date::get_tzdb();
  } catch (const std::exception& e) {
    found.fault = ZoneFault::noDatabase;
    found.message = noDatabaseMessage(std::string(systemZoneFolder));
    return nullptr;
  }
}

// The clock of a zone the database holds.
ZoneFound zoneOf(const date::time_zone& zone) {
  ZoneFound found;
  try {
    // The zone's file is read on its first use: a fault there shows now.
    (void)zone.get_info(sys_seconds());
  } catch (const std::exception& e) {
    found.fault = ZoneFault::noDatabase;
    found.message = noDatabaseMessage("the file of " + zone.name());
    return found;
  }
  found.clock = std::make_unique<ZoneClock>(zone);
  return found;
}

// The candidates named in a message: a few, then how many more.
constexpr std::size_t namedCandidates = 5;

}  // namespace

ZoneFound findZone(std::string_view name) {
  ZoneFound found;
  const date::tzdb* database = zoneDatabase(found);
  if (database == nullptr) return found;
  const auto& zones = database->zones;
  auto it = std::find_if(zones.begin(), zones.end(),
                         [&](const date::time_zone& z) { return z.name() == name; });
  if (!isDatabaseZone(name)) it = zones.end();
  if (it == zones.end()) {
    found.fault = ZoneFault::unknownName;
    found.message = "unknown time zone '" + std::string(name) +
                    "' (names as Europe/Zurich or America/New_York; 'sunrise zones TEXT' lists "
                    "the names that contain TEXT)";
    return found;
  }
  return zoneOf(*it);
}

bool isZoneName(std::string_view name) {
  const std::vector<std::string> names = zoneNames();
  return std::binary_search(names.begin(), names.end(), name);
}

std::vector<std::string> zoneNames() {
  ZoneFound unused;
  const date::tzdb* database = zoneDatabase(unused);
  std::vector<std::string> names;
  if (database == nullptr) return names;
  for (const date::time_zone& zone : database->zones)
    if (isDatabaseZone(zone.name())) names.push_back(zone.name());
  std::sort(names.begin(), names.end());
  return names;
}

ZoneFound findTypedZone(std::string_view typed) {
  ZoneFound found;
  const date::tzdb* database = zoneDatabase(found);
  if (database == nullptr) return found;
  const ZoneNameMatch match = matchZoneName(typed, zoneNames());
  if (!match.name.empty()) {
    const auto it = std::find_if(database->zones.begin(), database->zones.end(),
                                 [&](const date::time_zone& z) { return z.name() == match.name; });
    return zoneOf(*it);
  }
  found.fault = ZoneFault::unknownName;
  const std::string shown(typed);
  if (match.candidates.empty()) {
    found.message =
        "'" + shown + "' is no time zone of the zone database. " + std::string(typedZoneHint);
    return found;
  }
  found.message =
      "'" + shown + "' is part of " + std::to_string(match.candidates.size()) + " time zones: ";
  for (std::size_t i = 0; i < match.candidates.size() && i < namedCandidates; ++i)
    found.message += (i == 0 ? "" : ", ") + match.candidates[i];
  if (match.candidates.size() > namedCandidates) found.message += ", ...";
  found.message += ". " + std::string(typedZoneHint);
  return found;
}

ZoneListing listZones(std::string_view text, int year) {
  ZoneListing listing;
  if (std::string fault = zoneFolderFault(std::string(systemZoneFolder)); !fault.empty()) {
    listing.fault = ZoneFault::noDatabase;
    listing.message = fault;
    return listing;
  }
  try {
    for (const date::time_zone& zone : date::get_tzdb().zones) {
      if (!isDatabaseZone(zone.name())) continue;
      if (!zoneNameHolds(zone.name(), text)) continue;
      const ZoneClock clock(zone);
      const ClockYear y = clock.clockYear(year);
      bool summertime = y.atStart.summertime;
      for (const ClockChange& c : y.changes) summertime = summertime || c.summertimeAfter;
      listing.zones.push_back({zone.name(), y.standardAtStartSeconds, summertime, y.known});
    }
  } catch (const std::exception& e) {
    listing.zones.clear();
    listing.fault = ZoneFault::noDatabase;
    listing.message = noDatabaseMessage(std::string(systemZoneFolder));
    return listing;
  }
  std::sort(listing.zones.begin(), listing.zones.end(),
            [](const ZoneSummary& a, const ZoneSummary& b) { return a.name < b.name; });
  return listing;
}
