// The program entry: builds the platform objects and hands over to the main
// window, or to the subcommand of the command line.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "cli/command_line.h"
#include "platform/model/code_page.h"
#include "platform/platform.h"
#include "platform/posix/destination_printer.h"
#include "platform/posix/loadable_module.h"
#include "platform/posix/posix_storage.h"
#include "platform/posix/posix_system.h"
#include "platform/posix/process_signals.h"
#include "platform/posix/read_file.h"
#include "platform/posix/replace_file.h"
#include "platform/terminal/terminal_ui.h"
#include "render/formats.h"
#include "render/pdf_printer.h"
#include "solar/program_state.h"

namespace {

// The formats module, loaded the first time a PDF, a chart or a calendar is
// asked for: beside the program in the build, and where the installation
// puts it.
const render::Formats* loadFormats(std::string& fault) {
  static const render::Formats* formats = nullptr;
  static std::string loadFault;
  static bool tried = false;
  if (!tried) {
    tried = true;
    const std::string folder = platform::programFolder();
    const std::string name = "sunrise-formats.so";
    using Entry = const render::Formats* (*)();
    if (void* entry = platform::loadModuleSymbol(
            {folder + "/" + name, folder + "/" SUNRISE_FORMATS_FROM_PROGRAM "/" + name},
            render::formatsEntryPoint, loadFault))
      formats = reinterpret_cast<Entry>(entry)();
  }
  if (formats == nullptr) fault = loadFault;
  return formats;
}

// A printer destination that cannot be had: every job fails with the reason.
class UnavailablePrinter : public platform::Printer {
 public:
  explicit UnavailablePrinter(std::string why) : why_(std::move(why)) {}
  platform::Status send(std::string_view) override { return platform::Status::failure(why_); }
  platform::Status finishJob() override { return platform::Status::failure(why_); }

 private:
  std::string why_;
};

// A destination named *.pdf gets a PDF document of the printed sheets,
// written whole after each job (replacing a file: once, at the end); every
// other one gets the bytes.
std::unique_ptr<platform::Printer> openPrinter(const std::string& destination,
                                               platform::FileMode mode,
                                               platform::StopRequest stop = nullptr) {
  if (!platform::parsePrinterDestination(destination).spooler &&
      render::isPdfDestination(destination)) {
    std::string fault;
    const render::Formats* formats = loadFormats(fault);
    if (formats == nullptr)
      return std::make_unique<UnavailablePrinter>("PDF documents cannot be made: " + fault);
    return formats->pdfPrinter(
        [destination, stop](const std::string& pdf) {
          return platform::replaceFileUnlessStopped(destination, pdf, stop);
        },
        mode == platform::FileMode::replace);
  }
  return std::make_unique<platform::DestinationPrinter>(destination, mode, std::move(stop));
}

int runWindow(const CommandLine& line) {
  platform::PosixStorage storage;
  platform::PosixSystem system;
  auto state = std::make_unique<ProgramState>();
  // The terminal is taken over here and given back when `ui` goes.
  platform::TerminalUi ui;
  if (!ui.started()) {
    std::cerr << "sunrise: " << ui.startFault() << "\n";
    return 1;
  }
  // While the printer waits for its destination, Ctrl-C still ends the program.
  const std::unique_ptr<platform::Printer> printer = openPrinter(
      line.printerDestination.value_or(std::string(platform::defaultPrinterDestination)),
      platform::FileMode::append, [&ui] { return ui.checkForEnd(); });
  platform::Platform p{ui, ui, ui, *printer, storage, ui, system};
  loadForm1(*state, p);
  runForm1(*state, p);
  return ui.endStatus();
}

int runCommand(const CommandLine& line) {
  platform::PosixStorage storage;
  CliContext context{
      std::cout,
      std::cerr,
      [](const std::string& destination) {
        return openPrinter(destination, platform::FileMode::replace);
      },
      [](std::string_view text, bool& complete) { return platform::cp850Of(text, complete); },
      &storage,
      [](const std::string& path, std::string& bytes, bool& missing) {
        // The locations database is 1.7 MB; a file far beyond that is not it.
        constexpr std::size_t limit = 64 << 20;
        return platform::readWholeFile(path, limit, bytes, missing);
      },
      platform::replaceFile,
      loadFormats};
  return runSubcommand(line, context);
}

}  // namespace

int main(int argc, char** argv) {
  platform::ignoreWriteSignals();
  const CommandLine line = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.mode) {
    case CommandLine::Mode::Help:
      std::cout << usageText();
      return 0;
    case CommandLine::Mode::Invalid:
      std::cerr << commandLineError(line.error);
      return 2;
    case CommandLine::Mode::Subcommand:
      return runCommand(line);
    case CommandLine::Mode::Window:
      break;
  }
  return runWindow(line);
}
