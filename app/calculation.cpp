// The calculation: header, computation, table.
#include "app/calculation.h"

#include "output/calculation_header.h"
#include "output/screen_progress.h"
#include "output/year_table.h"

platform::Status runCalculation(const PeriodQuery& query, ProgramState& state,
                                platform::TextScreen& screen, platform::Printer& printer,
                                bool print) {
  ScreenProgress progress(screen);
  ComputationSupport support;
  support.progress = &progress;
  support.beforeComputing = [&screen](const ProgramState& read) {
    showCalculationHeader(read, screen);
  };
  // The classic model alone has nothing to refuse once the query is read.
  (void)computeReadPeriod(query, state, support);

  if (!print) return platform::Status::success();
  showPrinterReady(screen);
  return printYearTable(state, printer, screen);
}
