// A year exported as the command does it, in the process: the twelve months
// computed as CALCULATE computes them, then written as CSV, JSON or
// iCalendar (with an alarm on every event). What a whole run costs beyond
// this is the program's start and the writing of the file.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "render/module/linked_formats.h"

namespace {

void exportYear(benchmark::State& bench, std::vector<std::string> format) {
  std::vector<std::string> line = {"export",
                                   "--year=2026",
                                   "--town=ZURICH",
                                   "--longitude=8.3300",
                                   "--latitude=47.2200",
                                   "--time-zone=1",
                                   "--summertime=yes"};
  line.insert(line.end(), format.begin(), format.end());
  const CommandLine parsed = parseCommandLine(line);
  std::size_t bytes = 0;
  for (auto _ : bench) {
    std::ostringstream out, err;
    CliContext context{.out = out, .err = err};
    context.formats = [](std::string&) { return &render::linkedFormats(); };
    if (runSubcommand(parsed, context) != 0) {
      bench.SkipWithError(err.str().c_str());
      return;
    }
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ExportYearCsv(benchmark::State& bench) { exportYear(bench, {"--format=csv"}); }
void BM_ExportYearJson(benchmark::State& bench) { exportYear(bench, {"--format=json"}); }
void BM_ExportYearIcs(benchmark::State& bench) {
  exportYear(bench, {"--format=ics", "--remind=10"});
}

BENCHMARK(BM_ExportYearCsv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportYearJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExportYearIcs)->Unit(benchmark::kMicrosecond);

}  // namespace
