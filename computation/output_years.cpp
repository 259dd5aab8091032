// The years of the outputs.
#include "computation/output_years.h"

const OutputYears& yearsOf(PeriodOutput output) {
  return outputYearsTable[static_cast<std::size_t>(output)];
}

std::string yearRangeMessage(PeriodOutput output, std::string_view year) {
  const OutputYears& years = yearsOf(output);
  const YearLimits limits = years.limits.value_or(YearLimits{firstRequestYear, lastRequestYear});
  return std::string(years.name) + " takes the years " + std::to_string(limits.first) + " to " +
         std::to_string(limits.last) + " (" + std::string(years.shownReason) + "), not " +
         std::string(year);
}

namespace {

constexpr bool inEnumOrder() {
  for (std::size_t i = 0; i < outputYearsTable.size(); ++i)
    if (static_cast<std::size_t>(outputYearsTable[i].output) != i) return false;
  return true;
}
static_assert(inEnumOrder(), "outputYearsTable lists the outputs in the order of PeriodOutput");

}  // namespace
