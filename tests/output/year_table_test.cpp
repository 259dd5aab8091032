// The printed year table: whole streams against the reference tables, the
// header block in its variants, the grid forms, the blanked days and the
// behaviour on a printer fault.
#include "output/year_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/support/fixture_case.h"

namespace {

const std::string deskjetLine = " some computers expect that the printer is first swiched on!";
const std::string newSheetPrompt =
    " Bitte neues Blatt einlegen und an den Anfang, weiter <ENTER>? ";

std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = bytes.find("\r\n", begin)) != std::string::npos; begin = end + 2)
    lines.push_back(bytes.substr(begin, end - begin));
  if (begin < bytes.size()) lines.push_back(bytes.substr(begin));
  return lines;
}

TEST(YearTable, MatchesTheReferenceTables) {
  for (const char* id : fixture::caseIds) {
    for (int driver : {5, 2}) {
      fixture::Case c = fixture::loadCase(id);
      c.state.printerDriver = static_cast<std::int16_t>(driver);
      platform::HeadlessPlatform p;
      const platform::Status status = printYearTable(c.state, p, p);
      ASSERT_TRUE(status.ok) << id;
      const std::string reference = fixture::withOrderingLines(fixture::printStream(id, driver));
      EXPECT_EQ(fixture::firstDifference(p.printed, reference, fixture::Reference::withDayMarks),
                "")
          << id << " driver " << driver;
      const auto& screen = c.json["printStreams"][std::to_string(driver)]["screen"];
      EXPECT_EQ(p.transcript, screen.texts()) << id << " driver " << driver;
      EXPECT_EQ(p.finishedJobs, 2) << id << " driver " << driver;
    }
  }
}

// The sheets of the driver 5 reference, without its set-up and page ends.
struct Sheets {
  std::string first, second;
};
Sheets referenceSheets(const char* id) {
  const std::string setUp5 = fixture::bytes({27, 67, 0, 12});
  std::string s = fixture::withOrderingLines(fixture::printStream(id, 5));
  const std::size_t secondSetUp = s.find("\f" + setUp5);
  return {
      s.substr(setUp5.size(), secondSetUp - setUp5.size()),
      s.substr(secondSetUp + 1 + setUp5.size(), s.size() - 1 - (secondSetUp + 1 + setUp5.size()))};
}

TEST(YearTable, EveryDriverFramesTheSameSheets) {
  const std::string necSetUp = fixture::bytes({28, 64, 27, 120, 0, 27, 33, 0, 27, 67, 0, 12});
  const std::string esc = "\x1b";
  const std::string deskjetSetUp =
      esc + "&l0O" + esc + "(10U" + esc + "(s0p10h12v0s0b3t2Q" + esc + "&l1H";
  std::string twentyOneLines;
  for (int i = 0; i < 21; ++i) twentyOneLines += "\r\n";
  struct Frame {
    int driver;
    std::string setUp, pageEnd;
    std::vector<std::string> screen;
  } frames[] = {
      {1, necSetUp, "\f", {}},
      {2, deskjetSetUp, esc + "&l0H", {deskjetLine, deskjetLine}},
      {3, "\r\n", twentyOneLines, {}},
      {4, "\r\n", "", {newSheetPrompt, newSheetPrompt + "x"}},
      {5, fixture::bytes({27, 67, 0, 12}), "\f", {}},
      {6, "\r\n", "\f", {}},
  };
  const Sheets sheets = referenceSheets("ref-1995-yes");
  for (const Frame& f : frames) {
    fixture::Case c = fixture::loadCase("ref-1995-yes");
    c.state.printerDriver = static_cast<std::int16_t>(f.driver);
    platform::HeadlessPlatform p;
    p.lines = {"", "x"};
    ASSERT_TRUE(printYearTable(c.state, p, p).ok);
    const std::string expected =
        f.setUp + sheets.first + f.pageEnd + f.setUp + sheets.second + f.pageEnd;
    EXPECT_EQ(fixture::firstDifference(p.printed, expected), "") << "driver " << f.driver;
    EXPECT_EQ(p.transcript, f.screen) << "driver " << f.driver;
    EXPECT_EQ(p.finishedJobs, 2) << "driver " << f.driver;
  }
}

TEST(YearTable, SheetsAreTheTextLinesOnly) {
  fixture::Case c = fixture::loadCase("ref-1996-yes");
  const Sheets sheets = referenceSheets("ref-1996-yes");
  EXPECT_EQ(fixture::firstDifference(yearTableSheet1(c.state), sheets.first), "");
  EXPECT_EQ(fixture::firstDifference(yearTableSheet2(c.state), sheets.second), "");
}

// ---- the header block ----

// Sheet 1, lines 4 to 8 (from the year line to the end of the summertime block).
std::vector<std::string> headerBlock(ProgramState& state) {
  std::vector<std::string> lines = splitLines(yearTableSheet1(state));
  return std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + 6);
}

TEST(YearTable, HeaderBlockVariants) {
  struct Case {
    const char* what;
    double longitude, latitude, longitudeTyped, latitudeTyped, timeZone;
    std::int16_t mode, startDay, startMonth, endDay, endMonth;
    std::vector<std::string> lines;
  } cases[] = {
      {"standard summertime",
       8.399722226460774,
       47.76638889312744,
       8.2359,
       47.4559,
       1,
       1,
       26,
       3,
       28,
       10,
       {"   year =  1995      town = REFERENCE TOWN       ",
        "   east longitude = 8.3997222 (decimal) = 8.2359 (degree.mm'ss'')",
        "   north latitude = 47.7663888 (decimal) = 47.4559 (degree.mm'ss'')",
        "   Time zone difference to Greenwich Mean Time= 1  hour(s) (Germany=GMT+1h)",
        "   In Europe during summertime clocks are advanced +1h. That means",
        "   here from  26 . 3 . to  28 . 10 . 1995 "}},
      {"individual months, start after end",
       8.399722226460774,
       47.76638889312744,
       8.2359,
       47.4559,
       1,
       1,
       5,
       11,
       30,
       4,
       {"   year =  1995      town = REFERENCE TOWN       ",
        "   east longitude = 8.3997222 (decimal) = 8.2359 (degree.mm'ss'')",
        "   north latitude = 47.7663888 (decimal) = 47.4559 (degree.mm'ss'')",
        "   Time zone difference to Greenwich Mean Time= 1  hour(s) (Germany=GMT+1h)",
        "   In Europe during summertime clocks are advanced +1h. That means",
        "   here from  5 . 11 . to  30 . 4 . 1995 "}},
      {"west and south, summertime off, a fractional zone",
       -8.399722226460774,
       -47.76638889312744,
       8.2359,
       47.4559,
       -5.75,
       0,
       26,
       3,
       28,
       10,
       {"   year =  1995      town = REFERENCE TOWN       ",
        "   west longitude = 8.3997222 (decimal) = 8.2359 (degree.mm'ss'')",
        "   south latitude = 47.7663888 (decimal) = 47.4559 (degree.mm'ss'')",
        "   Time zone difference to Greenwich Mean Time=-5.75  hour(s) (Germany=GMT+1h)",
        "   Summertime changes not noticed !",
        "   Sun centre at (true) geocentr.horizon with ALTITUDE= .002444 degree"}},
      {"zero is east and north; cut, not rounded; typed 8.30 prints as 8.3",
       0,
       8.39999999,
       8.30,
       8.3999999999,
       0,
       0,
       0,
       0,
       0,
       0,
       {"   year =  1995      town = REFERENCE TOWN       ",
        "   east longitude = 0 (decimal) = 8.3 (degree.mm'ss'')",
        "   north latitude = 8.3999999 (decimal) = 8.3999999999 (degree.mm'ss'')",
        "   Time zone difference to Greenwich Mean Time= 0  hour(s) (Germany=GMT+1h)",
        "   Summertime changes not noticed !",
        "   Sun centre at (true) geocentr.horizon with ALTITUDE= .002444 degree"}},
      {"a negative typed value prints without its sign on sheet 1",
       -0.5,
       -0.000000099,
       -0.3,
       -0.0000003,
       13,
       0,
       0,
       0,
       0,
       0,
       {"   year =  1995      town = REFERENCE TOWN       ",
        "   west longitude = .5 (decimal) = .3 (degree.mm'ss'')",
        "   south latitude = 0 (decimal) = .0000003 (degree.mm'ss'')",
        "   Time zone difference to Greenwich Mean Time= 13  hour(s) (Germany=GMT+1h)",
        "   Summertime changes not noticed !",
        "   Sun centre at (true) geocentr.horizon with ALTITUDE= .002444 degree"}},
  };
  for (const Case& c : cases) {
    fixture::Case f = fixture::loadCase("ref-1995-yes");
    f.state.calcLongitude = c.longitude;
    f.state.calcLatitude = c.latitude;
    f.state.longitudeTyped = c.longitudeTyped;
    f.state.latitudeTyped = c.latitudeTyped;
    f.state.calcTimeZone = c.timeZone;
    f.state.summertimeMode = c.mode;
    f.state.summertimeStartDay = c.startDay;
    f.state.summertimeStartMonth = c.startMonth;
    f.state.summertimeEndDay = c.endDay;
    f.state.summertimeEndMonth = c.endMonth;
    EXPECT_EQ(fixture::firstLineDifference(headerBlock(f.state), c.lines), "") << c.what;
  }
}

TEST(YearTable, AltitudeAndExampleLines) {
  struct Case {
    double altitude;
    std::string entry517;
    std::string altitudeLine, exampleLine;
  } cases[] = {
      {-0.833333, " 52030  90530",
       "   Sun centre at (true) geocentr.horizon with ALTITUDE=-.833333 degree",
       "   SR=5hour 20minutes 30seconds a.m.     SS= 9hour 05minutes 30seconds p.m."},
      {-18, " 31234 112233", "   Sun centre at (true) geocentr.horizon with ALTITUDE=-18 degree",
       "   SR=3hour 12minutes 34seconds a.m.     SS=11hour 22minutes 33seconds p.m."},
      {1, "", "   Sun centre at (true) geocentr.horizon with ALTITUDE= 1 degree",
       "   SR= hour   minutes   seconds a.m.     SS=  hour   minutes   seconds p.m."},
  };
  for (const Case& c : cases) {
    fixture::Case f = fixture::loadCase("ref-1995-no");
    f.state.sunAltitude = c.altitude;
    f.state.dayTable.set(517, c.entry517);
    const std::vector<std::string> lines = splitLines(yearTableSheet1(f.state));
    EXPECT_EQ(lines[8], c.altitudeLine);
    EXPECT_EQ(lines[10], c.exampleLine);
  }
}

TEST(YearTable, ControlBytesInTheTownNameDoNotReachThePrinter) {
  struct Case {
    std::string name, printed;
  } cases[] = {
      {"ZUERICH", "ZUERICH              "},
      {"Z\x81RICH \x99", "Z\x81RICH \x99             "},  // code page 850 letters stay
      {"A\x1b"
       "E\x07"
       "B\x7f\x0c",
       "A?E?B??              "},
  };
  for (const Case& c : cases) {
    fixture::Case f = fixture::loadCase("ref-1995-yes");
    f.state.calcTownName = c.name;
    const std::vector<std::string> first = splitLines(yearTableSheet1(f.state));
    const std::vector<std::string> second = splitLines(yearTableSheet2(f.state));
    EXPECT_EQ(fixture::visible(first[3]),
              fixture::visible("   year =  1995      town = " + c.printed));
    EXPECT_EQ(fixture::visible(second[7]), fixture::visible("    " + c.printed));
  }
}

// ---- the grid ----

// Every date holds the same entry, so each cell shows the form chosen for it.
ProgramState uniformTable(std::int16_t leapYear, std::int16_t startDay, std::int16_t endDay) {
  ProgramState s;
  s.calcYear = 1995;
  s.leapYear = leapYear;
  s.summertimeStartDay = startDay;
  s.summertimeEndDay = endDay;
  for (int key = DayTable::firstKey; key <= DayTable::lastKey; ++key)
    s.dayTable.set(key, " 52030  90530");
  return s;
}

// A grid row from a pattern: F full form, S short form, B blank cell.
std::string row(int day, const char* pattern) {
  char label[8];
  std::snprintf(label, sizeof label, "%2d. ", day);
  std::string r = label;
  for (const char* p = pattern; *p; ++p)
    r += *p == 'F' ? "52030 90530 " : *p == 'S' ? " 2030  0530 " : "            ";
  return r;
}

const std::string columnHeading =
    "      SR    SS    SR    SS    SR    SS    SR    SS    SR    SS    SR    SS";

// Index of the first grid line: the one after the column heading.
std::size_t gridStart(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == columnHeading) return i + 1;
  return lines.size();
}

// The grid rows of a sheet, by day (the empty lines between groups left out).
std::vector<std::string> gridRows(const std::string& sheet) {
  std::vector<std::string> lines = splitLines(sheet);
  std::vector<std::string> rows;
  const std::size_t first = gridStart(lines);
  for (std::size_t i = first; i < first + 36 && i < lines.size(); ++i)
    if (!lines[i].empty()) rows.push_back(lines[i]);
  return rows;
}

TEST(YearTable, GridFormsAndChangeDays) {
  struct Case {
    const char* what;
    std::int16_t leapYear, startDay, endDay;
    std::vector<std::string> firstHalf, secondHalf;  // rows 1..31
  };
  const std::vector<std::string> plainFirst = {
      row(1, "FFFFFF"),  row(2, "SSSSSS"),  row(3, "SSSSSS"),  row(4, "SSSSSS"),  row(5, "SSSSSS"),
      row(6, "FFFFFF"),  row(7, "SSSSSS"),  row(8, "SSSSSS"),  row(9, "SSSSSS"),  row(10, "SSSSSS"),
      row(11, "FFFFFF"), row(12, "SSSSSS"), row(13, "SSSSSS"), row(14, "SSSSSS"), row(15, "SSSSSS"),
      row(16, "FFFFFF"), row(17, "SSSSSS"), row(18, "SSSSSS"), row(19, "SSSSSS"), row(20, "SSSSSS"),
      row(21, "FFFFFF"), row(22, "SSSSSS"), row(23, "SSSSSS"), row(24, "SSSSSS"), row(25, "SSSSSS"),
      row(26, "FFFFFF"), row(27, "SSSSSS"), row(28, "SSSSSS"), row(29, "SBSSSS"), row(30, "SBSSSS"),
      row(31, "SBSBSB")};
  const std::vector<std::string> plainSecond = {
      row(1, "FFFFFF"),  row(2, "SSSSSS"),  row(3, "SSSSSS"),  row(4, "SSSSSS"),  row(5, "SSSSSS"),
      row(6, "FFFFFF"),  row(7, "SSSSSS"),  row(8, "SSSSSS"),  row(9, "SSSSSS"),  row(10, "SSSSSS"),
      row(11, "FFFFFF"), row(12, "SSSSSS"), row(13, "SSSSSS"), row(14, "SSSSSS"), row(15, "SSSSSS"),
      row(16, "FFFFFF"), row(17, "SSSSSS"), row(18, "SSSSSS"), row(19, "SSSSSS"), row(20, "SSSSSS"),
      row(21, "FFFFFF"), row(22, "SSSSSS"), row(23, "SSSSSS"), row(24, "SSSSSS"), row(25, "SSSSSS"),
      row(26, "FFFFFF"), row(27, "SSSSSS"), row(28, "SSSSSS"), row(29, "SSSSSS"), row(30, "SSSSSS"),
      row(31, "SSBSBS")};
  auto with = [](std::vector<std::string> rows, int day, const char* pattern) {
    rows[day - 1] = row(day, pattern);
    return rows;
  };
  const Case cases[] = {
      {"change days on full-form days", 2, 26, 25, plainFirst, plainSecond},
      {"change days 5 March and 31 October (after 30 October)", 2, 5, 30,
       with(plainFirst, 5, "SSFSSS"), with(plainSecond, 31, "SSBFBS")},
      {"leap year: 29 February printed", 1, 31, 27,
       with(with(plainFirst, 29, "SSSSSS"), 31, "SBFBSB"), with(plainSecond, 28, "SSSFSS")},
      {"no change days inside the months (start 0, end 30: 300 and 1031)", 2, 0, 30, plainFirst,
       with(plainSecond, 31, "SSBFBS")},
  };
  for (const Case& c : cases) {
    ProgramState s = uniformTable(c.leapYear, c.startDay, c.endDay);
    EXPECT_EQ(fixture::firstLineDifference(gridRows(yearTableSheet1(s)), c.firstHalf), "")
        << c.what;
    EXPECT_EQ(fixture::firstLineDifference(gridRows(yearTableSheet2(s)), c.secondHalf), "")
        << c.what;
  }
}

TEST(YearTable, GridLinesAndGroups) {
  ProgramState s = uniformTable(2, 26, 28);
  const std::vector<std::string> lines = splitLines(yearTableSheet1(s));
  // Summertime off: one line in the block, so the grid starts on line 19.
  const std::size_t sheet1GridLine = 18;
  ASSERT_EQ(gridStart(lines), sheet1GridLine);
  EXPECT_EQ(lines[sheet1GridLine - 2],
            "      January     February     March       April        Mai        June");
  EXPECT_EQ(lines[sheet1GridLine - 1], columnHeading);
  for (std::size_t emptyLine : {5u, 11u, 17u, 23u, 29u})
    EXPECT_EQ(lines[sheet1GridLine + emptyLine], "") << emptyLine;
  EXPECT_EQ(lines[sheet1GridLine + 35], row(31, "SBSBSB"));
  EXPECT_EQ(lines[sheet1GridLine + 36],
            "      January     February     March       April        Mai        June");
  EXPECT_EQ(lines.size(), sheet1GridLine + 37);
  EXPECT_EQ(row(1, "FFFFFF").size(), 76u);
}

TEST(YearTable, MissingDaysAreBlankedInTheTable) {
  for (std::int16_t leapYear : {1, 2}) {
    ProgramState s = uniformTable(leapYear, 26, 28);
    platform::HeadlessPlatform p;
    s.printerDriver = 5;
    ASSERT_TRUE(printYearTable(s, p, p).ok);
    for (int key = DayTable::firstKey; key <= DayTable::lastKey; ++key) {
      const bool missing = key == 230 || key == 231 || key == 431 || key == 631 || key == 931 ||
                           key == 1131 || (key == 229 && leapYear != 1);
      EXPECT_EQ(s.dayTable.at(key).str(), missing ? "             " : " 52030  90530")
          << "key " << key << " leap year " << leapYear;
    }
  }
}

TEST(YearTable, PartialTableAfterEscape) {
  // The computation was stopped on 3 January: the later days are blank.
  fixture::Case c = fixture::loadCase("ref-1995-yes");
  ProgramState& s = c.state;
  const DayEntry first = s.dayTable.at(101), second = s.dayTable.at(102);
  s.dayTable.clear();
  s.dayTable.set(101, first.str());
  s.dayTable.set(102, second.str());
  const std::vector<std::string> lines = splitLines(yearTableSheet1(s));
  EXPECT_EQ(lines[11],
            "   SR= hour   minutes   seconds a.m.     SS=  hour   minutes   seconds p.m.");
  const std::string blanks(60, ' ');
  const std::size_t grid = gridStart(lines);
  EXPECT_EQ(lines[grid], " 1. 82128 43823 " + blanks);
  EXPECT_EQ(lines[grid + 1], " 2.  2127  3922 " + blanks);
  EXPECT_EQ(lines[grid + 2], " 3.             " + blanks);
  const std::vector<std::string> sheet2 = splitLines(yearTableSheet2(s));
  EXPECT_EQ(sheet2[gridStart(sheet2)], " 1. " + std::string(72, ' '));
}

// ---- printer faults ----

// A printer whose n-th call (sends and job hand-overs alike) fails, and
// every later one too.
class FailingPrinter : public platform::Printer {
 public:
  explicit FailingPrinter(int failAt) : failAt_(failAt) {}
  platform::Status send(std::string_view bytes) override {
    if (++calls >= failAt_) return platform::Status::failure("the printer is out of paper");
    received.append(bytes);
    return platform::Status::success();
  }
  platform::Status finishJob() override {
    if (++calls >= failAt_) return platform::Status::failure("the printer is out of paper");
    ++jobs;
    return platform::Status::success();
  }
  void abandonJob() override { ++abandoned; }
  int calls = 0, jobs = 0, abandoned = 0;
  std::string received;

 private:
  int failAt_;
};

TEST(YearTable, PrinterFaultStopsAtOnce) {
  // Driver 1 makes eight calls: set-up, sheet, page end, job, twice.
  fixture::Case c = fixture::loadCase("ref-1995-yes");
  c.state.printerDriver = 1;
  platform::HeadlessPlatform whole;
  ASSERT_TRUE(printYearTable(c.state, whole, whole).ok);
  for (int failAt = 1; failAt <= 8; ++failAt) {
    fixture::Case f = fixture::loadCase("ref-1995-yes");
    f.state.printerDriver = 1;
    platform::HeadlessPlatform p;
    FailingPrinter printer(failAt);
    const platform::Status status = printYearTable(f.state, printer, p);
    EXPECT_FALSE(status.ok) << "fault at call " << failAt;
    EXPECT_EQ(status.message, "the printer is out of paper") << "fault at call " << failAt;
    EXPECT_EQ(printer.calls, failAt) << "nothing more is sent after the fault";
    EXPECT_EQ(whole.printed.substr(0, printer.received.size()), printer.received);
    EXPECT_EQ(printer.jobs, failAt > 4 ? 1 : 0) << "fault at call " << failAt;
    // The failed job is ended, so that the next print starts clean.
    EXPECT_EQ(printer.abandoned, 1) << "fault at call " << failAt;
  }
  EXPECT_EQ(whole.abandonedJobs, 0);
}

TEST(YearTable, HeadlessPrinterFault) {
  for (int driver : {2, 4}) {
    fixture::Case c = fixture::loadCase("ref-1995-yes");
    c.state.printerDriver = static_cast<std::int16_t>(driver);
    platform::HeadlessPlatform p;
    p.printerFault = "the printer went away";
    p.lines = {"", ""};
    const platform::Status status = printYearTable(c.state, p, p);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.message, "the printer went away");
    EXPECT_EQ(p.printed, "");
    EXPECT_EQ(p.finishedJobs, 0);
    EXPECT_EQ(p.abandonedJobs, 1);
    // Driver 2 showed its line once, before its first bytes; driver 4 never
    // asked for a new sheet.
    EXPECT_EQ(p.transcript,
              driver == 2 ? std::vector<std::string>{deskjetLine} : std::vector<std::string>{});
  }
}

}  // namespace
