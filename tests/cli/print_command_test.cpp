// Printing from the command line: the same bytes as PRINT in the window,
// and clear refusals of bad options.
#include <gtest/gtest.h>

#include <sstream>

#include "app/form1_controls.h"
#include "cli/command_line.h"
#include "tests/app/app_session.h"
#include "tests/cli/cli_run.h"
#include "tests/support/fixture_case.h"

namespace {

using apptest::Session;

// A file destination that keeps what it receives.
struct RecordingPrinter : platform::Printer {
  std::string* bytes;
  std::optional<std::string> fault;
  explicit RecordingPrinter(std::string* b, std::optional<std::string> f = std::nullopt)
      : bytes(b), fault(std::move(f)) {}
  platform::Status send(std::string_view b) override {
    if (fault) return platform::Status::failure(*fault);
    bytes->append(b);
    return platform::Status::success();
  }
  platform::Status finishJob() override { return platform::Status::success(); }
};

using CliRun = clitest::CliRun;

// "sunrise print ARGS" through the dispatcher of the command line.
CliRun runPrint(const std::vector<std::string>& args, const FilePrinterOpener& opener = nullptr) {
  std::vector<std::string> line = {"print"};
  line.insert(line.end(), args.begin(), args.end());
  clitest::CliSetup setup;
  setup.openFilePrinter = opener;
  setup.formats = false;
  return clitest::runSunrise(line, setup);
}

struct Town {
  const char* fixture;  // without the driver and extension
  std::string year, town, longitude, latitude, timeZone, altitude;
  std::string summertime;  // no, yes or START-END
};

// The places of the reference cases as they are typed (the reference town
// first), then two that no reference has.
const std::vector<Town>& towns() {
  static const std::vector<Town> all = [] {
    std::vector<Town> list;
    for (const char* id : fixture::caseIds) {
      const fixture::TypedPlace t = fixture::typedPlace(id);
      list.push_back(
          {id, t.year, t.town, t.longitude, t.latitude, t.timeZone, t.altitude, t.summertime});
    }
    list.push_back({nullptr, "2001", "SOMEWHERE", "10.3000", "53.3300", "1", "-0.833333", "4-9"});
    // Months the dialog takes although no calendar has them: 13 counts as a
    // 31-day month, and a start after the end gives no summertime day.
    list.push_back({nullptr, "2003", "ELSEWHERE", "-70.4000", "-33.2700", "-4", "-6", "13-2"});
    return list;
  }();
  return all;
}

std::vector<std::string> arguments(const Town& t, int driver) {
  return {"--year=" + t.year,
          "--town=" + t.town,
          "--longitude",
          t.longitude,
          "--latitude=" + t.latitude,
          "--time-zone=" + t.timeZone,
          "--altitude=" + t.altitude,
          "--summertime=" + t.summertime,
          "--driver=" + std::to_string(driver)};
}

// The same town typed into the window, CALCULATE and then PRINT.
std::string printedByTheWindow(const Town& t, int driver) {
  Session s;
  s.hp.type(form1::yearBox, t.year);
  s.hp.type(form1::altitudeBox, t.altitude);
  s.hp.type(form1::townBox, t.town);
  s.hp.type(form1::longitudeBox, t.longitude);
  s.hp.type(form1::latitudeBox, t.latitude);
  s.hp.type(form1::timeZoneBox, t.timeZone);
  s.hp.choose(form1::driverList, s.hp.control(form1::driverList).items.at(driver - 1));
  const std::string summertime = t.summertime;
  if (summertime == "yes") {
    s.hp.click(form1::summertimeYes);
  } else if (summertime != "no") {
    s.hp.click(form1::summertimeIndividual);
    // The user overwrites the two digits after "Start=" and the last two.
    const std::size_t dash = summertime.find('-');
    auto twoDigits = [](std::string month) { return month.size() == 1 ? "0" + month : month; };
    s.hp.inputAnswers.push_back("Start=" + twoDigits(summertime.substr(0, dash)) +
                                "  End=" + twoDigits(summertime.substr(dash + 1)));
  }
  s.hp.click(form1::calculateButton);
  s.hp.click(form1::printButton);
  s.hp.lines = {"", ""};  // driver 4 asks for a new sheet twice
  s.run();
  return s.hp.printed;
}

TEST(PrintCli, WritesExactlyTheBytesPrintSends) {
  for (const Town& t : towns()) {
    for (int driver = 1; driver <= 6; ++driver) {
      SCOPED_TRACE(t.town + " driver " + std::to_string(driver));
      CliRun r = runPrint(arguments(t, driver));
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
      const std::string window = printedByTheWindow(t, driver);
      ASSERT_FALSE(window.empty());
      EXPECT_EQ(fixture::firstDifference(r.out, window), "");
    }
  }
}

TEST(PrintCli, MatchesTheReferenceStreams) {
  for (const Town& t : towns()) {
    if (t.fixture == nullptr) continue;
    for (int driver : {5, 2}) {
      SCOPED_TRACE(std::string(t.fixture) + " driver " + std::to_string(driver));
      CliRun r = runPrint(arguments(t, driver));
      EXPECT_EQ(r.status, 0);
      const std::string reference =
          fixture::withOrderingLines(fixture::printStream(t.fixture, driver));
      EXPECT_EQ(fixture::firstDifference(r.out, reference, fixture::Reference::withDayMarks), "");
    }
  }
}

TEST(PrintCli, OutputOptionWritesThroughTheFilePrinter) {
  std::string fileBytes, openedPath;
  FilePrinterOpener opener = [&](const std::string& path) {
    openedPath = path;
    return std::unique_ptr<platform::Printer>(new RecordingPrinter(&fileBytes));
  };
  std::vector<std::string> args = arguments(towns()[0], 5);
  args.push_back("--output");
  args.push_back("table 1995.prn");
  CliRun r = runPrint(args, opener);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(openedPath, "table 1995.prn");
  EXPECT_EQ(fixture::firstDifference(fileBytes, runPrint(arguments(towns()[0], 5)).out), "");
}

TEST(PrintCli, RefusesBadOptionsAndParameters) {
  const std::string hint = "Try 'sunrise print --help' for the options.\n";
  const std::vector<std::string> town = {"--town=X", "--longitude=1", "--latitude=2",
                                         "--time-zone=0"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> a = town;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  };
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"--year"}, 2, "sunrise: --year needs a value\n" + hint},
      {{"--colour=red"}, 2, "sunrise: unknown option '--colour=red'\n" + hint},
      {{"1995"}, 2, "sunrise: unexpected argument '1995'\n" + hint},
      {{"-y"}, 2, "sunrise: -y needs a value\n" + hint},
      {{"-q"}, 2, "sunrise: unknown option '-q'\n" + hint},
      {{"-y", "1995", "-p"}, 2, "sunrise: -p needs a value\n" + hint},
      {{"--", "-y1995"}, 2, "sunrise: unexpected argument '-y1995'\n" + hint},
      {{"-d5"}, 2, "sunrise: unknown option '-d'\n" + hint},
      {{"--driver=7"}, 2, "sunrise: --driver must be a number from 1 to 6, not '7'\n" + hint},
      {{"--driver=05"}, 2, "sunrise: --driver must be a number from 1 to 6, not '05'\n" + hint},
      {{"--summertime=3-0"},
       2,
       "sunrise: --summertime must be no, yes or START-END with months 1 to 99, not '3-0'\n" +
           hint},
      {{"--summertime=maybe"},
       2,
       "sunrise: --summertime must be no, yes or START-END with months 1 to 99, not 'maybe'\n" +
           hint},
      {{"--output="}, 2, "sunrise: --output needs a file name\n" + hint},
      {{}, 2, "sunrise: Please input name of town, longitude, latitude and time zone!\n"},
      {with({"--year=40000"}), 2, "sunrise: Please first input the year!\n"},
      {with({"--year=0", "--summertime=4-9"}), 2, "sunrise: Please first input the year!\n"},
      {{"--year=1995", "--town=X"},
       2,
       "sunrise: Please input name of town, longitude, latitude and time zone!\n"},
      {{"--year=1995", "--town=X", "--longitude=1", "--latitude=95", "--time-zone=0"},
       2,
       "sunrise: Please input a latitude from -90 to 90 degrees (south negative)!\n"},
      {{"--year=1995", "--town=X", "--longitude=-181", "--latitude=2", "--time-zone=0"},
       2,
       "sunrise: Please input a longitude from -180 to 180 degrees (west negative)!\n"},
      {{"--year=1995", "--town=X", "--longitude=1", "--latitude=2", "--time-zone=1000"},
       2,
       "sunrise: Please input a time zone from -14 to 14 hours (west negative)!\n"},
      {with({"--year=1995", "--output=/nowhere/t.prn"}), 1,
       "sunrise: /nowhere/t.prn cannot be written\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    CliRun r = runPrint(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

// Box texts come in as UTF-8 and are kept in code page 850; a file name is
// left as it is.
TEST(PrintCli, BoxTextsAreTurnedIntoTheCodePage) {
  std::string openedPath;
  FilePrinterOpener opener = [&](const std::string& path) {
    openedPath = path;
    return std::unique_ptr<platform::Printer>();
  };
  Town zurich = towns()[0];
  zurich.town = "Z\xC3\xBCrich";
  const CliRun first = runPrint(arguments(zurich, 5), opener);
  EXPECT_EQ(first.status, 0);
  Town inCodePage = towns()[0];
  inCodePage.town = "Z\x81rich";
  EXPECT_EQ(fixture::firstDifference(first.out, printedByTheWindow(inCodePage, 5)), "");

  std::vector<std::string> args = arguments(zurich, 5);
  args.push_back(
      "--output=t\xC3\xA4"
      "ble.prn");
  EXPECT_EQ(runPrint(args, opener).status, 1);
  EXPECT_EQ(openedPath,
            "t\xC3\xA4"
            "ble.prn");

  zurich.town = "\xE5\x8C\x97\xE4\xBA\xAC";
  const CliRun third = runPrint(arguments(zurich, 5), opener);
  EXPECT_EQ(third.status, 2);
  EXPECT_EQ(third.err,
            "sunrise: \xE5\x8C\x97 and \xE4\xBA\xAC have no place in the printed table's code "
            "page\nTry 'sunrise print --help' for the options.\n");
}

// A number beyond a double, written either way, is held at the largest
// double: the table says so instead of printing INF.
TEST(PrintCli, HugeNumbersArePrintedAsTheLargestDouble) {
  const std::string largest =
      "   Sun centre at (true) geocentr.horizon with ALTITUDE= 1.79769313486232D+308 degree";
  for (const std::string& altitude :
       {std::string("1E999"), "&H" + std::string(300, 'F'), "&O" + std::string(400, '7')}) {
    SCOPED_TRACE(altitude);
    Town t = towns()[0];
    t.altitude = altitude;
    CliRun r = runPrint(arguments(t, 5));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(largest), std::string::npos);
    EXPECT_EQ(r.out.find("INF"), std::string::npos);
  }
}

TEST(PrintCli, PrinterFaultIsAFailure) {
  std::string bytes;
  FilePrinterOpener opener = [&](const std::string&) {
    return std::unique_ptr<platform::Printer>(
        new RecordingPrinter(&bytes, "no room left on the disk"));
  };
  std::vector<std::string> args = arguments(towns()[0], 6);
  args.push_back("--output=t.prn");
  CliRun r = runPrint(args, opener);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "sunrise: the table could not be printed: no room left on the disk\n");
}

// Where no printer can be opened (a context without any), --output is a
// failure that says so, not a crash.
TEST(PrintCli, AnOutputWithoutAnyPrinterIsAFailure) {
  std::vector<std::string> args = {"print"};
  const std::vector<std::string> typed = arguments(towns()[0], 6);
  args.insert(args.end(), typed.begin(), typed.end());
  args.push_back("--output=t.prn");
  const CliRun r = clitest::runSunrise(args);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "sunrise: t.prn cannot be written\n");
}

// A file is replaced only when the whole table was printed: the command
// asks for that once, after the last sheet and never after a fault, and a
// replacement that fails is a failure.
TEST(PrintCli, FileIsReplacedOnlyAfterTheWholeTable) {
  struct WholeFilePrinter : RecordingPrinter {
    std::string* atReplace;
    std::optional<std::string> replaceFault;
    WholeFilePrinter(std::string* b, std::optional<std::string> f, std::string* r,
                     std::optional<std::string> rf)
        : RecordingPrinter(b, std::move(f)), atReplace(r), replaceFault(std::move(rf)) {}
    platform::Status finishOutput() override {
      *atReplace = "replaced after " + std::to_string(bytes->size()) + " bytes";
      return replaceFault ? platform::Status::failure(*replaceFault) : platform::Status::success();
    }
  };
  struct Case {
    std::optional<std::string> sendFault, replaceFault;
    int status;
    std::string err;
    bool replaced;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 0, "", true},
      {"no room left on the disk", std::nullopt, 1,
       "sunrise: the table could not be printed: no room left on the disk\n", false},
      {std::nullopt, "\"t.prn\" could not be written: File too large", 1,
       "sunrise: the table could not be printed: \"t.prn\" could not be written: File too "
       "large\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    std::string bytes, atReplace;
    FilePrinterOpener opener = [&](const std::string&) {
      return std::unique_ptr<platform::Printer>(
          new WholeFilePrinter(&bytes, c.sendFault, &atReplace, c.replaceFault));
    };
    std::vector<std::string> args = arguments(towns()[0], 6);
    args.push_back("--output=t.prn");
    CliRun r = runPrint(args, opener);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(atReplace, c.replaced ? "replaced after " + std::to_string(bytes.size()) + " bytes"
                                    : std::string());
    if (c.replaced) {
      EXPECT_EQ(bytes, printedByTheWindow(towns()[0], 6));
    }
  }
}

TEST(PrintCli, HelpListsTheOptions) {
  CliRun r = runPrint({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, subcommandUsage("print"));
  EXPECT_TRUE(r.out.starts_with(
      "Usage:\n"
      "  sunrise print OPTIONS    compute one year and write its printed year table\n"
      "\n"
      "Options of print"))
      << r.out;
  for (const char* option : {"--year", "--town", "--longitude", "--latitude", "--time-zone",
                             "--zone", "--altitude", "--summertime", "--driver", "--output"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  // A subcommand's help comes before any fault of the options after it.
  EXPECT_EQ(runPrint({"--year=1995", "-h", "--colour=red"}).out, r.out);
}

}  // namespace
