// The choice of the model and the year computed in it.
#include "cli/year_model.h"

#include "precise/precise_year.h"
#include "solar/progress.h"
#include "solar/year_computation.h"

Option modelOption(YearModel& model) {
  return {"--model",
          "  --model=MODEL          classic (the printed table's, the default) or precise\n",
          [&model](const std::string& value) {
            if (value == "classic")
              model = YearModel::classic;
            else if (value == "precise")
              model = YearModel::precise;
            else
              return "--model must be classic or precise, not '" + value + "'";
            return std::string();
          },
          true,
          0,
          {"classic", "precise"}};
}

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

std::string computeYearIn(YearModel model, ProgramState& state,
                          std::optional<precise::TimeScales>& scales) {
  if (model == YearModel::classic) {
    QuietProgress progress;
    computeYear(state, progress);
    return "";
  }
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
  if (std::string failed = loadTimeScales(scales); !failed.empty()) return failed;
  precise::computePreciseYearDays(state, *scales, firstKey, lastKey);
  return "";
}
