// A year with a zone of the zone database against the same year with the
// typed time zone and summertime: Zurich keeps the rule the window knows, so
// both compute the same days, and the difference is what the zone's clock
// costs (its standard time each day, its offset at each rise and set, its
// change days once a year).
#include <benchmark/benchmark.h>

#include <memory>

#include "solar/progress.h"
#include "solar/year_computation.h"
#include "zones/zone_clock.h"

namespace {

// Zurich in 2026 as typed into the window; summertime 1 with the window's rule.
ProgramState zurich(int summertimeMode) {
  ProgramState state;
  state.year = 2026;
  state.sunAltitude = 0.002444;
  state.summertimeMode = static_cast<std::int16_t>(summertimeMode);
  state.summertimeStartMonth = 3;
  state.summertimeEndMonth = 10;
  state.townName = "ZURICH";
  state.longitudeText = "8.3300";
  state.latitudeText = "47.2200";
  state.timeZoneText = "1";
  return state;
}

void yearOf(benchmark::State& bench, ProgramState& state) {
  QuietProgress progress;
  for (auto _ : bench) {
    computeYear(state, progress);
    benchmark::DoNotOptimize(state.dayTable.at(1231));
  }
}

void BM_YearTypedTimeZone(benchmark::State& bench) {
  ProgramState state = zurich(1);
  yearOf(bench, state);
}

void BM_YearWithZone(benchmark::State& bench) {
  const ZoneFound found = findZone("Europe/Zurich");
  if (!found.clock) {
    bench.SkipWithError(found.message.c_str());
    return;
  }
  ProgramState state = zurich(0);
  state.clockRule = found.clock.get();
  yearOf(bench, state);
}

BENCHMARK(BM_YearTypedTimeZone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YearWithZone)->Unit(benchmark::kMicrosecond);

}  // namespace
