// The commands of the time-table and extras columns: their history entries,
// refusals, status lines, printing and printer faults, and the help screens.
#include <gtest/gtest.h>

#include "app/form1_controls.h"
#include "tests/app/app_session.h"
#include "tests/support/fixture_case.h"

namespace {

using apptest::Box;
using apptest::Session;

// The town is padded to 21 characters, the same width as in the printed header, so the blanks at
// the end are part of the comparison.
const std::string calculatedLine = " calculated : REFERENCE TOWN       ";
const std::string printedLine = " printed    : REFERENCE TOWN       ";
const Box calculateFirst{"not allowed! calculate first!", ""};

// What the reference town's year prints on driver 5.
void expectReferenceStream(const std::string& printed) {
  // The stream belongs to the 1995 case with summertime, so a session must also click
  // summertimeYes: typeReferenceTown leaves that choice as the window starts it.
  const std::string reference = fixture::withOrderingLines(fixture::printStream("ref-1995-yes", 5));
  EXPECT_EQ(fixture::firstDifference(printed, reference), "");
}

// Nothing is typed here, so the calculating and printing commands are refused and must still be
// recorded. The newest entry comes first and three are kept: SCREEN, PRINT, CALC+PRINT, EXIT gives
// "ex", "rd", "d", and the "b" of SCREEN has dropped out. Explanations and INFORMATION leave no
// entry.
TEST(Commands, HistoryRecordsEveryCommandAlsoWhenRefused) {
  struct Case {
    std::vector<std::string> clicks;
    std::vector<std::string> lines;  // answers on the text screen
    std::vector<std::string> history;
  };
  const Case cases[] = {
      {{form1::calculateButton}, {}, {"r", "", ""}},
      {{form1::printButton}, {}, {"d", "", ""}},
      {{form1::calcPrintButton, form1::screenButton}, {}, {"b", "rd", ""}},
      {{form1::calculateButton, form1::yearExplanation, form1::informationButton,
        form1::helpButton},
       {"", ""},
       {"h", "r", ""}},
      {{form1::screenButton, form1::printButton, form1::calcPrintButton, form1::exitButton},
       {},
       {"ex", "rd", "d"}},
  };
  // Clicks and answers wait in separate queues, so both can be filled before the run; the run
  // returns once the clicks are used up.
  for (const Case& c : cases) {
    Session s;
    for (const std::string& click : c.clicks) s.hp.click(click);
    for (const std::string& line : c.lines) s.hp.lines.push_back(line);
    s.run();
    EXPECT_EQ(s.history(), c.history) << c.clicks.back();
  }
}

// Follows the status box through sequences of commands. CALC+PRINT leaves both lines, while a
// separate PRINT replaces the calculated line with the printed one. SCREEN and HELP leave the box
// as it was.
TEST(Commands, StatusBoxAndPrinterAfterEachCommand) {
  struct Case {
    const char* name;
    std::vector<std::string> clicks;
    // Answers for the text screens, in the order they are asked for. SCREEN takes "2" and an empty
    // line, HELP two empty lines.
    std::vector<std::string> lines;
    std::vector<std::string> status;
    // Tells whether anything was printed during the session, not just by the last command: in the
    // last case CALCULATE resets the status, but the stream of the earlier CALC+PRINT is still
    // there.
    bool printed;
  };
  const Case cases[] = {
      {"CALCULATE", {form1::calculateButton}, {}, {calculatedLine}, false},
      {"CALC+PRINT", {form1::calcPrintButton}, {}, {calculatedLine, printedLine}, true},
      {"CALCULATE, PRINT", {form1::calculateButton, form1::printButton}, {}, {printedLine}, true},
      {"CALCULATE, SCREEN",
       {form1::calculateButton, form1::screenButton},
       {"2", ""},
       {calculatedLine},
       false},
      {"CALCULATE, HELP",
       {form1::calculateButton, form1::helpButton},
       {"", ""},
       {calculatedLine},
       false},
      {"CALC+PRINT, CALCULATE",
       {form1::calcPrintButton, form1::calculateButton},
       {},
       {calculatedLine},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.typeReferenceTown();
    // Selects the summertime of the reference stream; with the starting choice the printed times
    // would belong to another case.
    s.hp.click(form1::summertimeYes);
    for (const std::string& click : c.clicks) s.hp.click(click);
    for (const std::string& line : c.lines) s.hp.lines.push_back(line);
    s.run();
    EXPECT_EQ(s.status(), c.status);
    EXPECT_TRUE(s.hp.boxes.empty());
    EXPECT_TRUE(s.hp.windowShown);
    EXPECT_EQ(s.state.calcState, "aufgespannt");
    if (c.printed)
      expectReferenceStream(s.hp.printed);
    else
      EXPECT_EQ(s.hp.printed, "");
    // An answer left over would mean that a command asked fewer questions than the case lists.
    EXPECT_TRUE(s.hp.lines.empty());
  }
}

// ESC during the computation: the status says it was stopped and how far
// the table goes (the last day computed, or how far it was printed), never
// "calculated"; the days computed stay in the table for SCREEN and PRINT.
TEST(Commands, StatusSaysWhereEscStoppedTheComputation) {
  const std::string stoppedLine = " stopped    : REFERENCE TOWN       ";
  struct Case {
    const char* name;
    const char* button;
    // Counted from 1. January to March 1995 have 31 + 28 + 31 = 90 days, so day 100 is 10 April
    // and the last computed day is 9 April, shown as " 9. 4.".
    int escapeOnDay;  // day 100 of 1995 is 10 April
    bool printerFails;
    std::vector<std::string> status;
    std::vector<Box> boxes;
  };
  // The second status line depends on how far the work got: "printed to" needs a print that
  // succeeded, so CALC+PRINT with a printer fault falls back to "computed to" and reports the
  // fault in a box.
  const Case cases[] = {
      {"CALCULATE", form1::calculateButton, 100, false, {stoppedLine, " computed to:  9. 4."}, {}},
      {"CALCULATE, ESC at once",
       form1::calculateButton,
       1,
       false,
       {stoppedLine, " computed to: no day"},
       {}},
      {"CALCULATE, ESC on the last day",
       form1::calculateButton,
       365,
       false,
       {stoppedLine, " computed to: 30.12."},
       {}},
      {"CALC+PRINT", form1::calcPrintButton, 100, false, {stoppedLine, " printed to :  9. 4."}, {}},
      {"CALC+PRINT, printer fault",
       form1::calcPrintButton,
       100,
       true,
       {stoppedLine, " computed to:  9. 4."},
       {{"The table could not be printed: the printer is out of paper", "PRINTER"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.typeReferenceTown();
    // Gives one empty read for each day before the stop: 99 of them for day 100, none for day 1,
    // where ESC is the very first key read.
    s.hp.keys.assign(c.escapeOnDay - 1, platform::keyNone);
    s.hp.keys.push_back(platform::keyEscape);
    if (c.printerFails) s.hp.printerFault = "the printer is out of paper";
    s.hp.click(c.button);
    s.run();
    EXPECT_EQ(s.status(), c.status);
    EXPECT_EQ(apptest::messageBoxes(s.hp), c.boxes);
    EXPECT_EQ(s.state.calcState, "aufgespannt");
    // Keys are month times 100 plus day: 409 is 9 April and 1230 is 30 December. The 0 stands for
    // no computed day and is never looked up.
    const int lastKey = c.escapeOnDay == 1 ? 0 : c.escapeOnDay == 100 ? 409 : 1230;
    if (lastKey != 0) {
      EXPECT_NE(s.state.dayTable.at(lastKey).str(), std::string(13, ' '));
    }
    // The day on which ESC was pressed must be blank: 1 January, 10 April or 31 December. Together
    // with the filled day before it, this fixes the exact edge of the table.
    const int stoppedKey = c.escapeOnDay == 1 ? 101 : c.escapeOnDay == 100 ? 410 : 1231;
    EXPECT_EQ(s.state.dayTable.at(stoppedKey).str(), std::string(13, ' '));
  }
}

// The town goes straight into the state, as if a search had left it there, with 2 matches among 40
// towns. The calculation must use it and then put both counts back to their starting values, 0 and
// 1. The tones are compared in order and with their lengths.
TEST(Commands, CalculationEndsWithThreeTonesAndForgetsTheSoughtTown) {
  Session s;
  s.hp.type(form1::yearBox, "1995");
  s.hp.choose(form1::driverList, "   other continuous paper");
  s.state.matchCount = 2;
  s.state.townTotal = 40;
  s.state.townName = "FREIBURG";
  s.state.longitudeText = "7.5100";
  s.state.latitudeText = "47.5900";
  s.state.timeZoneText = "1";
  s.hp.click(form1::calculateButton);
  s.run();
  EXPECT_EQ(s.status(), std::vector<std::string>{" calculated : FREIBURG             "});
  EXPECT_EQ(s.state.matchCount, 0);
  EXPECT_EQ(s.state.townTotal, 1);
  EXPECT_EQ(s.hp.tones, (std::vector<std::pair<int, double>>{{300, 4.0}, {400, 4.0}, {500, 8.0}}));
}

// Without a year CALCULATE is refused before it writes to the status box, so the box stays empty.
// The button after it must then be refused too, with nothing on the text screen and nothing
// printed.
TEST(Commands, PrintAndScreenNeedACalculatedYear) {
  for (const char* button : {form1::printButton, form1::screenButton}) {
    SCOPED_TRACE(button);
    Session s;
    s.hp.choose(form1::driverList, "   other continuous paper");
    s.hp.click(form1::calculateButton);  // refused for the year: nothing calculated
    s.hp.click(button);
    s.run();
    // The first box comes from CALCULATE, the second from PRINT or SCREEN; the order shows that
    // the second command was still carried out after the first refusal.
    const std::vector<Box> expected = {{"Please first input the year!", "S T O P"}, calculateFirst};
    EXPECT_EQ(apptest::messageBoxes(s.hp), expected);
    EXPECT_FALSE(s.hp.boxes[1].windowShown);  // the window was hidden first
    EXPECT_TRUE(s.hp.windowShown);
    EXPECT_EQ(s.status(), std::vector<std::string>{});
    EXPECT_EQ(s.hp.printed, "");
    EXPECT_EQ(s.hp.transcript, std::vector<std::string>{});
  }
}

// Here the year is typed, so CALCULATE gets further and is refused for the town only after writing
// " input". The refused PRINT or SCREEN must neither clear that line nor replace it, though its
// own history entry goes in front of the "r".
TEST(Commands, RefusedPrintAndScreenKeepTheLineTheStatusBoxHolds) {
  struct Case {
    const char* button;
    std::vector<std::string> history;
  };
  const Case cases[] = {
      {form1::printButton, {"d", "r", ""}},
      {form1::screenButton, {"b", "r", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Session s;
    s.hp.type(form1::yearBox, "1995");
    s.hp.choose(form1::driverList, "   other continuous paper");
    s.hp.click(form1::calculateButton);  // refused for the town, after " input" was written
    s.hp.click(c.button);
    s.run();
    const std::vector<Box> expected = {
        {"Please first input name of town, longitude, latitude and time zone!", "S T O P"},
        calculateFirst};
    EXPECT_EQ(apptest::messageBoxes(s.hp), expected);
    EXPECT_EQ(s.status(), std::vector<std::string>{" input"});
    EXPECT_EQ(s.history(), c.history);
    EXPECT_TRUE(s.hp.windowShown);
  }
}

// A failed print must not change the status: after CALCULATE the box still says calculated, and
// after an earlier good PRINT it still says printed. The window adds "The table could not be
// printed: " to the printer's own message.
TEST(Commands, PrinterFaultIsReportedAndNotCountedAsPrinted) {
  struct Case {
    const char* name;
    std::vector<std::string> before;  // clicks while the printer works
    std::vector<std::string> after;   // clicks once it has failed
    std::vector<std::string> status;
  };
  const Case cases[] = {
      {"CALC+PRINT", {}, {form1::calcPrintButton}, {calculatedLine}},
      {"PRINT", {form1::calculateButton}, {form1::printButton}, {calculatedLine}},
      {"PRINT after a good PRINT",
       {form1::calculateButton, form1::printButton},
       {form1::printButton},
       {printedLine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.typeReferenceTown();
    for (const std::string& click : c.before) s.hp.click(click);
    // This first run uses up the clicks made with a working printer. The fault may only be set
    // afterwards, or it would hit the good PRINT of the third case as well.
    s.run();
    s.hp.printerFault = "the printer is out of paper";
    for (const std::string& click : c.after) s.hp.click(click);
    s.run();
    const std::vector<Box> expected = {
        {"The table could not be printed: the printer is out of paper", "PRINTER"}};
    EXPECT_EQ(apptest::messageBoxes(s.hp), expected);
    // Unlike the "calculate first" refusal, this box appears while the window is showing.
    EXPECT_TRUE(s.hp.boxes[0].windowShown);
    EXPECT_TRUE(s.hp.windowShown);
    EXPECT_EQ(s.status(), c.status);
    EXPECT_EQ(s.state.calcState, "aufgespannt");
  }
}

TEST(Commands, HelpShowsBothScreensYellowOnBlue) {
  struct Case {
    const char* name;
    std::size_t fileBytes;
    std::string countLine;
  };
  // The number of towns is the file length divided by 46, with any fraction kept: 92 / 46 = 2 and
  // 1173 / 46 = 25.5. A damaged length therefore shows up as a broken count.
  const Case cases[] = {
      {"no town file", 0, " saved towns up to date             = 0 "},
      {"two towns", 92, " saved towns up to date             = 2 "},
      {"a damaged file", 1173, " saved towns up to date             = 25.5 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    // The content can be blanks because only the length matters here; for 0 bytes no file is made
    // at all.
    if (c.fileBytes > 0) s.hp.files["Dataorte"] = std::string(c.fileBytes, ' ');
    // One answer for each of the two screens; the first screen goes on whatever is typed.
    s.hp.lines = {"anything", ""};
    s.hp.click(form1::helpButton);
    s.run();
    std::vector<std::string> screens;  // the first line of each cleared screen
    // A "\f" entry in the transcript marks a cleared screen. Writing the bound as i + 1 also keeps
    // an empty transcript from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < s.hp.transcript.size(); ++i)
      if (s.hp.transcript[i] == "\f") screens.push_back(s.hp.transcript[i + 1]);
    EXPECT_EQ(screens, (std::vector<std::string>{
                           " Everything will be explained automaticaly when textboxes are clicked.",
                           c.countLine}));
    EXPECT_EQ(s.hp.screenRow(1).substr(0, c.countLine.size()), c.countLine);
    std::string stackLine = " bytes in stack space               = 51234 ";
    // Screen rows come back filled with blanks to the full width, so the expected line is padded
    // before the comparison.
    stackLine.resize(platform::screenColumns, ' ');
    EXPECT_EQ(s.hp.screenRow(5), stackLine);
    EXPECT_EQ(s.hp.grid.cell(1, 1).foreground, 14);
    EXPECT_EQ(s.hp.grid.cell(1, 1).background, 1);
    // Row 25, column 80 is the bottom right corner: the blue must reach it, not just the cells
    // that hold text.
    EXPECT_EQ(s.hp.grid.cell(25, 80).background, 1);
    EXPECT_EQ(s.hp.borderColour, 0);
    EXPECT_TRUE(s.hp.windowShown);
    EXPECT_TRUE(s.hp.boxes.empty());
    EXPECT_EQ(s.status(), std::vector<std::string>{});
    EXPECT_TRUE(s.hp.lines.empty());
  }
}

// The file is tried before the first screen is drawn, so a failure leaves the transcript empty;
// the command is still recorded as "h".
TEST(Commands, HelpWithAnUnreadableTownFileSaysSoAndShowsNoScreen) {
  Session s;
  s.hp.storageUnopenable = true;
  s.hp.click(form1::helpButton);
  s.run();
  const std::vector<Box> expected = {
      {"The town file could not be read: the file cannot be opened", "TOWN FILE"}};
  EXPECT_EQ(apptest::messageBoxes(s.hp), expected);
  EXPECT_EQ(s.hp.transcript, std::vector<std::string>{});
  EXPECT_TRUE(s.hp.windowShown);
  EXPECT_EQ(s.history(), (std::vector<std::string>{"h", "", ""}));
}

}  // namespace
