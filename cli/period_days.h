// The period of days that export and schedule take in the place of --year:
// --from and --to, read once for both, with the one check of the period
// and its setting into the place and the query.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/place_options.h"
#include "computation/period.h"

// A period is shorter than this many years (the files stay of a size a
// calendar and a timer take).
inline constexpr int longestPeriodYears = 10;

struct PeriodDays {
  std::optional<std::chrono::year_month_day> from, to;
};

// --from and --to, in the order of their help lines, into `period` (which
// must outlive the options).
std::vector<Option> periodDaysOptions(PeriodDays& period);

// "" when the period is sound, otherwise the complaint: --year beside
// --from or --to, one of the two without the other, --to before --from, or
// a period of longestPeriodYears or more (29 February that many years on,
// where that year has none, is 1 March).
std::string checkPeriodDays(const PeriodDays& period, bool yearGiven);

// Before applyPlace: the first year of the days as the year of the place
// (a city of --place takes its zone's standard offset in that year).
void takePeriodYear(const PeriodDays& period, PlaceRequest& place);

// The days into the query, in the place of its year, when they are given.
void setPeriodDays(const PeriodDays& period, PeriodQuery& query);
