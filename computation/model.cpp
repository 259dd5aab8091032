// The year computed in the chosen model.
#include "computation/model.h"

#include "precise/precise_year.h"
#include "solar/year_computation.h"

void nameModel(YearModel model, ExportTable& table) {
  if (model == YearModel::classic) return;
  table.modelName = precise::preciseModelName;
  table.modelDescription = precise::preciseModelDescription;
  table.modelAccuracy = precise::preciseModelAccuracy;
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
