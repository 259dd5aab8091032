// The days of a computed year as the exports take them.
#include "output/export_table.h"

#include <algorithm>

#include "solar/year_computation.h"

namespace {

// Modified Julian Date of 1970-01-01, the day the system clock counts from.
constexpr std::int64_t unixEpochMjd = 40587;

std::int64_t mjdOf(std::chrono::sys_days day) {
  return day.time_since_epoch().count() + unixEpochMjd;
}

}  // namespace

bool hasJulianDates(const ExportTable& table) {
  return std::any_of(table.days.begin(), table.days.end(),
                     [](const ExportDay& d) { return d.julianDate.has_value(); });
}

int computedYearOf(std::chrono::year_month_day date) {
  return computedDateOf(mjdOf(std::chrono::sys_days(date))).year;
}

void appendComputedDays(const ProgramState& state, std::chrono::year_month_day from,
                        std::chrono::year_month_day to, std::vector<ExportDay>& out) {
  using namespace std::chrono;
  const std::int32_t y = state.calcYear;
  const std::int64_t firstMjd =
      std::max(mjdOf(sys_days(from)), static_cast<std::int64_t>(dateMjd(y, 1, 1)));
  const std::int64_t lastMjd =
      std::min(mjdOf(sys_days(to)), static_cast<std::int64_t>(dateMjd(y, 12, 31)));
  for (std::int64_t mjd = firstMjd; mjd <= lastMjd; ++mjd) {
    const CalendarDate computed = computedDateOf(mjd);
    const int key = computed.month * 100 + computed.day;
    const DayTimes times = computed.day <= monthLength(state, computed.month)
                               ? state.dayTimesTable.at(key)
                               : computeDayTimes(state, computed.month, computed.day);
    if (!times.dateExists) continue;
    ExportDay day{year_month_day{sys_days{days{mjd - unixEpochMjd}}}, times, std::nullopt};
    if (mjd < firstGregorianMjd) day.julianDate = computed;
    out.push_back(day);
    // The second solar day of a date the clocks repeat, after the first.
    if (computed.day <= monthLength(state, computed.month)) {
      if (const DayTimes* later = state.dayTimesTable.laterAt(key)) {
        day.times = *later;
        day.laterNoon = true;
        out.push_back(day);
      }
    }
  }
}
