// The commands a person waits for, as whole processes of the built program:
// the sheet and the chart as pictures (PNG) and documents, and a calendar
// of ten years with a zone and an alarm on every event, each with its peak
// memory (from one run of its own: looking at a running program slows it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/program_run.h"

namespace {

const std::vector<std::string> zurich = {"--year=2026", "--town=ZURICH", "--longitude=8.3300",
                                         "--latitude=47.2200", "--zone=Europe/Zurich"};

void wholeProcess(benchmark::State& bench, std::vector<std::string> arguments) {
  const long peak = bench_run::runProgram(arguments);
  if (peak < 0) {
    bench.SkipWithError("the program failed");
    return;
  }
  for (auto _ : bench)
    if (!bench_run::timeProgram(arguments)) bench.SkipWithError("the program failed");
  bench.counters["peak_kB"] = static_cast<double>(peak);
}

std::vector<std::string> withPlace(std::vector<std::string> line) {
  line.insert(line.end(), zurich.begin(), zurich.end());
  return line;
}

void BM_SheetPngProcess(benchmark::State& bench) {
  wholeProcess(bench, withPlace({"sheet", "--output=" + bench_run::benchFolder() + "/sheet.png"}));
}
void BM_ChartPngProcess(benchmark::State& bench) {
  wholeProcess(bench, withPlace({"chart", "--output=" + bench_run::benchFolder() + "/chart.png"}));
}
void BM_ChartSvgProcess(benchmark::State& bench) {
  wholeProcess(bench, withPlace({"chart", "--output=" + bench_run::benchFolder() + "/chart.svg"}));
}
void BM_CalendarTenYearsProcess(benchmark::State& bench) {
  wholeProcess(bench,
               {"export", "--format=ics", "--from=2026-01-01", "--to=2035-12-31", "--town=ZURICH",
                "--longitude=8.3300", "--latitude=47.2200", "--zone=Europe/Zurich", "--remind=10",
                "--output=" + bench_run::benchFolder() + "/ten-years.ics"});
}
void BM_CsvTenYearsProcess(benchmark::State& bench) {
  wholeProcess(bench,
               {"export", "--format=csv", "--from=2026-01-01", "--to=2035-12-31", "--town=ZURICH",
                "--longitude=8.3300", "--latitude=47.2200", "--zone=Europe/Zurich",
                "--output=" + bench_run::benchFolder() + "/ten-years.csv"});
}
BENCHMARK(BM_SheetPngProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChartPngProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChartSvgProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CalendarTenYearsProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvTenYearsProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
