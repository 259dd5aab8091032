// A year printed as `sunrise print` prints it, in the process: the options
// read, the year computed as CALCULATE computes it, and both sheets with the
// printer codes written to a stream. A whole run of the program costs this
// plus its start (loading its shared libraries) and the writing of the file.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

void BM_PrintYear(benchmark::State& bench) {
  const std::vector<std::string> line = {"print",
                                         "--year=1995",
                                         "--town=REFERENCE TOWN",
                                         "--longitude=8.2359",
                                         "--latitude=47.4559",
                                         "--time-zone=1",
                                         "--summertime=yes",
                                         "--driver=5"};
  const CommandLine parsed = parseCommandLine(line);
  std::size_t bytes = 0;
  for (auto _ : bench) {
    std::ostringstream out, err;
    const CliContext context{.out = out, .err = err};
    if (runSubcommand(parsed, context) != 0) {
      bench.SkipWithError(err.str().c_str());
      return;
    }
    bytes = out.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PrintYear)->Unit(benchmark::kMicrosecond);

}  // namespace
