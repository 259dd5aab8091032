// sunrise_accuracy: measures the program's rise and set times against the
// reference sun over the full grid and writes the Markdown report.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/accuracy/comparison.h"
#include "tools/accuracy/precise_comparison.h"

namespace {

// Turns the command line into a grid of years, a thread count and a choice of model, runs one of
// the two measurements and sends its Markdown to standard output or to a file. The options are all
// checked before any measuring starts. The exit status is 0 for success or help, 1 when measuring
// or writing fails and 2 for a bad option.
constexpr std::string_view usage =
    "usage: sunrise_accuracy [--model=classic|precise] [--years=FROM:TO:STEP] [--jobs=N]\n"
    "                        [--output=FILE]\n"
    "Measures every sunrise and sunset of the grid (18 places from 55 S to 69 N, the six\n"
    "altitudes 0.002444, 0, -0.833333, -6, -12, -18) against the ERFA reference and writes\n"
    "a Markdown report.\n"
    "  --model=precise       the precise model against its full evaluation, and the classic\n"
    "                        against the precise model (default: classic, against the\n"
    "                        reference)\n"
    "  --years=FROM:TO:STEP  the years of the grid (default 1900:2100:10)\n"
    "  --jobs=N              worker threads, 1 to 64 (default 1)\n"
    "  --output=FILE         write the report to FILE (default: standard output)\n";

// Six characters at most keep the value between -99999 and 999999, so the cast to int loses
// nothing. On failure value keeps what it had.
bool parseInt(std::string_view text, int& value) {
  if (text.empty() || text.size() > 6) return false;
  // strtol needs a terminating null, and the view may be a slice: the 1900 of 1900:2100:10 is
  // followed by a colon.
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  value = static_cast<int>(v);
  return true;
}

// A third colon stays in the step's text, where parseInt rejects it. On failure some of the
// outputs may already be overwritten, so the caller must not use them. A step of at least 1 makes
// the year loop in main end.
bool parseYears(std::string_view text, int& from, int& to, int& step) {
  const std::size_t first = text.find(':');
  if (first == std::string_view::npos) return false;
  const std::size_t second = text.find(':', first + 1);
  if (second == std::string_view::npos) return false;
  return parseInt(text.substr(0, first), from) &&
         parseInt(text.substr(first + 1, second - first - 1), to) &&
         parseInt(text.substr(second + 1), step) && from >= 1800 && to <= 2200 && from <= to &&
         step >= 1;
}

// Written beside the target and renamed, so the file is either the whole
// report or what it was before.
bool writeFile(const std::string& path, const std::string& text) {
  // The same directory keeps the rename within one file system, and the process id keeps two runs
  // from sharing a temporary file.
  const std::string temporary = path + ".tmp" + std::to_string(getpid());
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (f == nullptr) {
    std::cerr << "sunrise_accuracy: cannot write " << temporary << ": " << std::strerror(errno)
              << "\n";
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Closed even after a short write. Buffered bytes may reach the disk only here, so a full disk
  // can first show as a failed close.
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::cerr << "sunrise_accuracy: cannot write " << path << ": " << std::strerror(errno) << "\n";
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int from = 1900;
  int to = 2100;
  int step = 10;
  int jobs = 1;
  bool precise = false;
  std::string output;
  std::string command = "sunrise_accuracy";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << usage;
      return 0;
    }
    if (arg == "--model=precise" || arg == "--model=classic") {
      precise = arg == "--model=precise";
    } else if (arg.starts_with("--years=")) {
      if (!parseYears(arg.substr(8), from, to, step)) {
        std::cerr << "sunrise_accuracy: bad --years (FROM:TO:STEP, 1800 to 2200)\n" << usage;
        return 2;
      }
    } else if (arg.starts_with("--jobs=")) {
      if (!parseInt(arg.substr(7), jobs) || jobs < 1 || jobs > 64) {
        std::cerr << "sunrise_accuracy: bad --jobs (1 to 64)\n" << usage;
        return 2;
      }
    } else if (arg.starts_with("--output=") && arg.size() > 9) {
      // An empty name does not get here: --output= alone ends as an unknown option.
      output = std::string(arg.substr(9));
      continue;  // the output file is no part of the quoted command
    } else {
      std::cerr << "sunrise_accuracy: unknown option " << arg << "\n" << usage;
      return 2;
    }
    command += " " + std::string(arg);
  }

  accuracy::Grid grid = accuracy::fullGrid();
  grid.years.clear();
  // The last year is included only when a step lands on it: 1900:1925:10 gives 1900, 1910 and
  // 1920.
  for (int year = from; year <= to; year += step) grid.years.push_back(year);
  std::string text;
  if (precise) {
    accuracy::PreciseReport report;
    std::string error;
    if (!accuracy::measurePrecise(grid, jobs, report, error)) {
      std::cerr << "sunrise_accuracy: " << error << "\n";
      return 1;
    }
    text = accuracy::preciseMarkdownReport(grid, report, command);
  } else {
    const accuracy::Report report = accuracy::measure(grid, jobs);
    text = accuracy::markdownReport(grid, report, command);
  }
  if (output.empty()) {
    std::cout << text;
    // Flushed before the test, so that a failed write still changes the exit status.
    std::cout.flush();
    if (!std::cout) {
      std::cerr << "sunrise_accuracy: cannot write the report to standard output\n";
      return 1;
    }
    return 0;
  }
  return writeFile(output, text) ? 0 : 1;
}
