// "sunrise today" for a town of a zone, classic and precise: in the process
// (the subcommand alone, with a fixed clock) and as the whole process a
// user starts. It computes only the few days around now, not the years
// around them: the precise model's day in under a millisecond in the
// process (three whole years took about 21 ms), so that the whole process
// is bound by the program's start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "bench/program_run.h"
#include "cli/command_line.h"

namespace {

const std::vector<std::string> zurich = {"--town=ZURICH", "--longitude=8.3300",
                                         "--latitude=47.2200", "--zone=Europe/Zurich"};

std::vector<std::string> todayLine(const char* model) {
  std::vector<std::string> line = {"today", std::string("--model=") + model};
  line.insert(line.end(), zurich.begin(), zurich.end());
  return line;
}

void todayInProcess(benchmark::State& bench, const char* model) {
  const CommandLine line = parseCommandLine(todayLine(model));
  const auto now = std::chrono::sys_days{std::chrono::year{2027} / 1 / 4} + std::chrono::hours{9};
  for (auto _ : bench) {
    std::ostringstream out, err;
    CliContext context{.out = out, .err = err};
    context.clock = [now] { return now; };
    if (runSubcommand(line, context) != 0) bench.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str());
  }
}
void BM_TodayClassic(benchmark::State& bench) { todayInProcess(bench, "classic"); }
void BM_TodayPrecise(benchmark::State& bench) { todayInProcess(bench, "precise"); }
BENCHMARK(BM_TodayClassic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayPrecise)->Unit(benchmark::kMillisecond);

void todayProcess(benchmark::State& bench, const char* model) {
  const std::vector<std::string> line = todayLine(model);
  for (auto _ : bench)
    if (!bench_run::timeProgram(line)) bench.SkipWithError("the program failed");
}
void BM_TodayClassicProcess(benchmark::State& bench) { todayProcess(bench, "classic"); }
void BM_TodayPreciseProcess(benchmark::State& bench) { todayProcess(bench, "precise"); }
BENCHMARK(BM_TodayClassicProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TodayPreciseProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
