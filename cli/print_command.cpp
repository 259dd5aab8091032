// "sunrise print": computes one year and writes exactly the bytes the
// window's CALC+PRINT sends, to the standard output or the --output file.
#include <memory>
#include <ostream>

#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/place_options.h"
#include "cli/saved_town.h"
#include "cli/subcommands.h"
#include "output/year_table.h"
#include "places/letters.h"
#include "platform/model/quiet_screen.h"
#include "platform/posix/stream_printer.h"
#include "render/file_names.h"
#include "render/year_chart.h"

namespace {

// print's options: the place options, a saved town and --chart.
std::vector<Option> printOptions(PlaceRequest& request, bool& chart, SavedTownRequest& town) {
  std::vector<Option> options = placeOptions(request);
  noteTypedPlace(options, town);
  for (Option& o : savedTownOptions(town)) options.push_back(std::move(o));
  options.push_back({"--chart",
                     "  --chart                with --output=FILE.pdf: the year's chart as the\n"
                     "                         document's last page\n",
                     [&chart](const std::string&) {
                       chart = true;
                       return std::string();
                     },
                     false});
  return options;
}

}  // namespace

std::string printHelp() {
  PlaceRequest unused;
  bool chart = false;
  SavedTownRequest town;
  return "Options of print (the texts as they would be typed into the window's boxes;\n"
         "a value may also follow as the next argument: --year 1995):\n" +
         optionsHelp(printOptions(unused, chart, town)) +
         "\n"
         "Exit status: 0 printed, 1 the output could not be written, 2 a bad option,\n"
         "a parameter the window would refuse, an unknown place, zone or saved town, a\n"
         "damaged town file, or a missing database.\n";
}

std::vector<Option> printOptionList() {
  PlaceRequest unused;
  bool chart = false;
  SavedTownRequest town;
  return spellingsOf(printOptions(unused, chart, town));
}

int printSubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  PlaceRequest request;
  bool help = false;
  bool chart = false;
  SavedTownRequest town;
  if (std::string complaint = parseOptions(arguments, printOptions(request, chart, town), help);
      !complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  if (help) {
    context.out << subcommandUsage("print");
    return finishStandardOutput(context.out, context.err);
  }
  if (chart && !(request.outputPath && render::isPdfDestination(*request.outputPath))) {
    context.err << commandLineError(context.command, "--chart needs --output=FILE.pdf");
    return 2;
  }
  std::string complaint = checkSavedTown(town);
  if (complaint.empty()) complaint = fillSavedTown(town, request, context);
  if (!complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  if (const int status = applyPlace(request, context); status != 0) return status;

  std::unique_ptr<platform::Printer> filePrinter;
  platform::StreamPrinter standardOutput(context.out);
  if (request.outputPath) {
    if (context.openFilePrinter) filePrinter = context.openFilePrinter(*request.outputPath);
    if (!filePrinter) {
      context.err << programName << ": " << places::safeText(*request.outputPath)
                  << " cannot be written\n";
      return 1;
    }
  }
  // The chart is a page of a document: a spooler queue named *.pdf is none.
  const render::Formats* formats = nullptr;
  if (chart) {
    formats = requireFormats(context);
    if (formats == nullptr) return 1;
    if (!filePrinter || !formats->isDocument(*filePrinter)) {
      context.err << commandLineError(context.command, "--chart needs --output=FILE.pdf");
      return 2;
    }
  }
  platform::Printer& printer = filePrinter ? *filePrinter : standardOutput;
  auto state = std::make_unique<ProgramState>();
  // The year as CALC+PRINT computes and prints it, without the window.
  const PeriodOutcome computed =
      computePeriod(periodQuery(request, PeriodOutput::print, context), *state);
  if (!computed.ok()) return reportRefusal(*computed.refusal, context);
  platform::QuietScreen screen;
  const platform::Status printed = printYearTable(*state, printer, screen);
  if (!printed && !filePrinter && readerHasGone()) return closedPipeStatus;
  if (!printed) {
    context.err << programName
                << ": the table could not be printed: " << places::safeText(printed.message)
                << "\n";
    return 1;
  }
  if (chart) {
    render::ChartData data = render::yearChart(*state);
    data.town = computed.period.table.place.name;  // as typed, not as printed
    const platform::Status added = formats->addChartPage(*filePrinter, data);
    if (!added) {
      context.err << programName
                  << ": the chart could not be added: " << places::safeText(added.message) << "\n";
      return 1;
    }
  }
  // A file is replaced only now, with every sheet (and the chart) printed;
  // a failed table leaves the old file as it was.
  if (const platform::Status written = printer.finishOutput(); !written) {
    if (!filePrinter && readerHasGone()) return closedPipeStatus;
    context.err << programName
                << ": the table could not be printed: " << places::safeText(written.message)
                << "\n";
    return 1;
  }
  return 0;
}
