// The two help screens of HELP: the commands and working advice, then the
// test part with the town count, the record size, the list capacity, the
// memory figures and the input formats.
#include "output/help_screen.h"

#include <string>
#include <string_view>

#include "solar/number_text.h"
#include "solar/program_state.h"
#include "solar/town_fields.h"

namespace {

constexpr std::string_view commandsScreen[] = {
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
constexpr std::string_view commandsContinue =
    "                       continue ...push button <ENTER>";

constexpr std::string_view townCountLabel = " saved towns up to date             =";
// The town record's length and the towns the lists hold, after these.
constexpr std::string_view recordBytesLabel = " necessary bytes for 1 town         =";
constexpr std::string_view inputsLine = " max. continuous inputs possible    = 1";
constexpr std::string_view townLimitLabel = " limitted amount of towns by DIM    =";
constexpr std::string_view stackLabel = " bytes in stack space               =";
constexpr std::string_view memoryLabel = " space in far memory of data+code   =";
constexpr std::string_view formatsScreen[] = {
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
constexpr std::string_view testContinue = "                     continue ...push button <ENTER>";

// The text stays on the line and the answer is only the ENTER that ends it.
void waitForEnter(platform::TextScreen& screen, std::string_view text) {
  screen.print(text);
  (void)screen.inputLine("");
}

}  // namespace

void showHelpScreen(platform::TextScreen& screen, double townCount, std::int32_t stackNeverUsed,
                    std::int64_t freeDataMemory) {
  screen.clear();
  for (std::string_view line : commandsScreen) screen.printLine(line);
  waitForEnter(screen, commandsContinue);

  screen.clear();
  // The count is the file length over a record's, not rounded: a damaged file shows
  // a fraction here.
  screen.printLine(std::string(townCountLabel) + numberItemSingle(townCount));
  screen.printLine(std::string(recordBytesLabel) + numberText(townRecordLength));
  screen.printLine(inputsLine);
  screen.printLine(std::string(townLimitLabel) + numberText(TownList::capacity));
  screen.printLine(std::string(stackLabel) + numberItem(stackNeverUsed));
  screen.printLine(std::string(memoryLabel) + numberItem(freeDataMemory));
  for (std::string_view line : formatsScreen) screen.printLine(line);
  waitForEnter(screen, testContinue);
}
