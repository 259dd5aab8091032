// Timing of the solar engine: one day entry (five evaluations of the solar
// theory and the sidereal time), the day loop of one year, and the whole
// computation behind CALCULATE. The loop and the computation also run in
// their frozen form of bench/baseline_day_loop.cpp (the "Baseline" rows), so
// one run compares the old and the new code on the same machine.
#include <benchmark/benchmark.h>

#include "bench/baseline_day_loop.h"
#include "bench/reference_town.h"
#include "solar/calendar.h"
#include "solar/progress.h"
#include "solar/rise_set.h"
#include "solar/summertime.h"
#include "solar/year_computation.h"

namespace {

// The reference town with its data converted as the day loop needs them.
ProgramState referencePlace() {
  ProgramState state = referenceTown();
  QuietProgress quiet;
  convertCoordinates(state);
  decideLeapYear(state, quiet);
  findSummertimeDays(state, quiet);
  loadWorkingFields(state);
  return state;
}

void BM_ComputeDayEntry(benchmark::State& bench) {
  ProgramState state = referencePlace();
  state.calcMonth = 6;
  state.calcDay = 21;
  state.dayNumber = dayOfYear(state, 6, 21);
  for (auto _ : bench) benchmark::DoNotOptimize(computeDayEntry(state));
}
BENCHMARK(BM_ComputeDayEntry);

// The day loop alone: the state is converted once, before the timing.
template <void (*computeAllDaysOf)(ProgramState&, Progress&)>
void dayLoop(benchmark::State& bench) {
  ProgramState state = referencePlace();
  QuietProgress progress;
  for (auto _ : bench) {
    computeAllDaysOf(state, progress);
    benchmark::DoNotOptimize(state.dayTable.at(1231));
  }
}
void BM_ComputeAllDays(benchmark::State& bench) { dayLoop<computeAllDays>(bench); }
void BM_ComputeAllDays_Baseline(benchmark::State& bench) {
  dayLoop<baseline::computeAllDays>(bench);
}
BENCHMARK(BM_ComputeAllDays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeAllDays_Baseline)->Unit(benchmark::kMicrosecond);

// The whole computation behind CALCULATE, from the typed texts on: the
// counting progress ends the one-second pause at once, so this is the time a
// user would wait for the numbers themselves. The state and the progress live
// as long as the program does; only the computation is timed.
template <void (*computeYearOf)(ProgramState&, Progress&)>
void wholeYear(benchmark::State& bench) {
  ProgramState state = referenceTown();
  QuietProgress progress;
  for (auto _ : bench) {
    computeYearOf(state, progress);
    benchmark::DoNotOptimize(state.dayTable.at(1231));
  }
}
void BM_ComputeYear(benchmark::State& bench) { wholeYear<computeYear>(bench); }
void BM_ComputeYear_Baseline(benchmark::State& bench) { wholeYear<baseline::computeYear>(bench); }
BENCHMARK(BM_ComputeYear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeYear_Baseline)->Unit(benchmark::kMicrosecond);

}  // namespace
