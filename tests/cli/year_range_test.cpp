// The year of every subcommand that computes one: without --year this year
// by the command line's clock, and a year outside what the output takes
// refused with that output's one message whatever the number, before any
// file is touched.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/cli/cli_run.h"
#include "tests/render/sheet_reading.h"

namespace {

using namespace std::chrono;

const std::vector<std::string> zurich = {"--town=Zürich", "--longitude=8.3300",
                                         "--latitude=47.2200", "--zone=Europe/Zurich"};

std::vector<std::string> line(std::vector<std::string> command,
                              const std::vector<std::string>& more = {}) {
  command.insert(command.end(), zurich.begin(), zurich.end());
  command.insert(command.end(), more.begin(), more.end());
  return command;
}

// The words of a PDF's pages, one text.
std::string pdfText(const std::string& pdf) {
  std::string text;
  for (const sheet_test::Page& page : sheet_test::pdfWords(pdf))
    for (const sheet_test::Word& w : page.words) text += w.text + " ";
  return text;
}

// Late on the last day of 2030, by the clock of the command line.
const auto lateIn2030 = [] { return sys_days{2030y / December / 31} + hours{22} + minutes{30}; };

TEST(YearRange, EverySubcommandTakesThisYearWithoutOne) {
  struct Case {
    std::vector<std::string> line;
    std::string file;  // empty: the standard output
    std::string shows;
  };
  const Case cases[] = {
      {line({"print"}), "", "year =  2030"},
      {line({"export", "-f", "csv"}), "", "\n2030-01-01,"},
      {line({"export", "-f", "ics", "-o", "e.ics"}), "e.ics",
       "DTSTART;TZID=Europe/Zurich:20300101T"},
      {line({"chart", "-o", "c.pdf"}), "c.pdf", "2030"},
      {line({"sheet", "-o", "s.html"}), "s.html", "Zürich 2030"},
      {line({"sheet", "-o", "s.pdf"}), "s.pdf", "Zürich 2030"},
      {line({"today"}), "", "Zürich, Tuesday 2030-12-31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line[0] + " " + c.file);
    const clitest::CliRun r = clitest::runSunrise(c.line, lateIn2030);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string shown = r.out;
    if (!c.file.empty()) {
      ASSERT_EQ(r.touched, std::vector<std::string>{"wrote " + c.file});
      shown = c.file.ends_with(".pdf") ? pdfText(r.files.at(c.file)) : r.files.at(c.file);
    }
    EXPECT_NE(shown.find(c.shows), std::string::npos) << shown.substr(0, 400);
  }
}

TEST(YearRange, AYearOutsideAnOutputsYearsHasItsOneMessage) {
  const std::string sheetYears = "sheet takes the years 1583 to 9999 (the Gregorian calendar's)";
  const std::string exportYears = "export takes the years 1 to 9999 (of four-digit dates)";
  const std::string zoneYears = "A time zone's clock is known for the years 1 to 9999 only";
  const auto hint = [](const std::string& command) {
    return "\nTry 'sunrise " + command + " --help' for the options.\n";
  };
  struct Case {
    std::vector<std::string> line;
    std::string err;
  };
  const Case cases[] = {
      {line({"sheet", "-o", "s.pdf"}, {"--year=1582"}),
       "sunrise: " + sheetYears + ", not 1582" + hint("sheet")},
      {line({"sheet", "-o", "s.pdf"}, {"--year=20000"}),
       "sunrise: " + sheetYears + ", not 20000" + hint("sheet")},
      {line({"sheet", "-o", "s.html"}, {"--year=40000"}),
       "sunrise: " + sheetYears + ", not 40000" + hint("sheet")},
      {line({"sheet", "-o", "s.pdf"}, {"--year=0"}),
       "sunrise: " + sheetYears + ", not 0" + hint("sheet")},
      {line({"export", "-f", "json"}, {"--year=10000"}),
       "sunrise: " + exportYears + ", not 10000" + hint("export")},
      {line({"export", "-f", "csv", "-o", "e.csv"}, {"--year=40000"}),
       "sunrise: " + exportYears + ", not 40000" + hint("export")},
      // The printed table and the chart take the window's years, a zone's
      // clock those it is known for.
      {line({"print"}, {"--year=10000"}), "sunrise: " + zoneYears + ", not for 10000!\n"},
      {line({"print"}, {"--year=40000"}), "sunrise: " + zoneYears + ", not for 40000!\n"},
      {line({"chart", "-o", "c.png"}, {"--year=40000"}),
       "sunrise: " + zoneYears + ", not for 40000!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line[0] + " " + c.line.back());
    const clitest::CliRun r = clitest::runSunrise(c.line, lateIn2030);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.touched, std::vector<std::string>{});
  }
}

}  // namespace
