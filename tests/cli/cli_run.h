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

// A subcommand's line; no files, no formats, no town file.
inline CliRun runSunrise(const std::vector<std::string>& line) {
  std::ostringstream out, err;
  const CommandLine parsed = parseCommandLine(line);
  EXPECT_EQ(parsed.mode, CommandLine::Mode::Subcommand);
  const FilePrinterOpener noFiles = [](const std::string&) {
    return std::unique_ptr<platform::Printer>();
  };
  const int status = runSubcommand(parsed, CliContext{out, err, noFiles, nullptr});
  return {status, out.str(), err.str()};
}

}  // namespace clitest
