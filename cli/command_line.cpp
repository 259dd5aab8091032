// The dispatcher of the command line: the window program, "--help", and the
// table of subcommands.
//
// To add a subcommand NAME:
//   1. write cli/NAME_command.cpp with `std::string NAMEHelp()` (its options
//      as "  --option=VALUE  what it does" lines and its exit status) and
//      `int NAMESubcommand(const std::vector<std::string>&, const CliContext&)`;
//      read its options with `parseOptions` (cli/options.h), taking the
//      shared place options from `placeOptions` (cli/place_options.h) where
//      it reads a place, and answer --help with `subcommandUsage`;
//   2. write `std::vector<Option> NAMEOptionList()`, its options with
//      `spellingsOf`, for the bash completion (cli/completion.cpp);
//   3. declare the three functions in cli/subcommands.h and add one row to
//      `subcommands`.
// Its tests go to tests/cli/NAME_command_test.cpp.
#include "cli/command_line.h"

#include <cerrno>
#include <ostream>

#include "cli/options.h"
#include "cli/subcommands.h"
#include "places/letters.h"

namespace {

constexpr std::string_view printerOption = "--printer";
// The options of the program itself, for the near name of a slip.
constexpr std::string_view programOptionNames[] = {"--help", "--version", printerOption};
constexpr std::string_view programSummary =
    "exact sunrise and sunset time tables for one year and one town";

}  // namespace

namespace {

// The table of the subcommands, in the order of the usage text.
const std::vector<Subcommand> subcommands = {
    {"print", "print OPTIONS", "compute one year and write its printed year table", printHelp,
     printSubcommand, printOptionList},
    {"places", "places TEXT", "list the cities whose name contains TEXT, or --save one", placesHelp,
     placesSubcommand, placesOptionList, ValueList::city},
    {"zones", "zones [TEXT]", "list the time zones whose name contains TEXT", zonesHelp,
     zonesSubcommand, zonesOptionList, ValueList::zone},
    {"export", "export OPTIONS", "write the times of a period as CSV, JSON or iCalendar",
     exportHelp, exportSubcommand, exportOptionList},
    {"chart", "chart OPTIONS", "draw the year's sunrises and sunsets as a chart", chartHelp,
     chartSubcommand, chartOptionList},
    {"sheet", "sheet OPTIONS", "make the year sheet in 24-hour time (PDF, web page, PNG)",
     sheetHelp, sheetSubcommand, sheetOptionList},
    {"today", "today OPTIONS", "today's sunrise and sunset, and the time to the next", todayHelp,
     todaySubcommand, todayOptionList},
    {"serve", "serve [OPTIONS]", "serve the year as web pages and a calendar to subscribe to",
     serveHelp, serveSubcommand, serveOptionList},
    {"next", "next OPTIONS", "the next sunrises and sunsets, and the time until each", nextHelp,
     nextSubcommand, nextOptionList},
    {"wait", "wait OPTIONS", "sleep until the next sunrise or sunset, then run a command", waitHelp,
     waitSubcommand, waitOptionList},
    {"schedule", "schedule OPTIONS", "the period's moments as a systemd timer or crontab lines",
     scheduleHelp, scheduleSubcommand, scheduleOptionList},
};

// Not in the table: it has no help and is not shown.
const Subcommand completion = {completionCommand, "", "", nullptr, completeSubcommand};

// "  sunrise SYNOPSIS   summary", the summaries in one column.
std::string usageLine(std::string_view synopsis, std::string_view summary) {
  constexpr std::size_t column = 17;
  std::string line = "  " + std::string(programName) + " " + std::string(synopsis);
  line += std::string(synopsis.size() < column ? column - synopsis.size() : 1, ' ');
  return line + std::string(summary) + "\n";
}

}  // namespace

const std::vector<Subcommand>& subcommandTable() { return subcommands; }

const Subcommand* findSubcommand(std::string_view name) {
  for (const Subcommand& s : subcommands)
    if (s.name == name) return &s;
  return nullptr;
}

std::string_view programVersion() { return SUNRISE_VERSION; }

std::string versionText() {
  return std::string(programName) + " " + std::string(programVersion()) + "\n";
}

std::string commandLineError(std::string_view complaint) { return commandLineError("", complaint); }

std::string commandLineError(std::string_view command, std::string_view complaint) {
  // What was typed reaches the terminal only without its control
  // characters; the complaint's own lines stay lines.
  std::string shown;
  for (std::size_t start = 0;;) {
    const std::size_t end = complaint.find('\n', start);
    shown += places::safeText(complaint.substr(start, end - start));
    if (end == std::string_view::npos) break;
    shown += '\n';
    start = end + 1;
  }
  const std::string invocation =
      std::string(programName) + (command.empty() ? "" : " " + std::string(command));
  return std::string(programName) + ": " + shown + "\nTry '" + invocation +
         " --help' for the options.\n";
}

std::string usageText() {
  std::string text =
      std::string(programName) + " " + std::string(programVersion()) + ": " +
      std::string(programSummary) +
      "\n"
      "\n"
      "Usage:\n"
      "  sunrise                  the window program; printing goes to printer.prn\n"
      "  sunrise --printer=DEST   the window program, printing to the file or device\n"
      "                           DEST (a PDF document when DEST ends in .pdf), or\n"
      "                           with lp or lp:QUEUE to the print spooler\n";
  for (const Subcommand& s : subcommands) text += usageLine(s.synopsis, s.summary);
  text += usageLine("COMMAND --help", "the options of COMMAND");
  text += usageLine("--help, -h", "this text");
  text += usageLine("--version, -V", "the program's name and version");
  return text;
}

std::string subcommandUsage(std::string_view name) {
  const Subcommand* s = findSubcommand(name);
  if (s == nullptr) return usageText();
  return "Usage:\n" + usageLine(s->synopsis, s->summary) + "\n" + s->help();
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  if (arguments.empty()) return line;
  const std::string& first = arguments[0];
  const Subcommand* s = first == completionCommand ? &completion : findSubcommand(first);
  if (s != nullptr) {
    line.mode = CommandLine::Mode::Subcommand;
    line.subcommand = s;
    line.arguments.assign(arguments.begin() + 1, arguments.end());
    return line;
  }
  if (arguments.size() == 1 && (first == "--help" || first == "-h")) {
    line.mode = CommandLine::Mode::Help;
    return line;
  }
  if (arguments.size() == 1 && (first == "--version" || first == "-V")) {
    line.mode = CommandLine::Mode::Version;
    return line;
  }
  std::optional<std::string> destination;
  if (arguments.size() == 1 && first.starts_with(std::string(printerOption) + "="))
    destination = first.substr(printerOption.size() + 1);
  else if (arguments.size() == 2 && first == printerOption)
    destination = arguments[1];
  if (destination && !destination->empty()) {
    line.printerDestination = *destination;
    return line;
  }
  line.mode = CommandLine::Mode::Invalid;
  std::vector<std::string_view> names;
  if (first.starts_with("-"))
    names.assign(std::begin(programOptionNames), std::end(programOptionNames));
  else
    for (const Subcommand& c : subcommands) names.push_back(c.name);
  line.error = destination ? "--printer needs a destination"
                           : "unknown argument '" + first + "'" +
                                 nearSpellingNote(first.substr(0, first.find('=')), names);
  return line;
}

int finishStandardOutput(std::ostream& out, std::ostream& err) {
  out.flush();
  if (out) return 0;
  if (readerHasGone()) return closedPipeStatus;
  err << programName << ": the standard output could not be written\n";
  return 1;
}

bool readerHasGone() { return errno == EPIPE; }

int runSubcommand(const CommandLine& line, const CliContext& context) {
  CliContext own = context;
  own.command = line.subcommand->name;
  return line.subcommand->run(line.arguments, own);
}

std::chrono::system_clock::time_point timeNow(const CliContext& context) {
  if (context.clock) return context.clock();
  if (context.realTimeClock != nullptr) return context.realTimeClock->now();
  return std::chrono::system_clock::now();
}

platform::Status writeOutputFile(const CliContext& context, const std::string& path,
                                 std::string_view bytes) {
  if (context.files == nullptr) return platform::Status::failure("no files can be written here");
  return context.files->writeWhole(path, bytes);
}

std::unique_ptr<platform::OutputFile> openOutputFile(const CliContext& context,
                                                     const std::string& path,
                                                     platform::Status& status) {
  if (context.files == nullptr) {
    status = platform::Status::failure("no files can be written here");
    return nullptr;
  }
  return context.files->openPieces(path, status);
}

namespace {

// The table `load` gives, or null after the message that says why not.
template <typename Table>
const Table* requireModule(const CliContext& context,
                           const std::function<const Table*(std::string&)>& load) {
  std::string fault = "this program has none";
  const Table* table = load ? load(fault) : nullptr;
  if (table == nullptr)
    context.err << programName << ": PDF documents, charts and calendars cannot be made: " << fault
                << "\n";
  return table;
}

}  // namespace

const render::Formats* requireFormats(const CliContext& context) {
  return requireModule(context, context.formats);
}

const render::BookletFormats* requireBooklet(const CliContext& context) {
  return requireModule(context, context.booklet);
}

const render::CalendarFormats* requireCalendar(const CliContext& context) {
  if (!context.calendar) {
    const render::Formats* formats = requireFormats(context);
    if (formats == nullptr) return nullptr;
    // The formats' own calendar writer, as a table of one.
    static thread_local render::CalendarFormats writer{};
    writer.exportIcs = formats->exportIcs;
    writer.documentLanguage = formats->documentLanguage;
    return &writer;
  }
  return requireModule(context, context.calendar);
}
