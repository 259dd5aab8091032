// The program entry: builds the platform objects and hands over to the main
// window, or to the subcommand of the command line.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "cli/command_line.h"
#include "places/letters.h"
#include "platform/model/code_page.h"
#include "platform/platform.h"
#include "platform/posix/destination_printer.h"
#include "platform/posix/loadable_module.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_storage.h"
#include "platform/posix/posix_system.h"
#include "platform/posix/process_signals.h"
#include "platform/posix/raw_terminal.h"
#include "platform/posix/read_file.h"
#include "platform/posix/replace_file.h"
#include "platform/posix/replace_process.h"
#include "platform/posix/run_document.h"
#include "platform/terminal/terminal_ui.h"
#include "program/printer_destination.h"
#include "render/formats.h"
#include "solar/program_state.h"

namespace {

// A module's table, the module loaded the first time it is asked for:
// beside the program in the build, and where the installation puts it.
template <typename Table>
std::function<const Table*(std::string&)> moduleLoader(const std::string& name,
                                                       const char* entryPoint) {
  const std::string folder = platform::programFolder();
  auto module = std::make_shared<platform::LazyModule>(
      std::vector<std::string>{folder + "/" + name,
                               folder + "/" SUNRISE_FORMATS_FROM_PROGRAM "/" + name},
      entryPoint);
  return [module](std::string& fault) -> const Table* {
    using Entry = const Table* (*)();
    void* entry = module->entry(fault);
    return entry == nullptr ? nullptr : reinterpret_cast<Entry>(entry)();
  };
}

// The formats module, loaded the first time a PDF, a chart or a calendar is
// asked for.
render::FormatsLoader formatsModule() {
  return moduleLoader<render::Formats>("sunrise-formats.so", render::formatsEntryPoint);
}

// The calendar's module, loaded the first time a calendar is asked for.
render::CalendarLoader calendarModule() {
  return moduleLoader<render::CalendarFormats>("sunrise-calendar.so", render::calendarEntryPoint);
}

// The booklet's module, loaded by "sunrise sheet --all" alone.
render::BookletLoader bookletModule() {
  return moduleLoader<render::BookletFormats>("sunrise-booklet.so", render::bookletEntryPoint);
}

// The web server's module, loaded by "sunrise serve" alone.
platform::HttpLoader httpModule() {
  return moduleLoader<platform::HttpModule>("sunrise-http.so", platform::httpEntryPoint);
}

// The clock of the command line: the system's. For the tests only,
// SUNRISE_TEST_CLOCK=YYYY-MM-DDTHH:MM:SSZ starts it at that instant, from
// where it runs on at the pace of the system's (a text of another form is
// not taken). An instant the system's clock cannot hold (its nanoseconds
// reach from 1677 to 2262) is refused: `fault` says so and no clock is made.
Clock commandClock(std::string& fault) {
  const char* start = std::getenv("SUNRISE_TEST_CLOCK");
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char zulu = 0;
  if (start == nullptr ||
      std::sscanf(start, "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &zulu) != 7 ||
      zulu != 'Z')
    return [] { return std::chrono::system_clock::now(); };
  using namespace std::chrono;
  const year_month_day date{year{y}, month(static_cast<unsigned>(mo)),
                            day(static_cast<unsigned>(d))};
  if (!date.ok()) return [] { return system_clock::now(); };
  const sys_seconds wanted = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
  // A day's run from the instant must fit as well, and so must the
  // instant's distance from now, by which the system's clock is shifted.
  const sys_seconds now = floor<seconds>(system_clock::now());
  const seconds farthest = floor<seconds>(system_clock::duration::max()) - days{1};
  const sys_seconds earliest =
      std::max(ceil<seconds>(system_clock::time_point::min()) + days{1}, now - farthest);
  const sys_seconds latest =
      std::min(floor<seconds>(system_clock::time_point::max()) - days{1}, now + farthest);
  if (wanted < earliest || wanted > latest) {
    fault = "SUNRISE_TEST_CLOCK=" + std::string(start) +
            " is an instant the system's clock cannot hold or reach from now (" +
            std::to_string(static_cast<int>(year_month_day{floor<days>(earliest)}.year())) +
            " to " + std::to_string(static_cast<int>(year_month_day{floor<days>(latest)}.year())) +
            ")";
    return nullptr;
  }
  const system_clock::time_point instant = wanted;
  const steady_clock::time_point began = steady_clock::now();
  return [instant, began] {
    return instant + duration_cast<system_clock::duration>(steady_clock::now() - began);
  };
}

int runWindowSession(const CommandLine& line, const render::FormatsLoader& formats,
                     std::shared_ptr<platform::RunDocument>& document) {
  platform::PosixStorage storage;
  platform::PosixSystem system;
  auto state = std::make_unique<ProgramState>();
  // The terminal is taken over here and given back when `ui` goes.
  platform::TerminalUi ui;
  if (!ui.started()) {
    std::cerr << programName << ": " << ui.startFault() << "\n";
    return 1;
  }
  // While the printer waits for its destination, Ctrl-C still ends the program.
  const std::unique_ptr<platform::Printer> printer = openPrinter(
      line.printerDestination.value_or(std::string(platform::defaultPrinterDestination)),
      platform::FileMode::append, formats, [&ui] { return ui.checkForEnd(); }, &document);
  platform::Platform p{ui, ui, ui, *printer, storage, ui, system};
  loadForm1(*state, p);
  runForm1(*state, p);
  return ui.endStatus();
}

// The window, and once the terminal is given back, where its document went
// when an earlier run's was kept.
int runWindow(const CommandLine& line, const render::FormatsLoader& formats) {
  std::shared_ptr<platform::RunDocument> document;
  const int status = runWindowSession(line, formats, document);
  if (document && !document->note().empty())
    std::cerr << programName << ": " << document->note() << "\n";
  return status;
}

int runCommand(const CommandLine& line, const render::FormatsLoader& formats) {
  platform::PosixStorage storage;
  platform::PosixFiles files;
  CliContext context{.out = std::cout,
                     .err = std::cerr,
                     .files = &files,
                     .storage = &storage,
                     .openFilePrinter =
                         [formats](const std::string& destination) {
                           return openPrinter(destination, platform::FileMode::replace, formats);
                         },
                     .formats = formats,
                     .errIsTerminal = isatty(STDERR_FILENO) == 1};
  context.calendar = calendarModule();
  context.booklet = bookletModule();
  context.http = httpModule();
  std::string clockFault;
  const Clock testClock = commandClock(clockFault);
  if (!testClock) {
    std::cerr << programName << ": " << places::safeText(clockFault) << "\n";
    return 2;
  }
  // One clock for the time and for wait's sleep: the system's, shifted to
  // the tests' instant when they set one.
  platform::PosixClock clock(std::getenv("SUNRISE_TEST_CLOCK") == nullptr
                                 ? std::chrono::system_clock::duration::zero()
                                 : testClock() - std::chrono::system_clock::now());
  context.clock = [&clock] { return clock.now(); };
  context.realTimeClock = &clock;
  context.replaceProcess = platform::replaceProcess;
  context.openTerminal = [](std::string& fault) -> std::unique_ptr<platform::LineTerminal> {
    return platform::RawTerminal::open(fault);
  };
  context.environment = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  };
  const std::string folder = platform::programFolder();
  context.catalogFolders = {folder + "/locale", folder + "/" SUNRISE_CATALOGS_FROM_PROGRAM};
  return runSubcommand(line, context);
}

}  // namespace

int main(int argc, char** argv) {
  platform::ignoreWriteSignals();
  platform::removeUnfinishedFileOnEndSignals();
  const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  const render::FormatsLoader formats = formatsModule();
  switch (line.mode) {
    case CommandLine::Mode::Help:
      std::cout << usageText();
      return finishStandardOutput(std::cout, std::cerr);
    case CommandLine::Mode::Version:
      std::cout << versionText();
      return finishStandardOutput(std::cout, std::cerr);
    case CommandLine::Mode::Invalid:
      std::cerr << commandLineError(line.error);
      return 2;
    case CommandLine::Mode::Subcommand:
      return runCommand(line, formats);
    case CommandLine::Mode::Window:
      break;
  }
  return runWindow(line, formats);
}
