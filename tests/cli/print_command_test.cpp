// Printing from the command line: the same bytes as PRINT in the window,
// and clear refusals of bad options.
#include <gtest/gtest.h>

#include <sstream>

#include "app/form1_controls.h"
#include "cli/command_line.h"
#include "tests/app/app_session.h"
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

struct CliRun {
  int status;
  std::string out, err;
};

// "sunrise print ARGS" through the dispatcher of the command line.
int runPrintCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const FilePrinterOpener& opener, const TextConverter& toCodePage = nullptr) {
  std::vector<std::string> line = {"print"};
  line.insert(line.end(), args.begin(), args.end());
  const CommandLine parsed = parseCommandLine(line);
  EXPECT_EQ(parsed.mode, CommandLine::Mode::Subcommand);
  return runSubcommand(parsed, CliContext{out, err, opener, toCodePage});
}

CliRun runPrint(const std::vector<std::string>& args, const FilePrinterOpener& opener = nullptr) {
  std::ostringstream out, err;
  int status = runPrintCommand(
      args, out, err,
      opener ? opener : [](const std::string&) { return std::unique_ptr<platform::Printer>(); });
  return {status, out.str(), err.str()};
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
  const std::string hint = "Try 'sunrise --help' for the options.\n";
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
      {{"1995"}, 2, "sunrise: unknown option '1995'\n" + hint},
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
      {{}, 2, "sunrise: Please first input the year!\n"},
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
  TextConverter toCodePage = [](std::string_view text, bool& complete) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, 2, "\xC3\xBC") == 0) {
        out += '\x81';
        ++i;
      } else if (static_cast<unsigned char>(text[i]) >= 0x80) {
        out += '?';
        complete = false;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  std::string openedPath;
  FilePrinterOpener opener = [&](const std::string& path) {
    openedPath = path;
    return std::unique_ptr<platform::Printer>();
  };
  Town zurich = towns()[0];
  zurich.town = "Z\xC3\xBCrich";
  std::ostringstream out, err;
  EXPECT_EQ(runPrintCommand(arguments(zurich, 5), out, err, opener, toCodePage), 0);
  Town inCodePage = towns()[0];
  inCodePage.town = "Z\x81rich";
  EXPECT_EQ(fixture::firstDifference(out.str(), printedByTheWindow(inCodePage, 5)), "");

  std::ostringstream out2, err2;
  std::vector<std::string> args = arguments(zurich, 5);
  args.push_back(
      "--output=t\xC3\xA4"
      "ble.prn");
  EXPECT_EQ(runPrintCommand(args, out2, err2, opener, toCodePage), 1);
  EXPECT_EQ(openedPath,
            "t\xC3\xA4"
            "ble.prn");

  std::ostringstream out3, err3;
  zurich.town = "\xE5\x8C\x97\xE4\xBA\xAC";
  EXPECT_EQ(runPrintCommand(arguments(zurich, 5), out3, err3, opener, toCodePage), 2);
  EXPECT_EQ(err3.str(), "sunrise: --town holds characters the program cannot keep: '" +
                            zurich.town + "'\nTry 'sunrise --help' for the options.\n");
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

// The options of a place, the same in the help of print, export and chart.
const std::string placeOptionsHelp =
    "  --year=YEAR            the year, for example 1995\n"
    "  --town=NAME            the town name (its first 21 characters are kept)\n"
    "  --longitude=D.MMSS     degrees.minutesseconds, negative west: 8.2359\n"
    "  --latitude=D.MMSS      degrees.minutesseconds, negative south: 47.4559\n"
    "  --time-zone=HOURS      hours east of Greenwich: 1, 0, -5, 5.5\n"
    "  --zone=AREA/CITY       a time zone of the zone database instead of --time-zone\n"
    "                         and --summertime: its standard time and summertime of\n"
    "                         every day (Europe/Zurich, America/New_York; 'sunrise\n"
    "                         zones TEXT' lists the names)\n"
    "  --altitude=DEGREES     altitude of the sun's centre (default 0.002444)\n"
    "  --summertime=no|yes|START-END\n"
    "                         no (default), yes (last weekend of March to last\n"
    "                         weekend of October) or between the last weekends\n"
    "                         of the months START and END (1 to 99), e.g. 4-9\n"
    "  --place=NAME           the town, its coordinates and its zone from the\n"
    "                         world's cities (see sunrise places); a name several\n"
    "                         have takes its country: \"Sydney, Australia\"\n"
    "  --locations=PATH       read --place from PATH instead of the installed\n"
    "                         locations database\n";

TEST(PrintCli, ProgramHelpListsTheWindowAndEverySubcommand) {
  EXPECT_EQ(
      usageText(),
      "Usage:\n"
      "  sunrise                  the window program; printing goes to printer.prn\n"
      "  sunrise --printer=DEST   the window program, printing to the file or device\n"
      "                           DEST (a PDF document when DEST ends in .pdf), or\n"
      "                           with lp or lp:QUEUE to the print spooler\n"
      "  sunrise print OPTIONS    compute one year and write its printed year table\n"
      "  sunrise places TEXT      list the cities whose name contains TEXT, or --save one\n"
      "  sunrise zones [TEXT]     list the time zones whose name contains TEXT\n"
      "  sunrise export OPTIONS   write the times of a period as CSV, JSON or iCalendar\n"
      "  sunrise chart OPTIONS    draw the year's sunrises and sunsets as a chart\n"
      "  sunrise --help           this text\n"
      "\n"
      "Options of print (the texts as they would be typed into the window's boxes;\n"
      "a value may also follow as the next argument: --year 1995):\n" +
          placeOptionsHelp +
          "  --driver=1..6          printer driver (default 6):\n"
          "                           1   NEC P6 continuous paper\n"
          "                           2   HP Deskjet single sheet\n"
          "                           3   other single sheet feeders\n"
          "                           4   other manuell sheet feeders\n"
          "                           5   other continuous paper\n"
          "                           6   other continuous or single\n"
          "  --output=DEST          write to the file DEST (its old contents replaced) instead\n"
          "                         of the standard output\n"
          "                         (lp or lp:QUEUE: to the print spooler; a name ending\n"
          "                         in .pdf: a PDF document)\n"
          "  --chart                with --output=FILE.pdf: the year's chart as the\n"
          "                         document's last page\n"
          "\n"
          "Exit status: 0 printed, 1 the output could not be written, 2 a bad option,\n"
          "a parameter the window would refuse, an unknown place or zone, or a missing\n"
          "database.\n"
          "\n"
          "Lists the cities of the world locations database whose name contains TEXT\n"
          "(small or capital letters, with or without accents): the name, state and\n"
          "country, the longitude and latitude as the window takes them (D.MMSS, west\n"
          "and south negative) and in decimal degrees, the time zone and its standard\n"
          "offset in hours.\n"
          "\n"
          "Options of places:\n"
          "  --save=NAME            save the city NAME to the town file Dataorte as SAVE\n"
          "                         does (\"Sydney, Australia\" where a name has several)\n"
          "  --town-file=PATH       the town file of --save (default: Dataorte here)\n"
          "  --year=YEAR            the year of the zones' standard offsets (default: this one)\n"
          "  --locations=PATH       read the cities from PATH instead of\n"
          "                         /usr/share/libgweather-4/Locations.xml\n"
          "\n"
          "The database is installed by the Debian package libgweather-4-common.\n"
          "Exit status: 0 listed or saved, 1 the output or the town file could not be\n"
          "written, 2 no such city, several for --save, a bad option, or no database.\n"
          "\n"
          "Lists the time zones of the zone database whose name contains TEXT (small or\n"
          "capital letters; without TEXT: every zone), each with its standard time when\n"
          "the year begins and whether it keeps summertime in the year. The names are\n"
          "what --zone takes.\n"
          "\n"
          "Options of zones:\n"
          "  --year=YEAR            the year of the standard times and summertimes\n"
          "                         (default: this one)\n"
          "\n"
          "The database is installed by the Debian package tzdata.\n"
          "Exit status: 0 listed, 1 the output could not be written, 2 no zone has TEXT\n"
          "in its name, a bad option, or no database.\n"
          "\n"
          "Options of export (the place as for print, or a saved town; the period; the\n"
          "format):\n" +
          placeOptionsHelp +
          "  --output=FILE          write to FILE (replaced whole when the export is complete)\n"
          "                         instead of the standard output\n"
          "  --from=YYYY-MM-DD      the first day of the period (instead of --year)\n"
          "  --to=YYYY-MM-DD        the last day of the period, at most 10 years on\n"
          "  --saved=NAME           the town saved under NAME in the town file, found as\n"
          "                         SEEK finds it (instead of --town ... --time-zone)\n"
          "  --town-file=PATH       the town file of --saved (default: Dataorte here)\n"
          "  --format=csv|json|ics  the file format (no default)\n"
          "  --events=rise,set      ics: the events to write (default both)\n"
          "  --remind=MINUTES       ics: an alarm MINUTES (0 to 1440) before each event\n"
          "\n"
          "Every time is the local clock time the printed table shows, to the second, with\n"
          "its date and UTC offset (2026-06-21T05:28:31+02:00); a day on which the sun does\n"
          "not cross the altitude has no times and says so.\n"
          "\n"
          "Exit status: 0 written, 1 the output could not be written, 2 a bad option, a\n"
          "parameter the window would refuse, or a saved town not found.\n"
          "\n"
          "Options of chart (the place as for print, or a saved town):\n" +
          placeOptionsHelp +
          "  --output=FILE          the chart's file: FILE.pdf (an A4 page), FILE.svg or\n"
          "                         FILE.png, as the name ends (required)\n"
          "  --saved=NAME           the town saved under NAME in the town file, found as\n"
          "                         SEEK finds it (instead of --town ... --time-zone)\n"
          "  --town-file=PATH       the town file of --saved (default: Dataorte here)\n"
          "  --width=PIXELS         the width of a PNG chart, 200 to 8000 (default 1600)\n"
          "\n"
          "Exit status: 0 drawn, 1 the file could not be written, 2 a bad option or a\n"
          "parameter the window would refuse.\n");
}

TEST(PrintCli, CommandLineChoosesTheProgram) {
  using Mode = CommandLine::Mode;
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    std::optional<std::string> destination;
    std::string_view subcommand;  // empty: none
    std::vector<std::string> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{}, Mode::Window, std::nullopt, "", {}, ""},
      {{"--printer=lpt1.prn"}, Mode::Window, "lpt1.prn", "", {}, ""},
      {{"--printer", "out/table.prn"}, Mode::Window, "out/table.prn", "", {}, ""},
      {{"--printer="}, Mode::Invalid, std::nullopt, "", {}, "--printer needs a destination"},
      {{"--printer=a", "b"}, Mode::Invalid, std::nullopt, "", {}, "unknown argument '--printer=a'"},
      {{"print", "--year=1995"}, Mode::Subcommand, std::nullopt, "print", {"--year=1995"}, ""},
      {{"print"}, Mode::Subcommand, std::nullopt, "print", {}, ""},
      {{"--year=1995", "print"},
       Mode::Invalid,
       std::nullopt,
       "",
       {},
       "unknown argument '--year=1995'"},
      {{"--help"}, Mode::Help, std::nullopt, "", {}, ""},
      {{"-h"}, Mode::Help, std::nullopt, "", {}, ""},
      {{"show"}, Mode::Invalid, std::nullopt, "", {}, "unknown argument 'show'"},
  };
  for (const Case& c : cases) {
    CommandLine line = parseCommandLine(c.args);
    EXPECT_EQ(line.mode, c.mode) << c.error;
    EXPECT_EQ(line.printerDestination, c.destination);
    EXPECT_EQ(line.subcommand ? line.subcommand->name : std::string_view(), c.subcommand);
    EXPECT_EQ(line.arguments, c.arguments);
    EXPECT_EQ(line.error, c.error);
  }
}

}  // namespace
