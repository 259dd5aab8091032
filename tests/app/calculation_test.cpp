// The calculation of CALCULATE and CALC+PRINT: the header, the blank day table it starts from,
// and whole calculations with the printed table for CALC+PRINT.
#include "app/calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/support/fixture_case.h"

namespace {

const std::string starLine =
    " *******************************************************************************";
const std::string printerReadyLine = " printer already ON LINE?   paper at first line?";

// What the window's CALCULATE hands the calculation beside the state it read.
PeriodQuery windowQuery() {
  PeriodQuery query;
  query.output = PeriodOutput::calculate;
  return query;
}

// The main window's parameters of a fixture case, as the user typed them.
// The state of a case's boxes, read as CALCULATE reads them.
ProgramState typedParameters(const fixture::Case& c, int driver) {
  ProgramState s;
  EXPECT_EQ(readYearRequest(fixture::typedRequest(c.id, driver), s).outcome,
            RequestReading::Outcome::accepted);
  return s;
}

TEST(Calculation, HeaderLinesAndAFreshTable) {
  struct Case {
    std::int16_t year;
    double altitude;
    const char *town, *longitude, *latitude, *timeZone;
    std::vector<std::string> header;
  } cases[] = {
      {1995,
       0.002444,
       "REFERENCE TOWN",
       "8.2359",
       "47.4559",
       "1",
       {starLine, " year      =  1995 ", " altitude  =  .002444 ",
        " town      = REFERENCE TOWN       ", " longitude = 8.2359    ", " latitude  = 47.4559   ",
        " time zone = 1    "}},
      {-44,
       -0.833333,
       "A TOWN NAME LONGER THAN 21",
       "-8.30",
       "-47.4559",
       "5.75",
       {starLine, " year      = -44 ", " altitude  = -.833333 ",
        " town      = A TOWN NAME LONGER TH", " longitude = -8.30     ", " latitude  = -47.4559  ",
        " time zone = 5.75 "}},
      {2024,
       -18,
       "",
       "",
       "",
       "",
       {starLine, " year      =  2024 ", " altitude  = -18 ", " town      =                      ",
        " longitude =           ", " latitude  =           ", " time zone =      "}},
  };
  for (const Case& c : cases) {
    ProgramState s;
    s.year = c.year;
    s.sunAltitude = c.altitude;
    s.townName = c.town;
    s.longitudeText = c.longitude;
    s.latitudeText = c.latitude;
    s.timeZoneText = c.timeZone;
    // What an earlier year left behind must not survive.
    for (int key = DayTable::firstKey; key <= DayTable::lastKey; ++key)
      s.dayTable.set(key, " 52030  90530");
    platform::HeadlessPlatform p;
    p.keys = {platform::keyEscape};  // stop on the first day
    const platform::Status status = runCalculation(windowQuery(), s, p, p, false);
    EXPECT_TRUE(status.ok);
    ASSERT_GE(p.transcript.size(), c.header.size());
    const std::vector<std::string> header(p.transcript.begin(),
                                          p.transcript.begin() + c.header.size());
    EXPECT_EQ(fixture::firstLineDifference(header, c.header), "") << c.town;
    EXPECT_EQ(p.textModeCalls, 1);
    EXPECT_EQ(p.foregroundColour, 7);
    EXPECT_EQ(p.backgroundColour, 1);
    EXPECT_EQ(p.borderColour, 0);
    for (int key = DayTable::firstKey; key <= DayTable::lastKey; ++key)
      ASSERT_EQ(s.dayTable.at(key).str(), "             ") << "key " << key;
    EXPECT_EQ(s.calcState, "aufgespannt");
    EXPECT_EQ(p.printed, "");
  }
}

TEST(Calculation, CalcPrintComputesAndPrintsLikeTheReference) {
  for (const char* id : fixture::caseIds) {
    for (int driver : {5, 2}) {
      const fixture::Case c = fixture::loadCase(id);
      ProgramState s = typedParameters(c, driver);
      platform::HeadlessPlatform p;
      const platform::Status status = runCalculation(windowQuery(), s, p, p, true);
      ASSERT_TRUE(status.ok) << id;
      std::vector<std::string> expected = c.json["screen"].texts();
      expected.push_back(printerReadyLine);
      for (const std::string& line :
           c.json["printStreams"][std::to_string(driver)]["screen"].texts())
        expected.push_back(line);
      EXPECT_EQ(fixture::firstLineDifference(p.transcript, expected), "")
          << id << " driver " << driver;
      const std::string reference = fixture::withOrderingLines(fixture::printStream(id, driver));
      EXPECT_EQ(fixture::firstDifference(p.printed, reference, fixture::Reference::withDayMarks),
                "")
          << id << " driver " << driver;
      EXPECT_EQ(s.calcState, "aufgespannt");
    }
  }
}

TEST(Calculation, CalculateAloneDoesNotPrint) {
  const fixture::Case c = fixture::loadCase("ref-1995-yes");
  ProgramState s = typedParameters(c, 5);
  platform::HeadlessPlatform p;
  ASSERT_TRUE(runCalculation(windowQuery(), s, p, p, false).ok);
  EXPECT_EQ(fixture::firstLineDifference(p.transcript, c.json["screen"].texts()), "");
  EXPECT_EQ(p.printed, "");
  EXPECT_EQ(p.finishedJobs, 0);
  for (const auto& [key, entry] : c.json["entries"].members)
    EXPECT_EQ(s.dayTable.at(std::stoi(key)).str(), entry.text) << key;
}

TEST(Calculation, PartialTableAfterEscapeIsPrinted) {
  // ESC on the seventh day: the printer line follows the progress numbers on
  // their line, and the table shows six days of January.
  const fixture::Case c = fixture::loadCase("ref-1995-yes");
  ProgramState s = typedParameters(c, 5);
  platform::HeadlessPlatform p;
  p.keys = {platform::keyNone, platform::keyNone, platform::keyNone,  platform::keyNone,
            platform::keyNone, platform::keyNone, platform::keyEscape};
  ASSERT_TRUE(runCalculation(windowQuery(), s, p, p, true).ok);
  std::vector<std::string> expected = c.json["screen"].texts();
  expected.back() = " 5  " + printerReadyLine;
  EXPECT_EQ(fixture::firstLineDifference(p.transcript, expected), "");
  const std::string sheets = p.printed;
  EXPECT_NE(sheets.find("\r\n 6. 82053 44338 " + std::string(60, ' ') + "\r\n 7.  "),
            std::string::npos);
  EXPECT_EQ(s.dayTable.at(107).str(), "             ");
}

TEST(Calculation, PrinterFaultIsReturned) {
  const fixture::Case c = fixture::loadCase("ref-1995-yes");
  ProgramState s = typedParameters(c, 1);
  platform::HeadlessPlatform p;
  p.printerFault = "the printer is not ready";
  const platform::Status status = runCalculation(windowQuery(), s, p, p, true);
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.message, "the printer is not ready");
  EXPECT_EQ(s.calcState, "aufgespannt");
}

}  // namespace
