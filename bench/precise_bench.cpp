// The precise model's year beside the classic's, in one run: the reference
// town's 1995 with summertime, the whole computation from the typed texts
// on (the clocks are read once before, as the program reads them once).
// "Fit" is the part of the precise year spent on the sun's pieces alone.
#include <benchmark/benchmark.h>

#include "precise/precise_year.h"
#include "precise/sun_track.h"
#include "precise/time_scales.h"
#include "solar/progress.h"
#include "solar/year_computation.h"

namespace {

ProgramState referenceTown() {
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

void BM_YearClassic(benchmark::State& bench) {
  ProgramState state = referenceTown();
  QuietProgress progress;
  for (auto _ : bench) {
    computeYear(state, progress);
    benchmark::DoNotOptimize(state.dayTable.at(1231));
  }
}
BENCHMARK(BM_YearClassic)->Unit(benchmark::kMillisecond);

void BM_YearPrecise(benchmark::State& bench) {
  const precise::TimeScales scales(precise::loadLeapSecondList().list.value(),
                                   precise::shippedUt1Table());
  ProgramState state = referenceTown();
  for (auto _ : bench) {
    precise::computePreciseYear(state, scales);
    benchmark::DoNotOptimize(state.dayTable.at(1231));
  }
}
BENCHMARK(BM_YearPrecise)->Unit(benchmark::kMillisecond);

void BM_YearPreciseFit(benchmark::State& bench) {
  for (auto _ : bench) {
    const precise::SunTrack track(49716, 49716 + 369);
    benchmark::DoNotOptimize(track.at(49800));
  }
}
BENCHMARK(BM_YearPreciseFit)->Unit(benchmark::kMillisecond);

}  // namespace
