// The commands a person waits for, as whole processes of the built program:
// the sheet and the chart as pictures (PNG) and documents, and a calendar
// of ten years with a zone and an alarm on every event, each with its peak
// memory (from one run of its own: looking at a running program slows it).
// Beside them the steps a picture's process is made of: the program's start
// and end alone (--version), a year computed and written without the
// formats module (CSV), and the module loaded on its own.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/program_run.h"

namespace {

const std::vector<std::string> zurich = {"--year=2026", "--town=ZURICH", "--longitude=8.3300",
                                         "--latitude=47.2200", "--zone=Europe/Zurich"};

void wholeProcess(benchmark::State& bench, std::vector<std::string> arguments,
                  const char* program = SUNRISE_PROGRAM) {
  const long peak = bench_run::runProgram(arguments, program);
  if (peak < 0) {
    bench.SkipWithError("the program failed");
    return;
  }
  for (auto _ : bench)
    if (!bench_run::timeProgram(arguments, program)) bench.SkipWithError("the program failed");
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
void BM_SheetPdfWholeProcess(benchmark::State& bench) {
  wholeProcess(bench, withPlace({"sheet", "--output=" + bench_run::benchFolder() + "/sheet.pdf"}));
}
void BM_SheetHtmlWholeProcess(benchmark::State& bench) {
  wholeProcess(bench, withPlace({"sheet", "--output=" + bench_run::benchFolder() + "/sheet.html"}));
}
void BM_VersionProcess(benchmark::State& bench) { wholeProcess(bench, {"--version"}); }
void BM_CsvYearProcess(benchmark::State& bench) {
  wholeProcess(bench, withPlace({"export", "--format=csv",
                                 "--output=" + bench_run::benchFolder() + "/year.csv"}));
}
void BM_FormatsModuleLoadProcess(benchmark::State& bench) {
  wholeProcess(bench, {SUNRISE_FORMATS_MODULE}, SUNRISE_LOAD_MODULE);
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
BENCHMARK(BM_SheetPdfWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SheetHtmlWholeProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_VersionProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvYearProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FormatsModuleLoadProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CalendarTenYearsProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvTenYearsProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
