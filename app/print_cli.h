// The command line: the window program, its printer option, and printing a
// year table without the window ("sunrise print ...").
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

struct CommandLine {
  enum class Mode { Window, Print, Help, Invalid };
  Mode mode = Mode::Window;
  // The window program's printer; none named: the printer's own default.
  std::optional<std::string> printerDestination;
  std::vector<std::string> printArguments;  // what follows "print"
  std::string error;                        // for Mode::Invalid
};

// The arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// What "sunrise --help" writes.
std::string usageText();

// Opens the printer for --output DEST (a file, or the spooler as --printer names it).
using FilePrinterOpener =
    std::function<std::unique_ptr<platform::Printer>(const std::string& path)>;

// Turns a command-line text into the program's code page 850; clears
// `complete` when a character has no byte there. Empty: the text is kept.
using TextConverter = std::function<std::string(std::string_view text, bool& complete)>;

// The complaint about the command line and the hint to --help, for standard error.
std::string commandLineError(std::string_view complaint);

// "sunrise print": reads the options as the window's boxes would hold them,
// computes the year and writes exactly the bytes PRINT sends, to `out` or to
// the --output file. Returns the exit status: 0 done, 1 the output failed,
// 2 a bad option or a refused parameter (the message is on `err`).
int printMain(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              const FilePrinterOpener& openFilePrinter, const TextConverter& toCodePage = nullptr);
