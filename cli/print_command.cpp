// "sunrise print": computes one year and writes exactly the bytes the
// window's CALC+PRINT sends, to the standard output or the --output file.
#include <ostream>

#include "app/commands.h"
#include "app/parameters.h"
#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/place_options.h"
#include "app/calculation.h"
#include "towns/seek.h"

std::string printHelp() {
  PlaceRequest unused;
  return "Options of print (the texts as they would be typed into the window's boxes;\n"
         "a value may also follow as the next argument: --year 1995):\n" +
         optionsHelp(placeOptions(unused, nullptr)) +
         "\n"
         "Exit status: 0 printed, 1 the output could not be written, 2 a bad option,\n"
         "a parameter the window would refuse, an unknown place or zone, or a missing\n"
         "database.\n";
}

int printCommand(const std::vector<std::string>& arguments, const CliContext& context) {
  PlaceRequest request;
  bool help = false;
  if (std::string complaint =
          parseOptions(arguments, placeOptions(request, context.toCodePage), help);
      !complaint.empty()) {
    context.err << commandLineError(complaint);
    return 2;
  }
  if (help) {
    context.out << subcommandUsage("print");
    return 0;
  }
  if (const int status = applyPlace(request, context); status != 0) return status;

  std::unique_ptr<platform::Printer> filePrinter;
  platform::StreamPrinter standardOutput(context.out);
  if (request.outputPath) {
    filePrinter = context.openFilePrinter(*request.outputPath);
    if (!filePrinter) {
      context.err << programName << ": " << *request.outputPath << " cannot be written\n";
      return 1;
    }
  }
  platform::Printer& printer = filePrinter ? *filePrinter : standardOutput;
  PlaceRun run(request, context.err, printer);
  ProgramState& state = run.state;

  // The steps of CALC+PRINT, without the window and the tones.
  pushCommand(state, commandCode::calcPrint);
  if (!readParameters(state, run.platform(), missingTownCalcPrint)) return 2;
  forgetSoughtTown(state);
  const platform::Status printed = runCalculation(state, run.screen, printer);
  if (!printed) {
    context.err << programName << ": the table could not be printed: " << printed.message << "\n";
    return 1;
  }
  return 0;
}
