// Reading a locations file and searching it for near names, on files made
// to be hard: many cities of one name (their repeats are sought among each
// other), and near names sought among long names. The times should grow
// with the size of the file, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "places/locations_file.h"
#include "places/place_search.h"

namespace {

// `cities` cities called "Same", a few kilometres apart, in one country.
std::string manyOfOneName(int cities) {
  std::string xml =
      "<gweather><region><country><_name>Switzerland</_name><tz-hint>Europe/Zurich</tz-hint>";
  for (int i = 0; i < cities; ++i)
    xml += "<city><name>Same</name><coordinates>" + std::to_string(-80 + (i % 400) * 0.4) + " " +
           std::to_string(-170 + (i / 400) * 1.1) + "</coordinates></city>";
  return xml + "</country></region></gweather>";
}

void BM_LoadCitiesOfOneName(benchmark::State& bench) {
  const std::string xml = manyOfOneName(static_cast<int>(bench.range(0)));
  for (auto _ : bench) {
    const places::LocationsResult result = places::parseLocations(xml);
    benchmark::DoNotOptimize(result.places.data());
  }
  bench.SetComplexityN(bench.range(0));
}

// Near names of a text of 90 letters among cities whose names are as long
// as the database allows and one letter off it: each is compared in full.
void BM_NearNamesAmongLongNames(benchmark::State& bench) {
  const std::string wanted(90, 'q');
  std::vector<places::Place> all(static_cast<std::size_t>(bench.range(0)));
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i].name = std::string(89, 'q') + static_cast<char>('a' + i % 26) + std::to_string(i);
  for (auto _ : bench) benchmark::DoNotOptimize(places::nearNames(all, wanted));
  bench.SetComplexityN(bench.range(0));
}

BENCHMARK(BM_LoadCitiesOfOneName)
    ->RangeMultiplier(2)
    ->Range(15000, 60000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_NearNamesAmongLongNames)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
