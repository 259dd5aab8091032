// The precise model measured over the grid: against the full evaluation of
// the same sun on the same clocks (what the fitted pieces and the search
// cost), and the classic model against it.
#pragma once

#include <string>
#include <vector>

#include "tools/accuracy/comparison.h"

namespace accuracy {

struct PreciseReport {
  // Per altitude, rise then set. Δ = precise - full evaluation; "program"
  // is the precise model, "reference" the full evaluation.
  std::vector<Summary> againstFull;
  // Δ = classic - precise; "program" the classic, "reference" the precise.
  std::vector<Summary> classicAgainstPrecise;
  std::vector<DayCase> largest;        // the largest precise - full differences
  std::vector<DayCase> disagreements;  // the first few of each kind, both comparisons
  long days = 0;
  double lastUt1Mjd = 0;
};

// jobs: worker threads (1 or more); the result does not depend on it.
// Fails (returns false, with the reason) when the leap second list cannot
// be read.
bool measurePrecise(const Grid& grid, int jobs, PreciseReport& report, std::string& error);
std::string preciseMarkdownReport(const Grid& grid, const PreciseReport& report,
                                  const std::string& command);

}  // namespace accuracy
