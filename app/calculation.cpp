// The calculation: header, computation, table.
#include "app/calculation.h"

#include "output/calculation_header.h"
#include "output/screen_progress.h"
#include "output/year_table.h"
#include "solar/year_computation.h"

// Empties both day tables and the calculation state before anything is drawn or computed, so no
// day of an earlier year survives; without `print` it ends in success, otherwise printYearTable's
// status is the result.
platform::Status runCalculation(ProgramState& state, platform::TextScreen& screen,
                                platform::Printer& printer, bool print) {
  state.dayTable.clear();
  state.dayTimesTable.clear();
  state.calcState.clear();
  showCalculationHeader(state, screen);

  ScreenProgress progress(screen);
  computeYear(state, progress);

  if (!print) return platform::Status::success();
  showPrinterReady(screen);
  return printYearTable(state, printer, screen);
}
