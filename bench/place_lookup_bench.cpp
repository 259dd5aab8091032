// Finding a city by name in the installed locations database: the file
// read and parsed, a name chosen among its cities, and the whole process
// of `today --place=Zürich` beside the same day given by its coordinates.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/program_run.h"
#include "places/locations_file.h"
#include "places/place_search.h"

namespace {

std::string installedDatabase() {
  std::ifstream in{std::string(places::defaultLocationsPath), std::ios::binary};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_ParseInstalledDatabase(benchmark::State& bench) {
  const std::string xml = installedDatabase();
  if (xml.empty()) {
    bench.SkipWithError("the locations database is not installed");
    return;
  }
  for (auto _ : bench) {
    const places::LocationsResult result = places::parseLocations(xml);
    benchmark::DoNotOptimize(result.places.data());
  }
}

void BM_ChoosePlaceByName(benchmark::State& bench) {
  const places::LocationsResult read = places::parseLocations(installedDatabase());
  if (read.places.empty()) {
    bench.SkipWithError("the locations database is not installed");
    return;
  }
  for (auto _ : bench) benchmark::DoNotOptimize(places::choosePlace(read.places, "Zürich"));
}

void wholeProcess(benchmark::State& bench, const std::vector<std::string>& arguments) {
  if (!bench_run::timeProgram(arguments)) {
    bench.SkipWithError("the program failed");
    return;
  }
  for (auto _ : bench)
    if (!bench_run::timeProgram(arguments)) bench.SkipWithError("the program failed");
}

void BM_TodayByPlaceNameProcess(benchmark::State& bench) {
  wholeProcess(bench, {"today", "--place=Zürich"});
}

void BM_TodayByCoordinatesProcess(benchmark::State& bench) {
  wholeProcess(bench, {"today", "--town=Zurich", "--latitude=47.37", "--longitude=8.55",
                       "--zone=Europe/Zurich"});
}

void BM_PlacesByNameProcess(benchmark::State& bench) { wholeProcess(bench, {"places", "Zürich"}); }

BENCHMARK(BM_ParseInstalledDatabase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChoosePlaceByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayByPlaceNameProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TodayByCoordinatesProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlacesByNameProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
