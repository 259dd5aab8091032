// The main window Form1: its control table, the load handler with the
// first-start hints and the defaults, and the dispatch of clicks.
#include "app/form1.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/form1_controls.h"
#include "app/info_boxes.h"
#include "app/parameters.h"
#include "app/seek.h"
#include "app/time_table_commands.h"
#include "app/town_commands.h"
#include "output/printer_setup.h"

namespace {

using platform::ControlKind;
using platform::ControlSpec;

constexpr std::string_view formCaption = "Sunrise Sunset Calculation";
constexpr int formColour = 11;
constexpr std::string_view startFocus = form1::calculateButton;

constexpr std::string_view hintsTitle = "Important hints";
// Each line follows a CR LF; the empty entry gives the empty line before the last.
const std::vector<std::string_view> hintsLines = {
    " Important hints for the following procedure:",
    " Everything will be explained automatically by clicking certain textboxes!",
    " Go by the cursor to the corresponding inputbox and ...",
    " 1. input the year #### into the empty box on left side",
    " 2. click at right edge of the printer driver box, switch on your driver",
    " 3. input town name into the empty inputbox on left side",
    " 4. get the geogr.koordinates out of a map or from local survey-office",
    " 5. input geogr. longitude into the inputbox",
    " 6. input geogr. latitude into the inputbox",
    " 7. input time zone into the inputbox ",
    " 8. for AGNIHOTRA normally all other inputs are already entered",
    " 9. now click at CALCULATE and PRINT",
    "",
    "    everything learned?",
};

// name, kind, row, column, height, width, tab index, colour, text at start
const std::vector<ControlSpec>& form1Controls() {
  static const std::vector<ControlSpec> controls = {
      // Left half: the parameters of the computation.
      {form1::yearBox, ControlKind::TextBox, 0, 0, 3, 19, 21, 15, ""},
      {form1::yearExplanation, ControlKind::Button, 0, 19, 3, 19, 12, 15, " <<    input year"},
      {form1::altitudeBox, ControlKind::TextBox, 3, 0, 3, 19, 22, 13, ""},
      {form1::altitudeExplanation, ControlKind::Button, 3, 19, 3, 19, 13, 13, " <<input altitude"},
      {form1::summertimeNo, ControlKind::OptionButton, 6, 0, 1, 19, 11, 3, "summertime no"},
      {form1::summertimeYes, ControlKind::OptionButton, 7, 0, 1, 19, 28, 3, "summertime yes"},
      {form1::summertimeIndividual, ControlKind::OptionButton, 8, 0, 1, 19, 29, 3, "individual"},
      {form1::summertimeExplanation, ControlKind::Button, 6, 19, 3, 19, 14, 3, " <<   st. changes"},
      {form1::driverList, ControlKind::DropDown, 9, 0, 1, 38, 27, 9, ""},
      {form1::townBox, ControlKind::TextBox, 11, 0, 3, 26, 23, 7, ""},
      {form1::townExplanation, ControlKind::Button, 11, 26, 3, 12, 17, 7, "<town name"},
      {form1::longitudeBox, ControlKind::TextBox, 14, 0, 3, 26, 24, 7, ""},
      {form1::longitudeExplanation, ControlKind::Button, 14, 26, 3, 12, 18, 7, "<longitude"},
      {form1::latitudeBox, ControlKind::TextBox, 17, 0, 3, 26, 25, 7, ""},
      {form1::latitudeExplanation, ControlKind::Button, 17, 26, 3, 12, 19, 7, "< latitude"},
      {form1::timeZoneBox, ControlKind::TextBox, 20, 0, 3, 26, 26, 7, ""},
      {form1::timeZoneExplanation, ControlKind::Button, 20, 26, 3, 12, 20, 7, "<time zone"},
      // Right half: information, status and the three command columns.
      {form1::informationButton, ControlKind::Button, 0, 41, 3, 36, 15, 11, " INFORMATION"},
      {form1::copyrightButton, ControlKind::Button, 3, 41, 3, 36, 16, 11, "COPYRIGHT"},
      {form1::statusBox, ControlKind::PictureBox, 6, 41, 4, 36, 30, 7, ""},
      {form1::timeTableLabel, ControlKind::Label, 10, 41, 1, 12, 31, 3, "time table:"},
      {form1::disketteLabel, ControlKind::Label, 10, 53, 1, 12, 32, 14, "  diskette:"},
      {form1::extrasLabel, ControlKind::Label, 10, 65, 1, 12, 33, 9, "   extras:"},
      {form1::calculateButton, ControlKind::Button, 11, 41, 3, 12, 0, 3, "CALCULATE"},
      {form1::printButton, ControlKind::Button, 14, 41, 3, 12, 1, 3, "PRINT"},
      {form1::calcPrintButton, ControlKind::Button, 17, 41, 3, 12, 2, 3, "CALC+PRINT"},
      {form1::screenButton, ControlKind::Button, 20, 41, 3, 12, 4, 3, "SCREEN"},
      {form1::seekButton, ControlKind::Button, 11, 53, 3, 12, 3, 14, "SEEK"},
      {form1::saveButton, ControlKind::Button, 14, 53, 3, 12, 5, 14, "SAVE"},
      {form1::changeButton, ControlKind::Button, 17, 53, 3, 12, 6, 14, "CHANGE"},
      {form1::showButton, ControlKind::Button, 20, 53, 3, 12, 7, 14, "SHOW"},
      {form1::exitButton, ControlKind::Button, 11, 65, 3, 12, 10, 9, "EXIT"},
      {form1::helpButton, ControlKind::Button, 14, 65, 6, 12, 9, 9, "HELP !"},
      {form1::listButton, ControlKind::Button, 20, 65, 3, 12, 8, 9, "LIST"},
  };
  return controls;
}

std::string firstStartHints() {
  std::string message;
  for (std::string_view line : hintsLines) {
    message += platform::messageLineBreak;
    message += line;
  }
  return message;
}

void onLoad(ProgramState& state, platform::Platform& p) {
  if (p.system.isFirstStart()) {
    p.dialogs.messageBox(firstStartHints(), hintsTitle, platform::Buttons::Ok);
    // A marker that cannot be written only means the hints come again next
    // time; there is nothing the user could do about it here.
    static_cast<void>(p.system.markStarted());
  }
  p.window.setText(form1::yearBox, "");
  p.window.setText(form1::altitudeBox, defaultAltitudeText);
  for (const char* town :
       {form1::townBox, form1::longitudeBox, form1::latitudeBox, form1::timeZoneBox})
    p.window.setText(town, "");
  forgetSoughtTown(state);
  state.calcState.clear();
  p.window.setText(form1::driverList, driverPrompt);
  for (std::string_view item : printerDriverItems) p.window.addItem(form1::driverList, item);
  p.window.setSelected(form1::summertimeNo, true);
  p.window.setSelected(form1::summertimeYes, false);
  p.window.setSelected(form1::summertimeIndividual, false);
}

using Handler = void (*)(ProgramState&, platform::Platform&);

const std::map<std::string, Handler, std::less<>>& commandHandlers() {
  static const std::map<std::string, Handler, std::less<>> handlers = {
      {form1::calculateButton, calculateCommand}, {form1::printButton, printCommand},
      {form1::calcPrintButton, calcPrintCommand}, {form1::screenButton, screenCommand},
      {form1::helpButton, helpCommand},           {form1::seekButton, seekCommand},
      {form1::saveButton, saveCommand},           {form1::changeButton, changeCommand},
      {form1::showButton, showCommand},           {form1::listButton, listCommand},
  };
  return handlers;
}

}  // namespace

void loadForm1(ProgramState& state, platform::Platform& p) {
  p.window.create(formCaption, formColour, form1Controls());
  onLoad(state, p);
}

bool dispatchClick(ProgramState& state, platform::Platform& p, std::string_view control) {
  if (control == form1::exitButton) {
    exitCommand(state);
    return false;
  }
  auto it = commandHandlers().find(control);
  if (it != commandHandlers().end()) {
    it->second(state, p);
    return true;
  }
  // Explanation buttons show their boxes; labels and the picture box do nothing.
  showExplanation(p.dialogs, control);
  return true;
}

void runForm1(ProgramState& state, platform::Platform& p) {
  p.window.setFocus(startFocus);
  p.window.show();
  for (;;) {
    const std::string control = p.window.waitForClick();
    if (control.empty()) return;
    if (!dispatchClick(state, p, control)) return;
  }
}
