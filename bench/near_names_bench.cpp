// The near names of a typo among as many cities as the locations database
// holds (about 4 200): the bounded edit distance stops a comparison as soon
// as it is past the bound, so a text of any length up to the longest one
// compared costs about as little as a short one; the unbounded distance of
// every pair is the yardstick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "places/near_names.h"
#include "places/place_search.h"

namespace {

// 4 200 made-up city names of 4 to 15 letters, the same on every run.
std::vector<places::Place> madeUpCities() {
  std::vector<places::Place> all(4200);
  unsigned seed = 12345;
  for (places::Place& p : all) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t length = 4 + (seed >> 16) % 12;
    for (std::size_t i = 0; i < length; ++i) {
      seed = seed * 1103515245u + 12345u;
      p.name += static_cast<char>('a' + (seed >> 16) % 26);
    }
  }
  all[1234].name = "Zurich";
  return all;
}

// The distance without a bound: the whole table of every pair.
std::size_t fullEditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j)
      current[j] = std::min(
          {previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    std::swap(previous, current);
  }
  return previous[b.size()];
}

void BM_NearNamesOfATypo(benchmark::State& bench) {
  const std::vector<places::Place> all = madeUpCities();
  const std::string text = bench.range(0) == 0 ? "Zurik" : std::string(100, 'q');
  for (auto _ : bench) benchmark::DoNotOptimize(places::nearNames(all, text));
}
BENCHMARK(BM_NearNamesOfATypo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UnboundedDistanceOfEveryCity(benchmark::State& bench) {
  const std::vector<places::Place> all = madeUpCities();
  const std::string text = bench.range(0) == 0 ? "zurik" : std::string(100, 'q');
  for (auto _ : bench) {
    std::size_t least = 1000;
    for (const places::Place& p : all) least = std::min(least, fullEditDistance(text, p.name));
    benchmark::DoNotOptimize(least);
  }
}
BENCHMARK(BM_UnboundedDistanceOfEveryCity)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
