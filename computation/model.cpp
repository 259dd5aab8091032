// The year computed in the chosen model.
#include "computation/model.h"

#include <chrono>
#include <cmath>

#include "precise/precise_year.h"
#include "solar/year_computation.h"

void nameModel(YearModel model, ExportTable& table) {
  if (model == YearModel::classic) return;
  table.modelName = precise::preciseModelName;
  table.modelDescription = precise::preciseModelDescription;
  table.modelAccuracy = precise::preciseModelAccuracy;
}

void noteLaterClocks(const precise::TimeScales& scales, int lastYear, ExportTable& table) {
  using namespace std::chrono;
  const precise::FutureClockBound* bound = precise::laterClockBound(scales, lastYear);
  if (bound == nullptr) {
    table.laterClocks.reset();
    return;
  }
  LaterClocks later;
  later.year = bound->year;
  later.spreadSeconds = bound->ttMinusUt1Spread;
  later.timesSeconds = bound->midLatitudeTimes;
  // A list of leap seconds could name any date; the calendar's years are
  // those a day count of this size holds.
  constexpr double unixEpochMjd = 40587;
  const double known = scales.knownUntilMjd();
  if (std::fabs(known) < 3e6)
    later.knownUntil =
        year_month_day{sys_days{} + days{static_cast<long>(std::floor(known - unixEpochMjd))}};
  table.laterClocks = later;
}

std::string loadTimeScales(std::optional<precise::TimeScales>& scales) {
  if (scales) return "";
  precise::LoadedLeapSeconds leap = precise::loadLeapSecondList();
  if (!leap.list) return "the precise model needs the leap second list: " + leap.error;
  scales.emplace(std::move(*leap.list), precise::shippedUt1Table());
  return "";
}

std::string computeYearIn(YearModel model, ProgramState& state, Progress& progress,
                          std::optional<precise::TimeScales>& scales) {
  if (model == YearModel::classic) {
    computeYear(state, progress);
    return "";
  }
  if (std::string refused = precise::preciseYearRefusal(state.year); !refused.empty())
    return refused;
  if (std::string failed = loadTimeScales(scales); !failed.empty()) return failed;
  precise::computePreciseYear(state, *scales);
  return "";
}

std::string computeYearDaysIn(YearModel model, ProgramState& state,
                              std::optional<precise::TimeScales>& scales, int firstKey,
                              int lastKey) {
  if (model == YearModel::classic) {
    computeYearDays(state, firstKey, lastKey);
    return "";
  }
  if (std::string refused = precise::preciseYearRefusal(state.year); !refused.empty())
    return refused;
  if (std::string failed = loadTimeScales(scales); !failed.empty()) return failed;
  precise::computePreciseYearDays(state, *scales, firstKey, lastKey);
  return "";
}
