// What `sunrise serve` spends on a request in the process, from the parsed
// request to the response's bytes, without the socket: the JSON year and the
// web page of the year sheet (with its chart), as the server makes them; and
// the JSON year of a city, whose place is sought in the locations database.
// The median is the figure: a served JSON year should take at most 3 ms, the
// sheet's page at most 10 ms.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "cli/command_line.h"
#include "cli/served_program.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_storage.h"
#include "render/module/linked_formats.h"
#include "web/web_face.h"

namespace {

constexpr std::string_view referenceQuery[][2] = {{"town", "REFERENCE TOWN"},
                                                  {"longitude", "8.2359"},
                                                  {"latitude", "47.4559"},
                                                  {"zone", "Europe/Zurich"},
                                                  {"year", "2026"}};

void serve(benchmark::State& bench, std::string path, bool city) {
  std::ostringstream out, err;
  platform::PosixStorage storage;
  platform::PosixFiles files;
  CliContext context{
      .out = out, .err = err, .files = &files, .storage = &storage, .formats = [](std::string&) {
        return &render::linkedFormats();
      }};
  ServedProgram program(context, {});
  if (program.load() != 0) {
    bench.SkipWithError(err.str().c_str());
    return;
  }
  platform::HttpRequest request;
  request.method = "GET";
  request.path = std::move(path);
  if (city) {
    request.query = {{"place", "Zürich"}, {"year", "2026"}};
  } else {
    for (const auto& [name, value] : referenceQuery)
      request.query.emplace_back(std::string(name), std::string(value));
  }
  std::size_t bytes = 0;
  for (auto _ : bench) {
    const platform::HttpResponse response = web::webResponse(request, program.sources());
    if (response.status != 200) {
      bench.SkipWithError(response.body.substr(0, 300).c_str());
      return;
    }
    bytes = response.body.size();
    benchmark::DoNotOptimize(bytes);
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ServeJsonYear(benchmark::State& bench) { serve(bench, "/export.json", false); }
void BM_ServeJsonYearOfACity(benchmark::State& bench) { serve(bench, "/export.json", true); }
void BM_ServeSheetPage(benchmark::State& bench) { serve(bench, "/sheet.html", false); }

BENCHMARK(BM_ServeJsonYear)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_ServeJsonYearOfACity)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(BM_ServeSheetPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
