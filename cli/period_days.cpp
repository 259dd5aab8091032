// Reading and checking the period of days of export and schedule.
#include "cli/period_days.h"

#include "output/export_text.h"

std::vector<Option> periodDaysOptions(PeriodDays& period) {
  return {
      {"--from",
       "  --from=YYYY-MM-DD      the first day of the period (instead of --year; without\n"
       "                         --year, --from and --to: this year)\n",
       [&period](const std::string& v) { return dateOption(period.from, "--from", v); }},
      {"--to",
       "  --to=YYYY-MM-DD        the last day of the period, at most " +
           std::to_string(longestPeriodYears) + " years on\n",
       [&period](const std::string& v) { return dateOption(period.to, "--to", v); }},
  };
}

std::string checkPeriodDays(const PeriodDays& period, bool yearGiven) {
  using std::chrono::sys_days;
  if (yearGiven && (period.from || period.to))
    return "--year and --from/--to name the period twice: give one of them";
  if (period.from.has_value() != period.to.has_value())
    return "--from and --to go together: give both";
  if (!period.from) return "";
  if (sys_days(*period.to) < sys_days(*period.from))
    return "--to " + isoDate(*period.to) + " is before --from " + isoDate(*period.from);
  // A date of a valid year and month counts its days on from the month's
  // first: 29 February of a common year is 1 March.
  const std::chrono::year_month_day limit{
      period.from->year() + std::chrono::years(longestPeriodYears), period.from->month(),
      period.from->day()};
  if (sys_days(*period.to) >= sys_days(limit))
    return "the period " + isoDate(*period.from) + " to " + isoDate(*period.to) +
           " is longer than " + std::to_string(longestPeriodYears) + " years";
  return "";
}

void takePeriodYear(const PeriodDays& period, PlaceRequest& place) {
  if (period.from) place.year = std::to_string(static_cast<int>(period.from->year()));
}

void setPeriodDays(const PeriodDays& period, PeriodQuery& query) {
  if (!period.from) return;
  query.from = period.from;
  query.to = period.to;
  query.year.reset();
}
