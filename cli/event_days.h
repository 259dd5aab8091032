// The sunrises and sunsets of the few days a subcommand needs around now
// (today, next, wait): the days computed as the printed table computes
// them, their events in the order of their instants, and the search for the
// next ones, over days without any (polar day and night) up to a limit.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/place_options.h"
#include "cli/saved_town.h"
#include "cli/year_model.h"
#include "computation/period.h"
#include "output/event_names.h"
#include "output/export_table.h"
#include "precise/time_scales.h"

// One sunrise or sunset: its instant and the day entry it belongs to.
struct SunEvent {
  bool rise = true;
  std::int64_t instant = 0;         // seconds since 1970-01-01T00:00:00Z
  std::chrono::year_month_day day;  // the date of its day entry
  std::int32_t seconds = 0;         // its local clock, from the midnight that opens `day`
  std::int32_t offset = 0;          // the clock's offset from UT then, seconds east
};

// The computed days, in order of their dates, and their events in order of
// their instants.
struct EventDays {
  std::vector<ExportDay> days;
  std::vector<SunEvent> events;
  ExportPlace place;    // of the first computed year
  double altitude = 0;  // degrees of the sun's centre
  // The last date computed; unset before the first.
  std::optional<std::chrono::year_month_day> last;
  // The search went as far as it could: the years a request takes, or a
  // zone's year whose clock changes the database does not hold.
  bool exhausted = false;
};

// The query the days are computed for (its place, clock, altitude and
// model; its period is set for each year computed), and the clocks of the
// precise model, read on its first year.
struct EventSearch {
  PeriodQuery query;
  std::optional<precise::TimeScales> scales;
};

// Computes the days from `first` to `last` (Gregorian dates) that are not
// in `into` yet and appends them. A year outside the request range, or a
// zone's year whose clock is not known, ends the search there (`exhausted`)
// without a message, unless it is the year of `first`. Returns 0, or the
// exit status after the computation's refusal on `context.err`.
int computeEventDays(EventSearch& search, std::chrono::year_month_day first,
                     std::chrono::year_month_day last, const CliContext& context, EventDays& into);

// The first event after `now` (seconds since the epoch), of the kind asked
// (nullopt: either), or null.
const SunEvent* eventAfter(const EventDays& days, std::int64_t now,
                           std::optional<bool> rise = std::nullopt);

// The day of `date`, or null (a date the zone skips, or not computed).
const ExportDay* dayOf(const EventDays& days, std::chrono::year_month_day date);
// The second day of `date`, where the zone's clocks repeat it (the solar day
// of its later noon), or null.
const ExportDay* laterDayOf(const EventDays& days, std::chrono::year_month_day date);

// The date at the place at `now`: the UTC date moved by the offset of the
// clock there (the one of the next event, else the one of the UTC date).
std::chrono::year_month_day localDate(const EventDays& days, std::int64_t now);

// The UTC date of `now`.
std::chrono::year_month_day utcDate(std::int64_t now);

// Computes from the day before the UTC date of `now` on, further and further,
// until `count` events of the kind asked lie after `now` or `horizonDays`
// days are computed past it (or the search is exhausted). Returns as
// computeEventDays.
int searchEvents(EventSearch& search, std::int64_t now, std::size_t count, std::optional<bool> rise,
                 int horizonDays, const CliContext& context, EventDays& into);

// The names of the crossings of the computed altitude: sunrise and sunset,
// civil dawn and dusk, ...
EventNames namesOf(const EventDays& days);

// The place of today, next and wait, and the model: the place options
// without --year, --driver and --output, a saved town (--saved,
// --town-file) and --model, in the order of their help lines.
struct MomentPlace {
  PlaceRequest place;
  SavedTownRequest town;
  YearModel model = YearModel::classic;
};
std::vector<Option> momentPlaceOptions(MomentPlace& request);

// After the options: "" when a place is given and the saved town is found
// (its boxes then in `request.place`), otherwise the complaint.
std::string checkMomentPlace(MomentPlace& request, const CliContext& context,
                             std::string_view command);

// The place read for the year `year` (applyPlace) into a search's query
// for `output`; returns as applyPlace.
int startSearch(MomentPlace& request, int year, PeriodOutput output, const CliContext& context,
                EventSearch& search);

// The town's name for the messages and the environment: UTF-8, without its
// fill and control characters.
std::string townOf(const EventSearch& search);

// "3:12:05", or "23 days 4:05:06" from a day on.
std::string timeLeftText(std::int64_t seconds);

// A duration as typed: "-10m", "+2m", "-90s", "-1h30m", "2d": whole numbers
// of days, hours, minutes and seconds in that order, each once at most, and
// a sign before them where `sign` allows one; "0" alone is none. Seconds,
// or nothing when the text is no such duration.
std::optional<std::int64_t> parseDuration(std::string_view text, bool sign);

// An option NAME that takes such a duration, from `least` to `most`
// seconds (`range` says so in words: "at most 24 hours either way"), into
// `into`.
Option durationOption(std::string_view name, std::string help, std::optional<std::int64_t>& into,
                      bool sign, std::int64_t least, std::int64_t most, std::string_view range);
