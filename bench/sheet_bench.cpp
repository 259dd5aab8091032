// The year sheet and the booklet. In the process: one sheet as PDF and as a
// web page, as the command makes it (the year computed, the page drawn);
// the booklet's years computed on one thread and on every core (the part
// of the booklet that runs in parallel), and the joining of its pieces
// into one document (the part that does not). As whole processes of the built
// program, with their peak memory: one sheet, and booklets of 100 and 3000
// towns.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/program_run.h"
#include "cli/command_line.h"
#include "cli/place_options.h"
#include "computation/period.h"
#include "output/year_sheet.h"
#include "platform/headless/memory_files.h"
#include "render/module/linked_formats.h"
#include "render/module/pdf_join.h"
#include "render/module/sheet_booklet.h"
#include "render/module/sheet_pdf.h"

namespace {

using bench_run::benchFolder;
using bench_run::runProgram;

const std::vector<std::string> zurich = {"--year=2026", "--town=ZURICH", "--longitude=8.3300",
                                         "--latitude=47.2200", "--zone=Europe/Zurich"};

void sheetInProcess(benchmark::State& bench, const std::string& output) {
  std::vector<std::string> line = {"sheet", "--output=" + output};
  line.insert(line.end(), zurich.begin(), zurich.end());
  const CommandLine parsed = parseCommandLine(line);
  std::size_t bytes = 0;
  for (auto _ : bench) {
    std::ostringstream out, err;
    CliContext context{.out = out, .err = err};
    context.formats = [](std::string&) { return &render::linkedFormats(); };
    platform::MemoryFiles files;
    context.files = &files;
    if (runSubcommand(parsed, context) != 0) {
      bench.SkipWithError(err.str().c_str());
      return;
    }
    bytes = files.files[output].size();
    benchmark::DoNotOptimize(bytes);
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
}

void BM_SheetPdf(benchmark::State& bench) { sheetInProcess(bench, "sheet.pdf"); }
void BM_SheetHtml(benchmark::State& bench) { sheetInProcess(bench, "sheet.html"); }
void BM_SheetPng(benchmark::State& bench) { sheetInProcess(bench, "sheet.png"); }
BENCHMARK(BM_SheetPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetHtml)->Unit(benchmark::kMillisecond);

// Towns spread over the Earth where people live, typed as the town file
// holds them, with the standard offset nearest their longitude.
struct Town {
  std::string name, longitude, latitude, timeZone;
};
std::vector<Town> spreadTowns(int count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> longitudes(-179, 179), latitudes(-55, 69);
  auto typed = [](double v) {
    const double a = std::abs(v);
    const int d = static_cast<int>(a), m = static_cast<int>((a - d) * 60),
              s = static_cast<int>(((a - d) * 60 - m) * 60);
    char text[48];
    std::snprintf(text, sizeof text, "%s%d.%02d%02d", v < 0 ? "-" : "", d, m, s);
    return std::string(text);
  };
  std::vector<Town> towns;
  for (int i = 0; i < count; ++i) {
    const double lon = longitudes(random), lat = latitudes(random);
    towns.push_back({"TOWN " + std::to_string(i + 1), typed(lon), typed(lat),
                     std::to_string(static_cast<int>(std::lround(lon / 15)))});
  }
  return towns;
}

// The booklet's computation without its drawing: every town's year and
// sheet, on `threads` threads taking the next town each.
void BM_BookletYears(benchmark::State& bench) {
  const int threads = static_cast<int>(bench.range(0));
  const std::vector<Town> towns = spreadTowns(static_cast<int>(bench.range(1)));
  for (auto _ : bench) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> cells{0};
    auto work = [&] {
      for (std::size_t i; (i = next++) < towns.size();) {
        PeriodQuery query;
        query.output = PeriodOutput::booklet;
        query.year = "2026";
        query.name = towns[i].name;
        query.longitude = towns[i].longitude;
        query.latitude = towns[i].latitude;
        query.timeZone = towns[i].timeZone;
        auto state = std::make_unique<ProgramState>();
        const PeriodOutcome computed = computePeriod(query, *state);
        if (computed.ok()) cells += yearSheet(computed.period.table, SheetMaking{}).legend.size();
      }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();
    benchmark::DoNotOptimize(cells.load());
  }
  bench.counters["towns"] = static_cast<double>(towns.size());
}
BENCHMARK(BM_BookletYears)
    ->Args({1, 300})
    ->Args({static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), 300})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The joining of the booklet's pieces alone, on the one thread that does
// it: `range(0)` pieces of 32 sheets each (94 make a booklet of 3 000
// towns), joined into one document with its bookmarks and written.
void BM_PdfJoin(benchmark::State& bench) {
  const std::vector<Town> towns = spreadTowns(32);
  std::string piece;
  auto booklet = render::sheetBooklet(
      [&](std::string_view bytes) {
        piece += bytes;
        return true;
      },
      render::Paper::a4, "Towns", "2026-12-25", 1);
  for (const Town& town : towns) {
    PeriodQuery query;
    query.output = PeriodOutput::booklet;
    query.year = "2026";
    query.name = town.name;
    query.longitude = town.longitude;
    query.latitude = town.latitude;
    query.timeZone = town.timeZone;
    auto state = std::make_unique<ProgramState>();
    const PeriodOutcome computed = computePeriod(query, *state);
    if (!computed.ok()) {
      bench.SkipWithError("a town's year could not be computed");
      return;
    }
    booklet->addSheet(yearSheet(computed.period.table, SheetMaking{}));
  }
  if (!booklet->finish().ok) {
    bench.SkipWithError("the piece could not be drawn");
    return;
  }
  const int pieces = static_cast<int>(bench.range(0));
  std::size_t bytes = 0;
  for (auto _ : bench) {
    bytes = 0;
    render::PdfJoiner joiner([&](std::string_view written) {
      bytes += written.size();
      return true;
    });
    std::vector<render::PdfBookmark> bookmarks;
    for (int p = 0; p < pieces; ++p) {
      if (!joiner.add(piece)) {
        bench.SkipWithError(joiner.complaint().c_str());
        return;
      }
      for (int s = 0; s < 32; ++s) bookmarks.push_back({"TOWN", p * 32 + s, 800});
    }
    if (!joiner.finish(bookmarks)) bench.SkipWithError(joiner.complaint().c_str());
  }
  bench.counters["pages"] = 32.0 * pieces;
  bench.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PdfJoin)->Arg(10)->Arg(94)->Unit(benchmark::kMillisecond)->UseRealTime();

void sheetProcess(benchmark::State& bench, const std::string& name) {
  std::vector<std::string> arguments = {"sheet", "--output=" + benchFolder() + "/" + name};
  arguments.insert(arguments.end(), zurich.begin(), zurich.end());
  long peak = 0;
  for (auto _ : bench) peak = runProgram(arguments);
  if (peak < 0) bench.SkipWithError("the program failed");
  bench.counters["peak_kB"] = static_cast<double>(peak);
}
void BM_SheetPdfProcess(benchmark::State& bench) { sheetProcess(bench, "sheet.pdf"); }
void BM_SheetHtmlProcess(benchmark::State& bench) { sheetProcess(bench, "sheet.html"); }
BENCHMARK(BM_SheetPdfProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SheetHtmlProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// A booklet of `towns` towns with `jobs` threads (0: one for each core, at
// most 8).
void BM_BookletProcess(benchmark::State& bench) {
  const int count = static_cast<int>(bench.range(0));
  const int jobs = static_cast<int>(bench.range(1));
  const std::string folder = benchFolder();
  const std::string file = folder + "/towns" + std::to_string(count);
  {
    std::ofstream out(file, std::ios::binary);
    for (const Town& t : spreadTowns(count)) {
      auto field = [](std::string text, std::size_t width) {
        text.resize(width, ' ');
        return text;
      };
      out << field(t.name, 21) << field(t.longitude, 10) << field(t.latitude, 10)
          << field(t.timeZone, 5);
    }
  }
  std::vector<std::string> arguments = {"sheet", "--all", "--town-file=" + file, "--year=2026",
                                        "--output=" + folder + "/booklet.pdf"};
  if (jobs > 0) arguments.push_back("--jobs=" + std::to_string(jobs));
  long peak = 0;
  for (auto _ : bench) peak = runProgram(arguments);
  if (peak < 0) bench.SkipWithError("the program failed");
  bench.counters["peak_kB"] = static_cast<double>(peak);
  bench.counters["towns"] = count;
}
BENCHMARK(BM_BookletProcess)
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({3000, 1})
    ->Args({3000, 0})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
