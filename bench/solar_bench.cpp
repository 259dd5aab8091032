// Timing of the solar engine: one day entry (five evaluations of the solar
// theory and the sidereal time) and the whole day loop of one year.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_platform.h"
#include "solar/calendar.h"
#include "solar/rise_set.h"
#include "solar/summertime.h"
#include "solar/year_computation.h"

namespace {

// The reference place as typed into the window, 1995 with summertime.
ProgramState typedReferencePlace() {
  ProgramState state;
  state.year = 1995;
  state.sunAltitude = 0.002444;
  state.summertimeMode = 1;
  state.summertimeStartMonth = 3;
  state.summertimeEndMonth = 10;
  state.townName = "REFERENCE TOWN";
  state.longitudeText = "8.2359";
  state.latitudeText = "47.4559";
  state.timeZoneText = "1";
  return state;
}

// The same, with the town data converted as the day loop needs them.
ProgramState referencePlace() {
  ProgramState state = typedReferencePlace();
  platform::HeadlessPlatform quiet;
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

void BM_ComputeAllDays(benchmark::State& bench) {
  ProgramState state = referencePlace();
  for (auto _ : bench) {
    platform::HeadlessPlatform screen;
    computeAllDays(state, screen);
    benchmark::DoNotOptimize(state.dayTable.at(1231));
  }
}
BENCHMARK(BM_ComputeAllDays)->Unit(benchmark::kMicrosecond);

// The whole computation behind CALCULATE, from the typed texts on: the
// headless screen ends the one-second pause at once, so this is the time a
// user would wait for the numbers themselves.
void BM_ComputeYear(benchmark::State& bench) {
  // The state lives as long as the program does; only the computation is timed.
  ProgramState state = typedReferencePlace();
  for (auto _ : bench) {
    platform::HeadlessPlatform screen;
    computeYear(state, screen);
    benchmark::DoNotOptimize(state.dayTable.at(1231));
  }
}
BENCHMARK(BM_ComputeYear)->Unit(benchmark::kMicrosecond);

}  // namespace
