// Running "sunrise ARGS" through the dispatcher of the command line, with
// the streams kept for the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace clitest {

struct CliRun {
  int status;
  std::string out, err;
};

// A subcommand's line; no files, no formats, no town file; the time from
// `clock` (none: the system clock).
inline CliRun runSunrise(const std::vector<std::string>& line, Clock clock = nullptr) {
  std::ostringstream out, err;
  const CommandLine parsed = parseCommandLine(line);
  EXPECT_EQ(parsed.mode, CommandLine::Mode::Subcommand);
  const FilePrinterOpener noFiles = [](const std::string&) {
    return std::unique_ptr<platform::Printer>();
  };
  CliContext context{out, err, noFiles, nullptr};
  context.clock = std::move(clock);
  const int status = runSubcommand(parsed, context);
  return {status, out.str(), err.str()};
}

}  // namespace clitest
