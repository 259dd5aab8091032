// The command line as any arguments (the input split at NUL bytes): the
// choice of the program or subcommand and the reading of every option, run
// without files, a town file, a locations database or the formats module.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "platform/model/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    arguments.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  if (arguments.size() > 24) return 0;
  const CommandLine line = parseCommandLine(arguments);
  if (line.mode == CommandLine::Mode::Invalid) {
    if (line.error.empty()) std::abort();
    // No control character of what was typed reaches the terminal.
    for (const char c : commandLineError(line.error))
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) std::abort();
    return 0;
  }
  if (line.mode != CommandLine::Mode::Subcommand) return 0;
  // The server goes on until a signal comes: it is not run here. The wait
  // has no clock here, so it ends once its options are read, before any sleep.
  const std::string_view name = line.subcommand->name;
  if (name == "serve") return 0;
  std::ostringstream out, err;
  CliContext context{.out = out, .err = err};
  const int status = runSubcommand(line, context);
  if (status < 0 || status > 2) std::abort();
  // A refusal says why; no control character of the arguments is in it.
  if (status != 0 && err.str().empty()) std::abort();
  for (const char c : err.str())
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7f) std::abort();
  return 0;
}
