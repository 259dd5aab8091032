// The days of a computed year as the exports take them.
#include "output/export_table.h"

#include <algorithm>

void appendComputedDays(const ProgramState& state, std::chrono::year_month_day from,
                        std::chrono::year_month_day to, std::vector<ExportDay>& out) {
  using namespace std::chrono;
  const year y{static_cast<int>(state.calcYear)};
  const sys_days first = std::max(sys_days(from), sys_days(y / January / 1));
  const sys_days last = std::min(sys_days(to), sys_days(y / December / 31));
  for (sys_days d = first; d <= last; d += std::chrono::days{1}) {
    const year_month_day date{d};
    const int key = static_cast<int>(static_cast<unsigned>(date.month()) * 100 +
                                     static_cast<unsigned>(date.day()));
    const DayTimes& times = state.dayTimesTable.at(key);
    if (!times.dateExists) continue;
    out.push_back({date, times});
  }
}
