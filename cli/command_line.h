// The command line: the window program with its printer option, and the
// subcommands that run without the window ("sunrise print ..."). The table
// of subcommands and how to add one are in cli/command_line.cpp.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "output/document_language.h"
#include "places/place.h"
#include "platform/files.h"
#include "platform/http/http_server.h"
#include "platform/line_terminal.h"
#include "platform/output_file.h"
#include "platform/printer.h"
#include "platform/real_time_clock.h"
#include "platform/record_file.h"
#include "render/formats.h"

inline constexpr std::string_view programName = "sunrise";

// Opens the printer for --output DEST (a file, or the spooler as --printer names it).
using FilePrinterOpener =
    std::function<std::unique_ptr<platform::Printer>(const std::string& path)>;

// The time now: the system clock in the program, a clock of their own in
// the tests.
using Clock = std::function<std::chrono::system_clock::time_point()>;

// Opens the terminal of a countdown; null with `fault` set when there is
// none (the standard input or output is no terminal).
using TerminalOpener = std::function<std::unique_ptr<platform::LineTerminal>(std::string& fault)>;

// A locations database read once (by the server) for every command that
// asks for the file at `path`.
struct ReadLocations {
  std::string path;
  std::vector<places::Place> places;
};

// Replaces the program with `command` (its program and arguments), with
// `environment` added: returns only when it cannot, with the errno value
// and the reason in `fault`. In the tests it records the command and
// returns 0.
using ProcessReplacer = std::function<int(
    const std::vector<std::string>& command,
    const std::vector<std::pair<std::string, std::string>>& environment, std::string& fault)>;

// What a subcommand works with: its streams, its clock and the outside
// world. Filled by name (CliContext{.out = out, .err = err, .files = &f});
// whatever is left out is not there for the subcommand.
struct CliContext {
  std::ostream& out;
  std::ostream& err;
  // The time of "today" and "this year"; empty: the system clock.
  Clock clock = nullptr;
  // The data and output files; null: none can be read or written.
  platform::Files* files = nullptr;
  // The town file's folder; null: none.
  platform::Storage* storage = nullptr;
  // Opens the printer for print's --output DEST; empty: none can be opened.
  FilePrinterOpener openFilePrinter = nullptr;
  // PDF documents, charts and calendars; empty: none can be made.
  render::FormatsLoader formats = nullptr;
  // The terminal of "today --watch"; empty: none.
  TerminalOpener openTerminal = nullptr;
  bool errIsTerminal = false;  // the error stream is a terminal: progress may be shown there
  // The subcommand that runs, for its messages ("Try 'sunrise print
  // --help'"); runSubcommand sets it.
  std::string_view command = {};
  // The clock of wait's sleep and of the word on the clock's
  // synchronisation (today, next, wait); none: wait cannot sleep and
  // nothing is said of the clock. Without `clock` it gives the time too.
  platform::RealTimeClock* realTimeClock = nullptr;
  // What wait -- COMMAND runs; empty: no command can be run.
  ProcessReplacer replaceProcess = nullptr;
  // The locations database read already; null: it is read when asked for.
  const ReadLocations* readLocations = nullptr;
  // The calendar writer alone, from a smaller module; empty: that of `formats`.
  render::CalendarLoader calendar = nullptr;
  // The booklet of sheet --all, from its own module; empty: none can be made.
  render::BookletLoader booklet = nullptr;
  // The web server of "sunrise serve", from its module; empty: none can be started.
  platform::HttpLoader http = nullptr;
  // The variables of the environment that choose the documents' language
  // (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); empty: none is set.
  EnvironmentReader environment = nullptr;
  // Where the documents' message catalogs are (FOLDER/CODE/LC_MESSAGES/),
  // the first that has a language's; none: the documents are in English.
  std::vector<std::string> catalogFolders = {};
};

// The output files of `context`, or the failure that says there are none.
[[nodiscard]] platform::Status writeOutputFile(const CliContext& context, const std::string& path,
                                               std::string_view bytes);
std::unique_ptr<platform::OutputFile> openOutputFile(const CliContext& context,
                                                     const std::string& path,
                                                     platform::Status& status);

// The time now by the clock of `context`.
std::chrono::system_clock::time_point timeNow(const CliContext& context);

// The formats of `context`, loaded if need be; null after a message on its
// error stream when they cannot be had (exit status 1).
const render::Formats* requireFormats(const CliContext& context);
// The calendar writer of `context`, loaded if need be, from its own module
// or else with the formats; null after a message as requireFormats gives.
const render::CalendarFormats* requireCalendar(const CliContext& context);
// The booklet of `context`, loaded if need be; null after a message as
// requireFormats gives.
const render::BookletFormats* requireBooklet(const CliContext& context);

// One subcommand: its name, its line in the usage text, its options for
// --help, and what runs it. `run` gets the arguments after the name and
// returns the exit status: 0 done, 1 the output failed, 2 bad input.
struct Subcommand {
  std::string_view name;
  std::string_view synopsis;  // "print OPTIONS"
  std::string_view summary;   // what it does, one line
  std::string (*help)();      // its options and exit status, for --help
  int (*run)(const std::vector<std::string>& arguments, const CliContext& context);
  // Its options for the shell completion (their `apply` left empty).
  std::vector<Option> (*options)() = nullptr;
  // What its texts are, for the completion (places: cities, zones: zones).
  ValueList texts = ValueList::none;
};

// The subcommands, in the order of the usage text.
const std::vector<Subcommand>& subcommandTable();
// The subcommand NAME, or null.
const Subcommand* findSubcommand(std::string_view name);

// The hidden subcommand of the shell completion: "sunrise __complete WORD..."
// with the words after the program's name up to the one being completed.
inline constexpr std::string_view completionCommand = "__complete";

struct CommandLine {
  enum class Mode { Window, Subcommand, Help, Version, Invalid };
  Mode mode = Mode::Window;
  // The window program's printer; none named: the printer's own default.
  std::optional<std::string> printerDestination;
  const Subcommand* subcommand = nullptr;  // for Mode::Subcommand
  std::vector<std::string> arguments;      // what follows the subcommand's name
  std::string error;                       // for Mode::Invalid
};

// The arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The program's version, from the CMake project: "1.0.0".
std::string_view programVersion();

// What "sunrise --version" writes: "sunrise 1.0.0".
std::string versionText();

// What "sunrise --help" writes: the version, the commands and how to get
// the help of each.
std::string usageText();

// What "sunrise SUBCOMMAND --help" writes: its usage line and its options.
std::string subcommandUsage(std::string_view name);

// The complaint about the command line and the hint to --help, for standard error.
std::string commandLineError(std::string_view complaint);
// The complaint about a subcommand's line and the hint to its own --help.
std::string commandLineError(std::string_view command, std::string_view complaint);

// The exit status when the reader of the standard output has gone (a pipe
// into head): 128 and SIGPIPE, as the shell reports a program it ended.
inline constexpr int closedPipeStatus = 141;

// Flushes `out`, the standard output; returns 0 when all of it was written,
// closedPipeStatus without a word when its reader has gone, otherwise 1
// after saying so on `err`.
int finishStandardOutput(std::ostream& out, std::ostream& err);

// Whether the write that failed just now failed for a pipe whose reader
// has gone (SIGPIPE is ignored, so the write says EPIPE).
bool readerHasGone();

// Runs the subcommand the line chose; returns its exit status.
int runSubcommand(const CommandLine& line, const CliContext& context);
