// The option of the model.
#include "cli/year_model.h"

#include <string>

#include "precise/precise_year.h"

Option modelOption(YearModel& model) {
  return {"--model",
          "  --model=MODEL          classic (the printed table's, the default) or precise\n"
          "                         (the years " +
              std::to_string(precise::firstPreciseYear) + " to " +
              std::to_string(precise::lastPreciseYear) + ")\n",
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
