// The precise model's year beside the classic's, in one run: the reference
// town's 1995 with summertime, the whole computation from the typed texts
// on (the clocks are read once before, as the program reads them once).
// "OwnFit" is what the sun's pieces cost where the track fits them itself
// (a span outside the sun's table); within it the year reads the table.
#include <benchmark/benchmark.h>

#include "bench/reference_town.h"
#include "precise/precise_year.h"
#include "precise/sun_track.h"
#include "precise/time_scales.h"
#include "solar/progress.h"
#include "solar/year_computation.h"

namespace {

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

// The same town, each iteration another year of the precise model's span
// (1583 to 2600 in steps of 7 years), so that the sun's table is read
// from memory rather than from what the last iteration left in the cache.
void BM_YearPreciseEveryYear(benchmark::State& bench) {
  const precise::TimeScales scales(precise::loadLeapSecondList().list.value(),
                                   precise::shippedUt1Table());
  ProgramState state = referenceTown();
  int year = precise::firstPreciseYear;
  for (auto _ : bench) {
    state.year = year;
    precise::computePreciseYear(state, scales);
    benchmark::DoNotOptimize(state.dayTable.at(1231));
    year += 7;
    if (year > precise::lastPreciseYear)
      year -= precise::lastPreciseYear - precise::firstPreciseYear;
  }
}
BENCHMARK(BM_YearPreciseEveryYear)->Unit(benchmark::kMillisecond);

void BM_YearPreciseOwnFit(benchmark::State& bench) {
  for (auto _ : bench) {
    const precise::SunTrack track = precise::SunTrack::fitted(49716, 49716 + 369);
    benchmark::DoNotOptimize(track.at(49800));
  }
}
BENCHMARK(BM_YearPreciseOwnFit)->Unit(benchmark::kMillisecond);

}  // namespace
