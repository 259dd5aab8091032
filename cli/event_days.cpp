// The days around now and their sunrises and sunsets.
#include "cli/event_days.h"

#include <algorithm>
#include <memory>

#include "cli/place_options.h"
#include "output/export_text.h"
#include "places/letters.h"
#include "solar/calendar.h"
#include "solar/fixed_text.h"
#include "solar/program_state.h"

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// The first span the search adds when the days it has hold too few events;
// each further span is twice the one before.
constexpr int firstSearchSpan = 8;

year_month_day dayAfter(year_month_day date) { return year_month_day{sys_days(date) + days{1}}; }

// Whether year `y` can be computed without a refusal: within the years a
// request takes, and with a known clock where a zone gives it.
bool computable(const EventSearch& search, int y) {
  const YearLimits limits = *yearsOf(search.query.output).limits;
  if (y < limits.first || y > limits.last) return false;
  return search.query.zone == nullptr || search.query.zone->clockYear(y).known;
}

// Modified Julian Date of 1970-01-01, the day the system clock counts from.
constexpr std::int64_t unixEpochMjd = 40587;

year_month_day dateOfMjd(double mjd) {
  return year_month_day{sys_days{days{static_cast<std::int64_t>(mjd) - unixEpochMjd}}};
}

// The Gregorian dates of the first and the last day of the computed year
// `y` (before 1583 a Julian year).
year_month_day firstDateOf(int y) { return dateOfMjd(dateMjd(y, 1, 1)); }
year_month_day lastDateOf(int y) { return dateOfMjd(dateMjd(y, 12, 31)); }

void appendEvents(const ExportDay& d, std::vector<SunEvent>& events) {
  // The precise model's days of one crossing give that one event.
  if (hasSunrise(d.times))
    events.push_back({true, unixTime(d.date, d.times.riseSeconds, d.times.riseOffsetSeconds),
                      d.date, d.times.riseSeconds, d.times.riseOffsetSeconds});
  if (hasSunset(d.times))
    events.push_back({false, unixTime(d.date, d.times.setSeconds, d.times.setOffsetSeconds), d.date,
                      d.times.setSeconds, d.times.setOffsetSeconds});
}

}  // namespace

int computeEventDays(EventSearch& search, year_month_day first, year_month_day last,
                     const CliContext& context, EventDays& into) {
  if (into.last && sys_days(first) <= sys_days(*into.last)) first = dayAfter(*into.last);
  if (sys_days(last) < sys_days(first) || into.exhausted) return 0;
  const bool opening = into.days.empty() && !into.last;
  auto state = std::make_unique<ProgramState>();
  for (int y = computedYearOf(first); y <= computedYearOf(last); ++y) {
    // The first year is refused with its message; a later one ends the search.
    if (!(opening && y == computedYearOf(first)) && !computable(search, y)) {
      into.exhausted = true;
      break;
    }
    // The days of the computed year y alone: its Gregorian dates.
    PeriodQuery query = search.query;
    query.year.reset();
    query.from = std::max(first, firstDateOf(y));
    query.to = std::min(last, lastDateOf(y));
    const PeriodOutcome computed = computePeriod(query, *state, {nullptr, &search.scales, {}});
    if (!computed.ok()) return reportRefusal(*computed.refusal, context);
    const ExportTable& table = computed.period.table;
    if (opening && y == computedYearOf(first)) {
      into.place = table.place;
      into.altitude = table.altitude;
    }
    for (const ExportDay& d : table.days) {
      into.days.push_back(d);
      appendEvents(d, into.events);
    }
  }
  // The days come in order; a crossing that its clock puts on the day
  // before or after may not.
  std::stable_sort(into.events.begin(), into.events.end(),
                   [](const SunEvent& a, const SunEvent& b) { return a.instant < b.instant; });
  // Exhausted, the days end where the computable years end.
  into.last = into.exhausted && !into.days.empty() ? into.days.back().date : last;
  return 0;
}

const SunEvent* eventAfter(const EventDays& days, std::int64_t now, std::optional<bool> rise) {
  for (const SunEvent& e : days.events)
    if (e.instant > now && (!rise || e.rise == *rise)) return &e;
  return nullptr;
}

const ExportDay* dayOf(const EventDays& days, year_month_day date) {
  for (const ExportDay& d : days.days)
    if (d.date == date) return &d;
  return nullptr;
}

const ExportDay* laterDayOf(const EventDays& days, year_month_day date) {
  for (const ExportDay& d : days.days)
    if (d.date == date && d.laterNoon) return &d;
  return nullptr;
}

year_month_day utcDate(std::int64_t now) {
  return year_month_day{
      std::chrono::floor<days>(std::chrono::sys_seconds{std::chrono::seconds{now}})};
}

year_month_day localDate(const EventDays& days, std::int64_t now) {
  std::int32_t offset = 0;
  if (const SunEvent* next = eventAfter(days, now))
    offset = next->offset;
  else if (const ExportDay* d = dayOf(days, utcDate(now)))
    offset = d->times.riseOffsetSeconds;
  return utcDate(now + offset);
}

int searchEvents(EventSearch& search, std::int64_t now, std::size_t count, std::optional<bool> rise,
                 int horizonDays, const CliContext& context, EventDays& into) {
  const sys_days today{utcDate(now)};
  // The local date is a day before to a day after the UTC date.
  year_month_day last{today + days{2}};
  const year_month_day limit{today + days{horizonDays}};
  int span = firstSearchSpan;
  for (;;) {
    if (const int status =
            computeEventDays(search, year_month_day{today - days{1}}, last, context, into);
        status != 0)
      return status;
    std::size_t found = 0;
    for (const SunEvent& e : into.events)
      if (e.instant > now && (!rise || e.rise == *rise)) ++found;
    if (found >= count || into.exhausted || sys_days(last) >= sys_days(limit)) return 0;
    last = year_month_day{std::min(sys_days(last) + days{span}, sys_days(limit))};
    span *= 2;
  }
}

EventNames namesOf(const EventDays& days) { return eventNames(days.altitude); }

std::vector<Option> momentPlaceOptions(MomentPlace& request) {
  std::vector<Option> options = placeOptions(request.place);
  std::erase_if(options, [](const Option& o) {
    return o.name == "--year" || o.name == "--driver" || o.name == "--output";
  });
  noteTypedPlace(options, request.town);
  for (Option& o : savedTownOptions(request.town)) options.push_back(std::move(o));
  options.push_back(modelOption(request.model));
  return options;
}

std::string checkMomentPlace(MomentPlace& request, const CliContext& context,
                             std::string_view command) {
  const PlaceRequest& p = request.place;
  if (!(p.town || p.longitude || p.latitude || p.timeZone || p.placeName || request.town.saved))
    return std::string(command) +
           " needs the place: --place=NAME, --saved=NAME, or --town, --longitude,\n"
           "--latitude and --time-zone (or --zone)";
  if (std::string complaint = checkSavedTown(request.town); !complaint.empty()) return complaint;
  return fillSavedTown(request.town, request.place, context);
}

int startSearch(MomentPlace& request, int year, PeriodOutput output, const CliContext& context,
                EventSearch& search) {
  request.place.year = std::to_string(year);
  if (const int status = applyPlace(request.place, context); status != 0) return status;
  search.query = periodQuery(request.place, output, context);
  search.query.model = request.model;
  return 0;
}

std::string townOf(const EventSearch& search) {
  return places::safeText(std::string(withoutFill(search.query.name)));
}

std::string timeLeftText(std::int64_t seconds) {
  constexpr std::int64_t secondsPerDay = 86400;
  if (seconds < secondsPerDay) return durationText(seconds);
  const std::int64_t days = seconds / secondsPerDay;
  return std::to_string(days) + (days == 1 ? " day " : " days ") +
         durationText(seconds % secondsPerDay);
}

std::optional<std::int64_t> parseDuration(std::string_view text, bool sign) {
  if (text == "0") return 0;
  std::int64_t direction = 1;
  if (sign && !text.empty() && (text[0] == '+' || text[0] == '-')) {
    direction = text[0] == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  constexpr std::string_view units = "dhms";
  constexpr std::int64_t unitSeconds[] = {86400, 3600, 60, 1};
  constexpr std::size_t mostDigits = 6;
  std::size_t nextUnit = 0;
  std::int64_t total = 0;
  if (text.empty()) return std::nullopt;
  while (!text.empty()) {
    std::size_t digits = 0;
    std::int64_t value = 0;
    // Digits past the most a number may have are counted, not added up,
    // so that a long run of them is refused without overflowing.
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
      if (digits < mostDigits) value = value * 10 + (text[digits] - '0');
      ++digits;
    }
    if (digits == 0 || digits > mostDigits || digits == text.size()) return std::nullopt;
    const std::size_t unit = units.find(text[digits], nextUnit);
    if (unit == std::string_view::npos) return std::nullopt;
    total += value * unitSeconds[unit];
    nextUnit = unit + 1;
    text.remove_prefix(digits + 1);
  }
  return direction * total;
}

Option durationOption(std::string_view name, std::string help, std::optional<std::int64_t>& into,
                      bool sign, std::int64_t least, std::int64_t most, std::string_view range) {
  return {name, std::move(help), [name, &into, sign, least, most, range](const std::string& value) {
            const std::optional<std::int64_t> seconds = parseDuration(value, sign);
            if (!seconds || *seconds < least || *seconds > most)
              return std::string(name) + " must be a duration such as " +
                     (sign ? "-10m, +1h30m or -90s" : "90s, 5m, 2h or 3d") + ", " +
                     std::string(range) + ", not '" + value + "'";
            into = *seconds;
            return std::string();
          }};
}
