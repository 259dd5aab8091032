// The two help screens, line by line, with the town count and the memory
// figures in their number forms.
#include "output/help_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/support/fixture_case.h"

namespace {

// Checks what showHelpScreen writes by running it on a headless platform with scripted answers.
// The expected transcript is put together from this constant first screen, a second screen built
// by testScreen around three number texts, and the two continue prompts. A "\f" entry in the
// transcript stands for each clearing of the screen, and a prompt shares its entry with the answer
// typed to it. A further test looks at the final screen grid to see that the text has not
// scrolled.
const std::vector<std::string> commandsScreen = {
    " Everything will be explained automaticaly when textboxes are clicked.",
    "",
    " CALCULATE calculate the time table of the year",
    " PRINT     print the time table , which is calculated",
    " CALCPRINT calculate and then print the time table",
    " SAVE      save the datas of the town on diskette which are entered before",
    " SEEK      seek a town from diskette or from several loaded towns",
    " CHANGE    change wrong datas, which are already saved on diskette",
    " SHOW      show all saved towns and koordinates on screen",
    " LIST      list all towns and koordinates on printer",
    " SCREEN    screen print out of the time table (1 month), first calculate!",
    " HELP!!!   help, information and test",
    " EXIT      exit interpreter **************************************************",
    "",
    " successive operations:     SAVE-CALCPRINT   or:   CALCPRINT-SAVE",
    "                     SEEK-CALCULATE-SCREEN   or:   CALCULATE-SCREEN-SCREEN",
    "                     SEEK-CALCPRINT-SCREEN   or:   CALCPRINT-SCREEN",
    "",
    "      Before saving, check if town is already on diskette.",
    "      Periodiccally make a copy of file <Dataorte> !",
    "      Please input exact geogr. korrdinates, because ",
    "      of the very exact calculations. The accuracy is",
    "      to ca. 1 second.",
};

// The three numbers arrive as finished text with their surrounding blanks, because the labels end
// directly at the equals sign: "=" and " 25 " give "= 25 ".
std::vector<std::string> testScreen(const std::string& count, const std::string& stack,
                                    const std::string& memory) {
  return {
      " saved towns up to date             =" + count,
      " necessary bytes for 1 town         = 46",
      " max. continuous inputs possible    = 1",
      " limitted amount of towns by DIM    = 3000",
      " bytes in stack space               =" + stack,
      " space in far memory of data+code   =" + memory,
      "",
      " please observe that input of longitude and latitude is in 60-MODE:",
      "      8.5 deg east lo. =  8deg 30min       east lo.  input:longit.=  8.30",
      "                          8deg 30min 12sec east lo.        longit.=  8.3012",
      " examples:                8deg 30min 12sec west lo.        longit.= -8.3012",
      "                         47deg 45min 59sec north la.       latitu.= 47.4559",
      "                         47*   45'   59''  south la.       latitu.=-47.4559",
      "",
      " please use for decimal numbers only the point 47.4559 (not the comma) !",
      "",
      " time zone = time difference to Greenwich Mean Time (GMT)",
      " GMT=0 BRD=1 India=5.5 Nepal=5.75 S.Francisco=-8 B.Aires=-3 Istanbul=2",
      " GB=0 Sydney=10 Tokio=9 Mexico=-6  Santiago=-4  N.York=-5  Singapur=7.5",
      "",
      " In Europe clocks are advanced 1 h at summertime. That means +1h from",
      " sunday last weekend in march to saturday last weekend in october.",
      "",
  };
}

// The two prompts differ in their indentation, so each screen needs its own constant.
const std::string commandsContinue = "                       continue ...push button <ENTER>? ";
const std::string testContinue = "                     continue ...push button <ENTER>? ";

TEST(HelpScreen, BothScreensLineByLine) {
  // Each row pairs the arguments with the number texts expected on the screen. A number is
  // followed by a blank and preceded by one unless it is negative: 25 gives " 25 ", -1 gives "-1
  // ". The town count may be fractional and shows seven significant digits, so 47.0 / 46 gives "
  // 1.021739 ". The value 22351753216 does not fit in 32 bits, which is why the memory figure is
  // 64 bits wide.
  struct Case {
    double townCount;
    std::int32_t stack;
    std::int64_t memory;
    std::string firstAnswer, secondAnswer;
    std::string count, stackText, memoryText;
  } cases[] = {
      {0, 51234, 412345, "", "", " 0 ", " 51234 ", " 412345 "},
      {25.5, 0, 2147483647, "typed text", "more", " 25.5 ", " 0 ", " 2147483647 "},
      {25, 1, -1, "", "x", " 25 ", " 1 ", "-1 "},
      {3, 2, 22351753216, "", "", " 3 ", " 2 ", " 22351753216 "},
      {47.0 / 46, 7, 8, "", "", " 1.021739 ", " 7 ", " 8 "},
  };
  for (const Case& c : cases) {
    platform::HeadlessPlatform p;
    // One answer for each screen. Some rows type text instead of a bare ENTER, to show that it is
    // echoed behind the prompt and otherwise changes nothing.
    p.lines = {c.firstAnswer, c.secondAnswer};
    showHelpScreen(p, c.townCount, c.stack, c.memory);

    // The order matters, since entries are compared by index: clear, first screen with its prompt,
    // clear, second screen with its prompt.
    std::vector<std::string> expected = {"\f"};
    expected.insert(expected.end(), commandsScreen.begin(), commandsScreen.end());
    expected.push_back(commandsContinue + c.firstAnswer);
    expected.push_back("\f");
    const std::vector<std::string> second = testScreen(c.count, c.stackText, c.memoryText);
    expected.insert(expected.end(), second.begin(), second.end());
    expected.push_back(testContinue + c.secondAnswer);
    // An empty report means equality; otherwise the failure message shows the first differing line
    // of both sides, and the town count tells which row it was.
    EXPECT_EQ(fixture::firstLineDifference(p.transcript, expected), "") << c.townCount;
    // Both scripted answers must have been taken, so neither screen went by without waiting.
    EXPECT_TRUE(p.lines.empty());
  }
}

// The second screen has 23 lines, which puts the prompt on row 24 and, after ENTER, the cursor on
// row 25. Had the screen scrolled by even one line, row 1 would no longer hold the town count. The
// first 40 characters of that row reach just past the number and its closing blank.
TEST(HelpScreen, EachScreenFitsWithoutScrolling) {
  platform::HeadlessPlatform p;
  p.lines = {"", ""};
  showHelpScreen(p, 3, 100, 200);
  EXPECT_EQ(p.screenRow(1).substr(0, 40), " saved towns up to date             = 3 ");
  EXPECT_EQ(p.screenRow(24).substr(0, testContinue.size()), testContinue);
  EXPECT_EQ(p.grid.cursorRow(), 25);
}

}  // namespace
