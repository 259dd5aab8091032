// Running "sunrise ARGS" through the dispatcher of the command line, the
// one runner of the command-line tests: the streams kept, the files in
// memory (or on disk), the formats linked into the test, and whatever else
// a test gives it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "platform/headless/memory_files.h"
#include "platform/posix/posix_files.h"
#include "render/module/linked_formats.h"
#include "render/module/sheet_booklet.h"

namespace clitest {

struct CliRun {
  int status = -1;
  std::string out, err;
  // The files the command wrote in memory (whole, or committed pieces), by
  // path.
  std::map<std::string, std::string> files;
  // What it touched, in order ("read PATH", "wrote PATH", ...; see
  // platform::MemoryFiles).
  std::vector<std::string> touched;
};

// What a run has beside its line; all of it may be left out.
struct CliSetup {
  // The data files it may read, by path (a locations database).
  std::map<std::string, std::string> dataFiles;
  // The real files in the place of the memory: output written to disk, data
  // read from disk.
  bool posixFiles = false;
  // Every write in memory fails, saying "\"PATH\" could not be written".
  bool writesFail = false;
  // The writes of these paths fail as on a full disk.
  std::set<std::string> diskFullFor;
  platform::Storage* storage = nullptr;              // the town file's folder; none
  Clock clock = nullptr;                             // none: the system clock
  FilePrinterOpener openFilePrinter = nullptr;       // none: print --output opens no printer
  TerminalOpener openTerminal = nullptr;             // none: there is no terminal
  platform::RealTimeClock* realTimeClock = nullptr;  // none: wait cannot sleep
  bool formats = true;                               // the formats linked into the test
  bool errIsTerminal = false;
  std::ostream* out = nullptr;  // the standard output; none: kept in CliRun::out
  // The variables of the environment, by name; the documents' messages from
  // the catalogs of the build.
  std::map<std::string, std::string> environment;
};

inline CliRun runSunrise(const std::vector<std::string>& line, const CliSetup& setup = {}) {
  std::ostringstream out, err;
  const CommandLine parsed = parseCommandLine(line);
  EXPECT_EQ(parsed.mode, CommandLine::Mode::Subcommand);
  platform::MemoryFiles memory;
  memory.files = setup.dataFiles;
  memory.writesFail = setup.writesFail;
  memory.diskFullFor = setup.diskFullFor;
  platform::PosixFiles disk;
  CliContext context{
      .out = setup.out ? *setup.out : out,
      .err = err,
      .clock = setup.clock,
      .files = setup.posixFiles ? static_cast<platform::Files*>(&disk) : &memory,
      .storage = setup.storage,
      .openFilePrinter =
          setup.openFilePrinter
              ? setup.openFilePrinter
              : [](const std::string&) { return std::unique_ptr<platform::Printer>(); },
      .openTerminal = setup.openTerminal,
      .errIsTerminal = setup.errIsTerminal};
  if (setup.formats) {
    context.formats = [](std::string&) { return &render::linkedFormats(); };
    context.booklet = [](std::string&) { return &render::linkedBooklet(); };
  }
  context.environment = [&setup](const char* name) -> std::optional<std::string> {
    const auto it = setup.environment.find(name);
    return it == setup.environment.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  context.catalogFolders = {SUNRISE_CATALOGS};
  context.realTimeClock = setup.realTimeClock;
  CliRun r;
  r.status = runSubcommand(parsed, context);
  r.out = out.str();
  r.err = err.str();
  // The files written, without the data files it was given.
  for (const std::string& t : memory.touched)
    for (std::string_view done : {"wrote ", "committed "})
      if (t.starts_with(done)) {
        const std::string path = t.substr(done.size());
        r.files[path] = memory.files[path];
      }
  r.touched = std::move(memory.touched);
  return r;
}

// A run at the time `clock` gives, with nothing else.
inline CliRun runSunrise(const std::vector<std::string>& line, Clock clock) {
  CliSetup setup;
  setup.clock = std::move(clock);
  return runSunrise(line, setup);
}

}  // namespace clitest
