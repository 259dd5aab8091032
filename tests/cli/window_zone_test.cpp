// A zone's name typed into the window's time-zone box: CALC+PRINT prints the
// bytes `sunrise print --zone` writes for the same typed place and driver;
// SAVE keeps the zone beside the town file and SEEK brings it back; a name
// that is no zone, or a year the zone files do not list, is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1_controls.h"
#include "tests/app/app_session.h"
#include "tests/cli/cli_run.h"
#include "towns/town_record.h"

namespace {

using apptest::Box;
using apptest::Session;

constexpr const char* continuousPaper = "   other continuous paper";  // driver 5
constexpr const char* deskjet = "   HP Deskjet single sheet";         // driver 2

struct Place {
  std::string town, longitude, latitude;
};
const Place newYork{"NEW YORK", "-74.0023", "40.4251"};
const Place sydney{"SYDNEY", "151.1230", "-33.5200"};

void typePlace(Session& s, const std::string& year, const char* driver, const Place& place,
               const std::string& timeZone) {
  s.hp.type(form1::yearBox, year);
  s.hp.choose(form1::driverList, driver);
  s.hp.type(form1::townBox, place.town);
  s.hp.type(form1::longitudeBox, place.longitude);
  s.hp.type(form1::latitudeBox, place.latitude);
  s.hp.type(form1::timeZoneBox, timeZone);
}

std::string printedByTheCommandLine(const std::string& year, int driver, const Place& place,
                                    const std::string& zone) {
  const clitest::CliRun r = clitest::runSunrise(
      {"print", "--year=" + year, "--town=" + place.town, "--longitude=" + place.longitude,
       "--latitude=" + place.latitude, "--zone=" + zone, "--driver=" + std::to_string(driver)});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

TEST(WindowZone, CalcPrintGivesTheBytesOfPrintWithTheZone) {
  struct Case {
    std::string typed;
    std::string zone;
    std::string year;
    const char* driver;
    int driverNumber;
    Place place;
    bool summertimeYes;  // the buttons do not apply to a zone
  };
  const Case cases[] = {
      {"America/New_York", "America/New_York", "2026", continuousPaper, 5, newYork, false},
      {"new york", "America/New_York", "2026", deskjet, 2, newYork, true},
      {"NEW_YORK", "America/New_York", "1995", continuousPaper, 5, newYork, false},
      {"sydney", "Australia/Sydney", "2025", continuousPaper, 5, sydney, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Session s;
    typePlace(s, c.year, c.driver, c.place, c.typed);
    if (c.summertimeYes) s.hp.click(form1::summertimeYes);
    s.hp.click(form1::calcPrintButton);
    s.run();
    EXPECT_EQ(apptest::messageBoxes(s.hp), std::vector<Box>{});
    const std::string expected = printedByTheCommandLine(c.year, c.driverNumber, c.place, c.zone);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(s.hp.printed, expected);
  }
}

TEST(WindowZone, TheCalculationScreenNamesTheZonesSummertime) {
  Session s;
  typePlace(s, "2026", continuousPaper, newYork, "new york");
  s.hp.click(form1::calculateButton);
  s.run();
  const std::vector<std::string> header(s.hp.transcript.begin() + 1, s.hp.transcript.begin() + 8);
  EXPECT_EQ(header, (std::vector<std::string>{
                        " year      =  2026 ",
                        " altitude  =  .002444 ",
                        " town      = NEW YORK             ",
                        " longitude = -74.0023  ",
                        " latitude  = 40.4251   ",
                        " time zone = -5   ",
                        " summertime in America/New_York: from  8 . 3 . to  31 . 10 . 2026 ",
                    }));
  // SCREEN of March: 8 March is the first day of summertime there.
  Session m;
  typePlace(m, "2026", continuousPaper, newYork, "America/New_York");
  m.hp.click(form1::calculateButton);
  m.hp.click(form1::screenButton);
  m.hp.lines = {"3", ""};
  m.run();
  EXPECT_EQ(m.state.dayTable.at(307).str(), " 62454  54940");
  EXPECT_EQ(m.state.dayTable.at(308).str(), " 72319  65047");
}

TEST(WindowZone, NamesThatAreNoZoneAndUnlistedYearsAreRefused) {
  struct Case {
    std::string typed, year;
    Box box;  // for several zones: how the message begins (their number is the database's)
  };
  const Case cases[] = {
      {"bombay",
       "2026",
       {"'bombay' is no time zone of the zone database. 'sunrise zones TEXT' lists the zones "
        "whose names hold TEXT.",
        "TIME ZONE"}},
      {"America/Argentina", "2026", {"'America/Argentina' is part of ", "TIME ZONE"}},
      {"nuuk",
       "2050",
       {"the zone database of this system holds the clock changes of America/Nuuk only up "
        "to 2037, not for 2050",
        "S T O P"}},
      {"new york",
       "10000",
       {"A time zone's clock is known for the years 1 to 9999 only, not for 10000!", "S T O P"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed + " " + c.year);
    Session s;
    typePlace(s, c.year, continuousPaper, newYork, c.typed);
    s.hp.click(form1::calcPrintButton);
    s.run();
    const std::vector<Box> boxes = apptest::messageBoxes(s.hp);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, c.box.title);
    if (c.typed == "America/Argentina") {
      EXPECT_EQ(boxes[0].message.rfind(c.box.message, 0), 0u) << boxes[0].message;
      EXPECT_NE(boxes[0].message.find(" time zones: America/Argentina/Buenos_Aires, "),
                std::string::npos);
      EXPECT_NE(boxes[0].message.find("'sunrise zones TEXT'"), std::string::npos);
    } else {
      EXPECT_EQ(boxes[0].message, c.box.message);
    }
    EXPECT_EQ(s.hp.printed, "");
  }
}

TEST(WindowZone, ANumberInTheBoxIsReadAsAlways) {
  // The reference town with its typed time zone and summertime: the fixture.
  Session s;
  s.typeReferenceTown("1995");
  s.hp.click(form1::summertimeYes);
  s.hp.click(form1::calcPrintButton);
  s.run();
  EXPECT_EQ(s.state.clockRule, nullptr);
  EXPECT_EQ(apptest::messageBoxes(s.hp), std::vector<Box>{});
  const std::string reference =
      fixture::withOrderingLines(fixture::printStream(fixture::referenceCaseId, 5));
  EXPECT_EQ(fixture::firstDifference(s.hp.printed, reference, fixture::Reference::withDayMarks),
            "");
}

TEST(WindowZone, SaveKeepsTheZoneAndSeekBringsItBack) {
  Session first;
  typePlace(first, "2026", continuousPaper, newYork, "new york");
  first.hp.click(form1::saveButton);
  first.run();
  ASSERT_EQ(first.hp.files["Dataorte"], "NEW YORK             -74.0023  40.4251   -5   ");
  EXPECT_EQ(first.hp.files["Dataorte.zones"],
            "1\tNEW YORK             -74.0023  40.4251   -5   \tAmerica/New_York\n");

  // Another start of the program with the same files.
  Session second;
  second.hp.files = first.hp.files;
  second.hp.click(form1::seekButton);
  second.hp.inputAnswers = {std::string("new york")};
  second.hp.lines = {""};
  second.hp.type(form1::yearBox, "2026");
  second.hp.choose(form1::driverList, continuousPaper);
  second.hp.click(form1::calcPrintButton);
  second.run();
  EXPECT_EQ(second.hp.control(form1::timeZoneBox).editor.text(), "America/New_York");
  EXPECT_EQ(second.hp.printed, printedByTheCommandLine("2026", 5, newYork, "America/New_York"));
}

TEST(WindowZone, SaveOfANameThatIsNoZoneWritesNothing) {
  Session s;
  typePlace(s, "2026", continuousPaper, newYork, "bombay");
  s.hp.click(form1::saveButton);
  s.run();
  const std::vector<Box> expected = {
      {"'bombay' is no time zone of the zone database. 'sunrise zones TEXT' lists the zones "
       "whose names hold TEXT.",
       "TIME ZONE"}};
  EXPECT_EQ(apptest::messageBoxes(s.hp), expected);
  EXPECT_EQ(s.hp.files.count("Dataorte"), 0u);
  EXPECT_EQ(s.hp.files.count("Dataorte.zones"), 0u);
}

}  // namespace
