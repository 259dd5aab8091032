// A standard output that takes nothing (a full disk, /dev/full): every
// subcommand that writes to it says so and ends with status 1; the save of
// a town, done whatever the standard output takes, reports on standard
// error and ends with 0.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

#include "cli/command_line.h"
#include "places/locations_file.h"
#include "platform/headless/headless_platform.h"
#include "render/module/linked_formats.h"
#include "tests/cli/cli_run.h"
#include "tests/support/fixture_json.h"

namespace {

// Takes no byte: each write sets the stream's badbit.
class FullBuffer : public std::streambuf {
 protected:
  // Reached for single characters, because no buffer is ever set; the end-of-file value tells the
  // stream that the character was refused.
  int_type overflow(int_type) override { return traits_type::eof(); }
  // Reached for whole strings. A count of 0, less than was asked, makes the stream fail; both
  // overrides are needed, as a stream may use either way.
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// The first 9 characters are "sunrise: ", which the last check of the first test cuts off.
const std::string failed = "sunrise: the standard output could not be written\n";

struct Outcome {
  int status;
  std::string err;
};

Outcome runIntoFullOutput(const std::vector<std::string>& args, platform::Storage* storage) {
  FullBuffer full;
  std::ostream out(&full);
  clitest::CliSetup setup;
  setup.dataFiles[std::string(places::defaultLocationsPath)] =
      fixture::readFile(fixture::fixturePath("places/locations.xml"));
  setup.storage = storage;
  setup.out = &out;
  const clitest::CliRun r = clitest::runSunrise(args, setup);
  return {r.status, r.err};
}

TEST(StandardOutput, AFailedWriteIsSaidAndEndsWithStatusOne) {
  const std::vector<std::string> place = {"--year=1995", "--town=REFERENCE TOWN",
                                          "--longitude=8.2359", "--latitude=47.4559",
                                          "--time-zone=1"};
  // Takes the arguments by value and appends the place, so the option under test stays second,
  // where the trace reads it.
  auto with = [&place](std::vector<std::string> args) {
    args.insert(args.end(), place.begin(), place.end());
    return args;
  };
  // Help texts and the completion of options are here beside the real results, since they go to
  // the standard output as well. Each case needs at least two arguments because the trace uses
  // args[1].
  const std::vector<std::string> cases[] = {
      {"zones", "york", "--year=2026"},
      {"zones", "--help"},
      {"places", "pune", "--year=2026"},
      {"places", "--help"},
      with({"export", "--format=csv"}),
      with({"export", "--format=json"}),
      {"export", "--help"},
      {"chart", "--help"},
      {"print", "--help"},
      {"today", "--help"},
      {"today", "--town=REFERENCE TOWN", "--longitude=8.2359", "--latitude=47.4559",
       "--time-zone=1"},
      {"__complete", "export", "--format="},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    // A new platform for each case, so that nothing stored by one run reaches the next.
    platform::HeadlessPlatform h;
    const Outcome r = runIntoFullOutput(args, &h);
    EXPECT_EQ(r.status, 1);
    // Compared whole: the failure is said once and nothing else is added.
    EXPECT_EQ(r.err, failed);
  }
  // The printer of the standard output names it too.
  platform::HeadlessPlatform h;
  const Outcome printed = runIntoFullOutput(with({"print", "--driver=5"}), &h);
  EXPECT_EQ(printed.status, 1);
  // The cause follows the printer's own message, without its "sunrise: " in the middle of the
  // line.
  EXPECT_EQ(printed.err, "sunrise: the table could not be printed: " + failed.substr(9));
}

TEST(StandardOutput, ASaveReportsOnStandardErrorWhateverTheStandardOutputTakes) {
  platform::HeadlessPlatform h;
  const Outcome r = runIntoFullOutput({"places", "--save=Pune", "--year=2026"}, &h);
  EXPECT_EQ(r.status, 0);
  // Only the first line is fixed here; if there were no newline, the whole text would be compared.
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "Saved Pune, Maharashtra, India to the town file Dataorte:");
  // The record reached the storage although the standard output took nothing. Its fields are
  // padded to 21, 10, 10 and 5 bytes.
  EXPECT_EQ(h.files["Dataorte"], "PUNE                 73.5100   18.3148   5.5  ");
}

}  // namespace
