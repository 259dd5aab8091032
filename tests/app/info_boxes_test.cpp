// The explanation buttons: each shows its boxes with their exact texts and
// changes nothing else.
#include "app/info_boxes.h"

#include <gtest/gtest.h>

#include "app/form1_controls.h"
#include "tests/app/app_session.h"

namespace {

using apptest::Session;
using platform::Buttons;

// The parts of a shown box that a case spells out. The order message, title, buttons is the order
// of the braces in the table below, so a new field belongs at the end or every row has to change.
struct ExpectedBox {
  std::string message;
  std::string title;
  Buttons buttons;
};

// Compared byte for byte, including the runs of blanks that line up the columns. Adjacent literals
// join without a separator, so a wrapped sentence needs its blank before the closing quote, and
// each new line of the box brings its own \r\n at the front. The degrees at the end follow from
// the angles above: -50' / 60 = -0.833333 and 8.8'' / 3600 = 0.002444.
const std::string altitudeMessage =
    "The mathematical calculation of ephemeris refer to the centre of the celestial bodies. The "
    "centre of the sun then appears at the geocentric horizon (at centre of the earth). But for "
    "observations of sunrise and sunset the visible upper limb of the sun at topocentric horizon "
    "is normally used (at earth surface). Please note following angular deflections: horizontal "
    "parallax (HP), apparent semidiameter of the sun (s), opt. refraction (R):"
    "\r\n(geocentr.altit.= 0 degree visible altit.+HP-R-s= 0+8.8''+34'+16'= ca.-50')"
    "\r\nnorm.definition,upper limb at topocentr.horizon +refraction,altitude=-50'"
    "\r\nsun centre at geocentr.(true) horizon, without refraction,  altitude= 0 deg"
    "\r\nfor AGNIHOTRA,sun centre at topocentr.h.,without refraktion,altitude=+8.8''"
    "\r\ncivil twilight,sun centre,without refraction,               altitude=-6 deg"
    "\r\nnautical twilight,sun centre,without refraction,            altitude=-12deg"
    "\r\nastronomical twilight,sun centre,without refraction,        altitude=-18deg"
    "\r\ninput degrees: -0.833333/0/0.002444/-6/-12/-18";

// The text starts with \r\n, so the box opens with an empty line; that line break is part of the
// comparison.
const std::string summertimeMessage =
    "\r\n   In Europe clocks are advanced 1 h for summertime (MESZ=MEZ+1h)"
    "\r\n   from sunday last weekend in march ... to saturday last weekend"
    "\r\n   in october. At <summertime yes> this is automatically."
    "\r\n               At <summertime no> there is no change."
    "\r\n               At <individual> you can choose the month"
    "\r\n               of beginning and the month of end.";

// Each button gets a fresh Session, so a box or a changed control in one case cannot hide a
// difference in the next.
TEST(InfoBoxes, EachButtonShowsItsBoxesAndChangesNothing) {
  struct Case {
    const char* button;
    std::vector<ExpectedBox> boxes;
  };
  // The boxes of a case stand in the order in which they must appear, because they are compared
  // index by index. The altitude button is the one with two boxes. The three buttons whose boxes
  // carry OkCancel are longitude, latitude and time zone.
  const Case cases[] = {
      {form1::yearExplanation,
       {{"Please input the year for the calculation into the left inputbox; 4 numbers necessary",
         "INPUT YEAR", Buttons::Ok}}},
      {form1::altitudeExplanation,
       {{altitudeMessage, "Visible position and calculated position of the sun:", Buttons::Ok},
        {"input the angle of suns altitude (in degrees). For the pyramid fire AGNIHOTRA 0.002444 "
         "degree is already entered. No changing necessary.",
         "", Buttons::Ok}}},
      {form1::summertimeExplanation,
       {{summertimeMessage, "Information of summertime changes", Buttons::Ok}}},
      {form1::townExplanation,
       {{"Please input the name of the town. (max. 21 letters) ", "INPUT NAME OF TOWN",
         Buttons::Ok}}},
      {form1::longitudeExplanation,
       {{"Please input the geogr.longitude of the town.  Example: 8.2359 for "
         "8degree23'59''longitude east   (Attention: negative, if longitude west! Example: "
         "-8.2359)",
         "INPUT LONGITUDE", Buttons::OkCancel}}},
      {form1::latitudeExplanation,
       {{"Please input the geogr.latitude of the town.  Example: 47.5930 for "
         "47degree59'30''latitude north.  (Attention: negative, if latitude south! Example: "
         "-47.5930)",
         "INPUT LATITUDE", Buttons::OkCancel}}},
      {form1::timeZoneExplanation,
       {{"Please input the time zone: for MEZ 1, for GMT 0, for New York -5, for Los Angeles -8, "
         "for Sydney 10, for Bombay 5.5, for Turkey 2. (time difference to Greenwich Mean Time) "
         "(Attention: negativ, if west of Greenwich) "
         "Or type the name of a time zone, for example America/New_York or new york: its own "
         "summertime is then used (sunrise zones lists the names).",
         "INPUT TIME ZONE", Buttons::OkCancel}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Session s;
    s.hp.type(form1::yearBox, "1995");
    // One answer is queued for each case. For the altitude button the second box must therefore
    // still come after a Cancel.
    s.hp.boxAnswers.push_back(platform::Answer::Cancel);  // Cancel works as OK
    s.hp.click(c.button);
    s.run();
    // This has to be ASSERT: the loop indexes the shown boxes by the expected count and would read
    // past the end if fewer had appeared.
    ASSERT_EQ(s.hp.boxes.size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
      EXPECT_EQ(s.hp.boxes[i].message, c.boxes[i].message);
      EXPECT_EQ(s.hp.boxes[i].title, c.boxes[i].title);
      EXPECT_EQ(s.hp.boxes[i].buttons, c.boxes[i].buttons);
      EXPECT_FALSE(s.hp.boxes[i].isInput);
      EXPECT_TRUE(s.hp.boxes[i].windowShown);
    }
    // The history stays blank, so an explanation is not remembered as a command. A seek, for
    // comparison, leaves "su" here.
    EXPECT_EQ(s.history(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(s.status(), std::vector<std::string>{});
    // The box still holds the typed text while state.year is still 0: showing an explanation does
    // not read the window into the program state.
    EXPECT_EQ(s.hp.text(form1::yearBox), "1995");
    EXPECT_EQ(s.hp.text(form1::driverList), "   choose the printer driver");
    EXPECT_EQ(s.state.year, 0);
  }
}

// The information and terms-of-use boxes: their headings, titles and the
// facts they must state about this program.
TEST(InfoBoxes, InformationAndTermsOfUse) {
  // Only the first line and the title are fixed word for word. The phrases in mustSay are looked
  // up anywhere in the message, so the wording around them may change.
  struct Case {
    const char* button;
    std::string firstLine;
    std::string title;
    std::vector<std::string> mustSay;
  };
  const Case cases[] = {
      {form1::informationButton,
       "    EXACT CALCULATION OF SUNRISE AND SUNSET TIMINGS",
       "Information",
       {"free program", "README.md"}},
      {form1::copyrightButton,
       "    TERMS OF USE",
       "COPYRIGHT",
       {"free program for computing sunrise and sunset", "MIT licence", "LICENSE file",
        "source code", "without any warranty"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Session s;
    s.hp.click(c.button);
    s.run();
    ASSERT_EQ(s.hp.boxes.size(), 1u);
    const platform::BoxRecord& b = s.hp.boxes[0];
    // Cuts the message at its first \r\n. If there is none, find gives npos and substr returns the
    // whole message, so a one-line text is compared complete.
    EXPECT_EQ(b.message.substr(0, b.message.find("\r\n")), c.firstLine);
    EXPECT_EQ(b.title, c.title);
    EXPECT_EQ(b.buttons, Buttons::Ok);
    for (const std::string& phrase : c.mustSay)
      EXPECT_NE(b.message.find(phrase), std::string::npos) << phrase;
    // Every line fits an 80-column screen inside a box frame.
    std::size_t from = 0;
    // Walks the message line by line. The last line has no \r\n, so end becomes the size and from
    // moves two past it, which ends the loop. The <= also lets through the empty line after a
    // final \r\n: with "ab\r\n", from becomes 4, equal to the size, and a line of length 0 is
    // measured.
    while (from <= b.message.size()) {
      std::size_t end = b.message.find("\r\n", from);
      if (end == std::string::npos) end = b.message.size();
      EXPECT_LE(end - from, 70u) << b.message.substr(from, end - from);
      from = end + 2;
    }
    EXPECT_EQ(s.history(), (std::vector<std::string>{"", "", ""}));
  }
}

// Asks explanationBoxes directly, without a session: a control that is no explanation button must
// give an empty result.
TEST(InfoBoxes, OtherControlsHaveNoExplanation) {
  for (const char* control : {form1::yearBox, form1::calculateButton, form1::timeTableLabel,
                              form1::statusBox, form1::driverList}) {
    SCOPED_TRACE(control);
    EXPECT_TRUE(explanationBoxes(control).empty());
  }
}

}  // namespace
