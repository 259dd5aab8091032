// The main window: its controls, the start-up state, the first-start hints,
// and the loop of clicks that EXIT ends.
#include "app/form1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/form1_controls.h"
#include "tests/app/app_session.h"

namespace {

using apptest::Box;
using apptest::Session;
using platform::ControlKind;

// The switch has no default, so a compiler that checks enum switches can point out a new kind; "?"
// is reached only by a value without a case.
std::string kindName(ControlKind k) {
  switch (k) {
    case ControlKind::Button:
      return "button";
    case ControlKind::TextBox:
      return "text";
    case ControlKind::OptionButton:
      return "option";
    case ControlKind::DropDown:
      return "list";
    case ControlKind::Label:
      return "label";
    case ControlKind::PictureBox:
      return "picture";
  }
  return "?";
}

// name kind row col height width tab colour | text shown after start-up
std::string describe(const platform::ModelControl& c, const std::string& text) {
  // The layout comes from the control, but the text is passed in, because the caller looks it up
  // by name on the platform.
  const platform::ControlSpec& s = c.layout;
  std::ostringstream os;
  os << s.name << ' ' << kindName(s.kind) << ' ' << s.row << ' ' << s.column << ' ' << s.height
     << ' ' << s.width << ' ' << s.tabIndex << ' ' << s.colour << " |" << text << '|';
  return os.str();
}

// Compares every control as one line of text, so a moved, renamed or recoloured control shows up
// as a single differing row. For example, Text2 stands at row 3, column 0, is 3 high and 19 wide,
// and has tab index 22 and colour 13.
TEST(Form1, ControlsStandWhereTheWindowPutsThem) {
  // Must stay in byte order: capitals sort before small letters, so combo1 and command2 come last,
  // and Command10 stands before Command3.
  const std::vector<std::string> expected = {
      "Command1 button 0 41 3 36 15 11 | INFORMATION|",
      "Command10 button 11 53 3 12 3 14 |SEEK|",
      "Command11 button 14 53 3 12 5 14 |SAVE|",
      "Command12 button 17 53 3 12 6 14 |CHANGE|",
      "Command13 button 20 53 3 12 7 14 |SHOW|",
      "Command14 button 20 65 3 12 8 9 |LIST|",
      "Command15 button 20 41 3 12 4 3 |SCREEN|",
      "Command16 button 14 65 6 12 9 9 |HELP !|",
      "Command17 button 11 65 3 12 10 9 |EXIT|",
      "Command18 button 11 26 3 12 17 7 |<town name|",
      "Command19 button 14 26 3 12 18 7 |<longitude|",
      "Command20 button 17 26 3 12 19 7 |< latitude|",
      "Command21 button 20 26 3 12 20 7 |<time zone|",
      "Command3 button 0 19 3 19 12 15 | <<    input year|",
      "Command4 button 3 19 3 19 13 13 | <<input altitude|",
      "Command5 button 6 19 3 19 14 3 | <<   st. changes|",
      "Command7 button 11 41 3 12 0 3 |CALCULATE|",
      "Command8 button 14 41 3 12 1 3 |PRINT|",
      "Command9 button 17 41 3 12 2 3 |CALC+PRINT|",
      "Label1 label 10 41 1 12 31 3 |time table:|",
      "Label2 label 10 53 1 12 32 14 |  diskette:|",
      "Label3 label 10 65 1 12 33 9 |   extras:|",
      "Option1 option 6 0 1 19 11 3 |summertime no|",
      "Option2 option 7 0 1 19 28 3 |summertime yes|",
      "Option3 option 8 0 1 19 29 3 |individual|",
      "Picture1 picture 6 41 4 36 30 7 ||",
      "Text1 text 0 0 3 19 21 15 ||",
      "Text2 text 3 0 3 19 22 13 |0.002444|",
      "Text3 text 11 0 3 26 23 7 ||",
      "Text4 text 14 0 3 26 24 7 ||",
      "Text5 text 17 0 3 26 25 7 ||",
      "Text6 text 20 0 3 26 26 7 ||",
      "combo1 list 9 0 1 38 27 9 |   choose the printer driver|",
      "command2 button 3 41 3 36 16 11 |COPYRIGHT|",
  };
  Session s;
  std::vector<std::string> actual;
  for (const platform::ModelControl& c : s.hp.model.controls())
    actual.push_back(describe(c, s.hp.text(c.layout.name)));
  // Sorting makes the comparison independent of the order in which the window creates its
  // controls.
  std::sort(actual.begin(), actual.end());
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(s.hp.model.caption(), "Sunrise Sunset Calculation");
}

// Checks the layout as a whole: the outermost cells in use and a tab order in which each index
// occurs once.
TEST(Form1, EveryControlFitsTheInnerAreaAndTheTabOrderHasNoGaps) {
  Session s;
  int lowest = 0, rightmost = 0;
  std::vector<int> tabs;
  for (const platform::ModelControl& control : s.hp.model.controls()) {
    const platform::ControlSpec& c = control.layout;
    // Subtracting 1 gives the last row the control covers: a button at row 20 with height 3 ends
    // at 22. In the same way, column 65 with width 12 ends at 76.
    lowest = std::max(lowest, c.row + c.height - 1);
    rightmost = std::max(rightmost, c.column + c.width - 1);
    tabs.push_back(c.tabIndex);
  }
  EXPECT_EQ(lowest, 22);
  EXPECT_EQ(rightmost, 76);
  std::sort(tabs.begin(), tabs.end());
  // The sorted indices must equal 0, 1, 2 and so on up to one less than the number of controls, so
  // a gap fails and so does an index used twice.
  std::vector<int> expected(tabs.size());
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
  EXPECT_EQ(tabs, expected);
}

// No click is queued, so the run only shows the window and returns. This pins the starting values
// that other tests rely on, such as the town total of 1 and the match count of 0 that a
// calculation restores.
TEST(Form1, StartsWithTheDefaultsAndTheFocusOnCalculate) {
  Session s;
  s.run();
  const platform::HeadlessPlatform& hp = s.hp;
  EXPECT_TRUE(hp.windowShown);
  EXPECT_EQ(hp.model.focus(), form1::calculateButton);
  EXPECT_TRUE(hp.selected(form1::summertimeNo));
  EXPECT_FALSE(hp.selected(form1::summertimeYes));
  EXPECT_FALSE(hp.selected(form1::summertimeIndividual));
  EXPECT_EQ(
      hp.control(form1::driverList).items,
      (std::vector<std::string>{"   NEC P6 continuous paper", "   HP Deskjet single sheet",
                                "   other single sheet feeders", "   other manuell sheet feeders",
                                "   other continuous paper", "   other continuous or single"}));
  EXPECT_EQ(s.status(), std::vector<std::string>{});
  EXPECT_EQ(s.state.printerDriver, 0);
  EXPECT_EQ(s.state.year, 0);
  // The altitude box already shows 0.002444, yet the state holds 0: showing the window does not
  // carry the boxes over into the state.
  EXPECT_EQ(s.state.sunAltitude, 0.0);
  EXPECT_EQ(s.state.townTotal, 1);
  EXPECT_EQ(s.state.matchCount, 0);
  EXPECT_EQ(s.state.calcState, "");
  EXPECT_EQ(s.history(), (std::vector<std::string>{"", "", ""}));
  EXPECT_TRUE(hp.boxes.empty());
}

// The hints appear while the window is being loaded, so building the session is enough and no run
// is needed. Their text is compared in full, line breaks included.
TEST(Form1, ShowsTheHintsOnTheFirstStartOnly) {
  const std::string hints =
      "\r\n Important hints for the following procedure:"
      "\r\n Everything will be explained automatically by clicking certain textboxes!"
      "\r\n Go by the cursor to the corresponding inputbox and ..."
      "\r\n 1. input the year #### into the empty box on left side"
      "\r\n 2. click at right edge of the printer driver box, switch on your driver"
      "\r\n 3. input town name into the empty inputbox on left side"
      "\r\n 4. get the geogr.koordinates out of a map or from local survey-office"
      "\r\n 5. input geogr. longitude into the inputbox"
      "\r\n 6. input geogr. latitude into the inputbox"
      "\r\n 7. input time zone into the inputbox "
      "\r\n 8. for AGNIHOTRA normally all other inputs are already entered"
      "\r\n 9. now click at CALCULATE and PRINT"
      "\r\n"
      "\r\n    everything learned?";
  struct Case {
    bool firstStart;
    std::vector<Box> boxes;
  };
  const Case cases[] = {
      {true, {{hints, "Important hints"}}},
      {false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstStart ? "first start" : "later start");
    Session s(c.firstStart);
    EXPECT_EQ(apptest::messageBoxes(s.hp), c.boxes);
    // Checked for both cases, since loading must leave the flag cleared whether or not the hints
    // were shown.
    EXPECT_FALSE(s.hp.firstStart);  // recorded: the next start shows nothing
    for (const platform::BoxRecord& b : s.hp.boxes)
      EXPECT_FALSE(b.windowShown);  // before the window
  }
}

// EXIT must end the loop with work still waiting. The second click would open an explanation, so
// the absence of boxes shows that it was not handled.
TEST(Form1, ExitEndsTheLoopAtOnce) {
  Session s;
  s.hp.click(form1::exitButton);
  s.hp.click(form1::yearExplanation);  // never taken
  s.run();
  EXPECT_EQ(s.history(), (std::vector<std::string>{"ex", "", ""}));
  EXPECT_TRUE(s.hp.boxes.empty());
  // The click after EXIT is still in the queue, so the loop stopped before taking it.
  EXPECT_EQ(s.hp.actions.size(), 1u);
}

// Calls the dispatcher directly, without the loop, to check the value that decides whether the
// loop continues: false for EXIT, true for the others. A label and the status picture are included
// because a click on a control that runs no command must not end the program.
TEST(Form1, DispatchTellsWhetherTheProgramGoesOn) {
  struct Case {
    const char* control;
    bool goesOn;
  };
  const Case cases[] = {{form1::exitButton, false},
                        {form1::yearExplanation, true},
                        {form1::timeTableLabel, true},
                        {form1::statusBox, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Session s;
    EXPECT_EQ(dispatchClick(s.state, s.p, c.control), c.goesOn);
  }
}

}  // namespace
