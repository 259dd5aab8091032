// Reading the window: the refusals in their order, the conversions, the
// driver rule and the summertime month dialog.
#include "app/parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/form1_controls.h"
#include "output/printer_setup.h"
#include "tests/app/app_session.h"

namespace {

using apptest::Box;
using apptest::Session;

const Box noDriver{"Please first choose the printer driver!", "S T O P !"};
const Box noYear{"Please first input the year!", "S T O P"};
const Box noTownCalculate{"Please first input name of town, longitude, latitude and time zone!",
                          "S T O P"};
const Box noTownCalcPrint{"Please input name of town, longitude, latitude and time zone!",
                          "S T O P"};

void chooseDriver(Session& s) { s.hp.choose(form1::driverList, "   HP Deskjet single sheet"); }

void typeTown(Session& s) {
  s.hp.type(form1::townBox, "OFFENBURG");
  s.hp.type(form1::longitudeBox, "7.5640");
  s.hp.type(form1::latitudeBox, "48.2823");
  s.hp.type(form1::timeZoneBox, "1");
}

TEST(Parameters, RefusalsComeInTheirOrderAndLeaveTheWindowShown) {
  struct Case {
    const char* name;
    std::function<void(Session&)> setUp;
    const char* button;
    std::vector<Box> boxes;
    std::vector<std::string> status;
  };
  const Case cases[] = {
      {"nothing chosen", [](Session&) {}, form1::calculateButton, {noDriver}, {}},
      {"no driver, year and town typed",
       [](Session& s) {
         s.hp.type(form1::yearBox, "1995");
         typeTown(s);
       },
       form1::calculateButton,
       {noDriver},
       {}},
      {"no year", [](Session& s) { chooseDriver(s); }, form1::calculateButton, {noYear}, {}},
      {"a year of letters",
       [](Session& s) {
         chooseDriver(s);
         s.hp.type(form1::yearBox, "abc");
       },
       form1::calcPrintButton,
       {noYear},
       {}},
      {"a year beyond 16 bits",
       [](Session& s) {
         chooseDriver(s);
         s.hp.type(form1::yearBox, "40000");
       },
       form1::calculateButton,
       {noYear},
       {}},
      {"a year just below the range",
       [](Session& s) {
         chooseDriver(s);
         s.hp.type(form1::yearBox, "-32769");
       },
       form1::calculateButton,
       {noYear},
       {}},
      {"year 0 with individual months asks no months",
       [](Session& s) {
         chooseDriver(s);
         s.hp.type(form1::yearBox, "0");
         s.hp.click(form1::summertimeIndividual);
       },
       form1::calculateButton,
       {noYear},
       {}},
      {"no town, CALCULATE",
       [](Session& s) {
         chooseDriver(s);
         s.hp.type(form1::yearBox, "1995");
       },
       form1::calculateButton,
       {noTownCalculate},
       {" input"}},
      {"no town, CALC+PRINT",
       [](Session& s) {
         chooseDriver(s);
         s.hp.type(form1::yearBox, "32767");
       },
       form1::calcPrintButton,
       {noTownCalcPrint},
       {" input"}},
      {"no time zone",
       [](Session& s) {
         chooseDriver(s);
         s.hp.type(form1::yearBox, "1995");
         typeTown(s);
         s.hp.type(form1::timeZoneBox, "");
       },
       form1::calculateButton,
       {noTownCalculate},
       {" input"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    c.setUp(s);
    s.hp.click(c.button);
    s.run();
    EXPECT_EQ(apptest::messageBoxes(s.hp), c.boxes);
    EXPECT_TRUE(s.hp.boxes.back().windowShown);
    EXPECT_EQ(s.status(), c.status);
    EXPECT_EQ(s.state.calcState, "");
    EXPECT_EQ(s.hp.transcript, std::vector<std::string>{});  // the text screen was never used
  }
}

// A place that is not on the Earth is refused before anything is computed
// or printed; a typed form that converts into the range is a place.
TEST(Parameters, PlacesOffTheEarthAreRefused) {
  const Box longitude{"Please input a longitude from -180 to 180 degrees (west negative)!",
                      "S T O P"};
  const Box latitude{"Please input a latitude from -90 to 90 degrees (south negative)!", "S T O P"};
  const Box timeZone{"Please input a time zone from -14 to 14 hours (west negative)!", "S T O P"};
  struct Case {
    const char* longitude;
    const char* latitude;
    const char* timeZone;
    std::optional<Box> box;  // none: computed and printed
  };
  const Case cases[] = {
      {"7.5640", "47.75", "1", std::nullopt},  // 48deg15'
      {"7.5640", "89.60", "1", std::nullopt},  // 89deg60' is the pole
      {"7.5640", "-90", "1", std::nullopt},
      {"180", "48.2823", "14", std::nullopt},
      {"-179.5959", "48.2823", "-14", std::nullopt},
      // Not a number, or a number with more after it: what would be read is named.
      {"abc", "48.2823", "1",
       Box{"The longitude \"abc\" is no number. Please input the longitude as a number alone!",
           "S T O P"}},
      {"7,5640", "48.2823", "1",
       Box{"The longitude \"7,5640\" is a number only as far as \"7\". Please input the "
           "longitude as a number alone (with a decimal point: 7.5640)!",
           "S T O P"}},
      {"7.5640", "48.2823", "1 h",
       Box{"The time zone \"1 h\" is a number only as far as \"1\". Please input the time zone "
           "as a number alone!",
           "S T O P"}},
      {"7.5640", "95", "1", latitude},
      {"7.5640", "-95", "1", latitude},
      {"7.5640", "90.0001", "1", latitude},  // 90deg0'1''
      {"7.5640", "1E39", "1", latitude},
      {"7.5640", "&HFFFF", "1", latitude},
      {"180.0001", "48.2823", "1", longitude},
      {"-179.5999", "48.2823", "1", longitude},  // 179deg59'99'' is past 180
      {"-500", "95", "1000", longitude},         // the first box in order
      {"7.5640", "48.2823", "1000", timeZone},
      {"7.5640", "48.2823", "-14.5", timeZone},
      {"7.5640", "48.2823", "1D300", timeZone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.longitude) + " " + c.latitude + " " + c.timeZone);
    Session s;
    chooseDriver(s);
    s.hp.type(form1::yearBox, "1995");
    typeTown(s);
    s.hp.type(form1::longitudeBox, c.longitude);
    s.hp.type(form1::latitudeBox, c.latitude);
    s.hp.type(form1::timeZoneBox, c.timeZone);
    s.hp.click(form1::calcPrintButton);
    s.run();
    if (c.box) {
      EXPECT_EQ(apptest::messageBoxes(s.hp), std::vector<Box>{*c.box});
      EXPECT_TRUE(s.hp.boxes.back().windowShown);
      EXPECT_EQ(s.status(), std::vector<std::string>{" input"});
      EXPECT_EQ(s.state.calcState, "");
      EXPECT_EQ(s.hp.transcript, std::vector<std::string>{});
      EXPECT_EQ(s.hp.printed, "");
    } else {
      EXPECT_EQ(apptest::messageBoxes(s.hp), std::vector<Box>{});
      EXPECT_EQ(s.state.calcState, "aufgespannt");
      EXPECT_NE(s.hp.printed, "");
    }
  }
}

// What one pass over the window stores, without running the computation.
struct Read {
  bool accepted;
  ProgramState state;
  std::vector<platform::BoxRecord> boxes;
};

Read readWindow(Session& s) {
  s.run();  // takes the typing, clicks nothing
  PeriodQuery query;
  bool accepted = readParameters(s.state, s.p, PeriodOutput::calculate, query);
  return {accepted, s.state, s.hp.boxes};
}

TEST(Parameters, YearIsRoundedHalvesToEven) {
  struct Case {
    const char* text;
    std::int16_t year;
  };
  const Case cases[] = {{"1995", 1995}, {"1995.5", 1996}, {"1994.5", 1994},   {" 19 95", 1995},
                        {"-44", -44},   {"32767", 32767}, {"-32768", -32768}, {"2024 ", 2024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Session s;
    chooseDriver(s);
    typeTown(s);
    s.hp.type(form1::yearBox, c.text);
    Read r = readWindow(s);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.state.year, c.year);
  }
}

// A year read only up to a letter is refused, after the town's checks.
TEST(Parameters, YearWithLettersAfterItIsRefused) {
  Session s;
  chooseDriver(s);
  typeTown(s);
  s.hp.type(form1::yearBox, "2024abc");
  Read r = readWindow(s);
  EXPECT_FALSE(r.accepted);
  const Box refused{
      "The year \"2024abc\" is a number only as far as \"2024\". Please input "
      "the year as a number alone!",
      "S T O P"};
  EXPECT_EQ(apptest::messageBoxes(s.hp), std::vector<Box>{refused});
}

TEST(Parameters, EachItemSelectsItsDriver) {
  for (std::size_t i = 0; i < printerDriverItems.size(); ++i) {
    SCOPED_TRACE(printerDriverItems[i]);
    Session s;
    typeTown(s);
    s.hp.type(form1::yearBox, "1995");
    s.hp.choose(form1::driverList, std::string(printerDriverItems[i]));
    EXPECT_TRUE(readWindow(s).accepted);
    EXPECT_EQ(s.state.printerDriver, static_cast<std::int16_t>(i + 1));
  }
}

TEST(Parameters, TextOfNoItemKeepsTheLastDriverOrGivesSix) {
  struct Case {
    const char* name;
    std::optional<std::string> earlierItem;
    std::string text;
    std::int16_t driver;
  };
  const Case cases[] = {
      {"nothing recognised since start", std::nullopt, "   hp deskjet single sheet", 6},
      {"HP chosen before", "   HP Deskjet single sheet", "HP Deskjet single sheet", 2},
      {"other continuous or single before", "   other continuous or single", "NEC", 6},
      {"NEC before", "   NEC P6 continuous paper", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    typeTown(s);
    s.hp.type(form1::yearBox, "1995");
    if (c.earlierItem) {
      s.hp.choose(form1::driverList, *c.earlierItem);
      EXPECT_TRUE(readWindow(s).accepted);
    }
    s.hp.setText(form1::driverList, c.text);  // typed into the list's text line
    EXPECT_TRUE(readWindow(s).accepted);
    EXPECT_EQ(s.state.printerDriver, c.driver);
  }
}

TEST(Parameters, SummertimeChoiceAndTheMonthDialog) {
  const std::string prompt =
      "Sommertime from last weekend of month No.## to last weekend of month No.## ...";
  const std::string title = "summertime changes from march to october  o.k.?";
  struct Case {
    const char* name;
    const char* option;
    std::vector<std::optional<std::string>> answers;  // nullopt: default accepted
    std::int16_t mode, start, end;
  };
  const Case cases[] = {
      {"no keeps the months", form1::summertimeNo, {}, 0, 7, 8},
      {"yes", form1::summertimeYes, {}, 1, 3, 10},
      {"individual, default accepted", form1::summertimeIndividual, {std::nullopt}, 1, 3, 10},
      {"individual, 04 and 09", form1::summertimeIndividual, {"Start=04  End=09"}, 1, 4, 9},
      {"an answer ending =1 is asked again",
       form1::summertimeIndividual,
       {"Start=04  End=1", "Start=05  End=11"},
       1,
       5,
       11},
      {"Cancel is asked again", form1::summertimeIndividual, {"", std::nullopt}, 1, 3, 10},
      {"start 0 is asked again",
       form1::summertimeIndividual,
       {"Start=00  End=10", "Start=4   End=9 "},
       1,
       4,
       9},
      {"13 passes", form1::summertimeIndividual, {"Start=13  End=10"}, 1, 13, 10},
      {"a short answer gives what is there",
       form1::summertimeIndividual,
       {"Start=6", std::nullopt},
       1,
       3,
       10},
      {"read by position only", form1::summertimeIndividual, {"xxxxxx2x12"}, 1, 2, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.state.summertimeStartMonth = 7;
    s.state.summertimeEndMonth = 8;
    chooseDriver(s);
    typeTown(s);
    s.hp.type(form1::yearBox, "1995");
    s.hp.click(c.option);
    for (const auto& a : c.answers) s.hp.inputAnswers.push_back(a);
    Read r = readWindow(s);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.state.summertimeMode, c.mode);
    EXPECT_EQ(r.state.summertimeStartMonth, c.start);
    EXPECT_EQ(r.state.summertimeEndMonth, c.end);
    ASSERT_EQ(r.boxes.size(), c.answers.size());
    for (const platform::BoxRecord& b : r.boxes) {
      EXPECT_TRUE(b.isInput);
      EXPECT_EQ(b.message, prompt);
      EXPECT_EQ(b.title, title);
      EXPECT_EQ(b.defaultAnswer, "Start=03  End=10");
    }
    EXPECT_TRUE(s.hp.inputAnswers.empty());
  }
}

TEST(Parameters, TownBoxesAreCutAndPaddedIntoTheirFields) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // Text3..Text6
    std::vector<std::string> stored;
  };
  const Case cases[] = {
      {"as typed",
       {"OFFENBURG", "7.5640", "48.2823", "5.5"},
       {"OFFENBURG            ", "7.5640    ", "48.2823   ", "5.5  "}},
      {"too long",
       {"A TOWN OF 25 CHARACTERS..", "-123.456789", "12.3456789012", "-10.25"},
       {"A TOWN OF 25 CHARACTE", "-123.45678", "12.3456789", "-10.2"}},
      {"blanks count as filled",
       {" ", " ", " ", " "},
       {"                     ", "          ", "          ", "     "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    chooseDriver(s);
    s.hp.type(form1::yearBox, "1995");
    s.hp.type(form1::townBox, c.typed[0]);
    s.hp.type(form1::longitudeBox, c.typed[1]);
    s.hp.type(form1::latitudeBox, c.typed[2]);
    s.hp.type(form1::timeZoneBox, c.typed[3]);
    Read r = readWindow(s);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ((std::vector<std::string>{r.state.townName.str(), r.state.longitudeText.str(),
                                        r.state.latitudeText.str(), r.state.timeZoneText.str()}),
              c.stored);
    EXPECT_EQ(s.status(), std::vector<std::string>{" input"});
  }
}

TEST(Parameters, SoughtTownIsUsedInsteadOfTheEmptyBoxes) {
  Session s;
  chooseDriver(s);
  s.hp.type(form1::yearBox, "1995");
  s.hp.type(form1::altitudeBox, "-0.833333");
  s.state.matchCount = 1;
  s.state.townName = "FREIBURG";
  s.state.longitudeText = "7.5100";
  Read r = readWindow(s);
  EXPECT_TRUE(r.accepted);
  EXPECT_EQ(r.state.townName.str(), "FREIBURG             ");
  EXPECT_EQ(r.state.longitudeText.str(), "7.5100    ");
  EXPECT_EQ(r.state.sunAltitude, -0.833333);
  EXPECT_TRUE(r.boxes.empty());
}

}  // namespace
