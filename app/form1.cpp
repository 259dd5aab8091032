// The main window Form1: its control table, the load handler with the
// first-start hints and the defaults, and the dispatch of clicks.
#include "app/form1.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/info_boxes.h"
#include "app/parameters.h"
#include "app/time_table_commands.h"
#include "app/town_commands.h"
#include "towns/seek.h"

namespace {

using platform::ControlKind;
using platform::ControlSpec;

constexpr std::string_view formCaption = "Sunrise Sunset Calculation";
constexpr int formColour = 11;
constexpr std::string_view altitudeDefault = "0.002444";
constexpr std::string_view startFocus = "Command7";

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
      {"Text1", ControlKind::TextBox, 0, 0, 3, 19, 21, 15, ""},
      {"Command3", ControlKind::Button, 0, 19, 3, 19, 12, 15, " <<    input year"},
      {"Text2", ControlKind::TextBox, 3, 0, 3, 19, 22, 13, ""},
      {"Command4", ControlKind::Button, 3, 19, 3, 19, 13, 13, " <<input altitude"},
      {"Option1", ControlKind::OptionButton, 6, 0, 1, 19, 11, 3, "summertime no"},
      {"Option2", ControlKind::OptionButton, 7, 0, 1, 19, 28, 3, "summertime yes"},
      {"Option3", ControlKind::OptionButton, 8, 0, 1, 19, 29, 3, "individual"},
      {"Command5", ControlKind::Button, 6, 19, 3, 19, 14, 3, " <<   st. changes"},
      {"combo1", ControlKind::DropDown, 9, 0, 1, 38, 27, 9, ""},
      {"Text3", ControlKind::TextBox, 11, 0, 3, 26, 23, 7, ""},
      {"Command18", ControlKind::Button, 11, 26, 3, 12, 17, 7, "<town name"},
      {"Text4", ControlKind::TextBox, 14, 0, 3, 26, 24, 7, ""},
      {"Command19", ControlKind::Button, 14, 26, 3, 12, 18, 7, "<longitude"},
      {"Text5", ControlKind::TextBox, 17, 0, 3, 26, 25, 7, ""},
      {"Command20", ControlKind::Button, 17, 26, 3, 12, 19, 7, "< latitude"},
      {"Text6", ControlKind::TextBox, 20, 0, 3, 26, 26, 7, ""},
      {"Command21", ControlKind::Button, 20, 26, 3, 12, 20, 7, "<time zone"},
      // Right half: information, status and the three command columns.
      {"Command1", ControlKind::Button, 0, 41, 3, 36, 15, 11, " INFORMATION"},
      {"command2", ControlKind::Button, 3, 41, 3, 36, 16, 11, "COPYRIGHT"},
      {"Picture1", ControlKind::PictureBox, 6, 41, 4, 36, 30, 7, ""},
      {"Label1", ControlKind::Label, 10, 41, 1, 12, 31, 3, "time table:"},
      {"Label2", ControlKind::Label, 10, 53, 1, 12, 32, 14, "  diskette:"},
      {"Label3", ControlKind::Label, 10, 65, 1, 12, 33, 9, "   extras:"},
      {"Command7", ControlKind::Button, 11, 41, 3, 12, 0, 3, "CALCULATE"},
      {"Command8", ControlKind::Button, 14, 41, 3, 12, 1, 3, "PRINT"},
      {"Command9", ControlKind::Button, 17, 41, 3, 12, 2, 3, "CALC+PRINT"},
      {"Command15", ControlKind::Button, 20, 41, 3, 12, 4, 3, "SCREEN"},
      {"Command10", ControlKind::Button, 11, 53, 3, 12, 3, 14, "SEEK"},
      {"Command11", ControlKind::Button, 14, 53, 3, 12, 5, 14, "SAVE"},
      {"Command12", ControlKind::Button, 17, 53, 3, 12, 6, 14, "CHANGE"},
      {"Command13", ControlKind::Button, 20, 53, 3, 12, 7, 14, "SHOW"},
      {"Command17", ControlKind::Button, 11, 65, 3, 12, 10, 9, "EXIT"},
      {"Command16", ControlKind::Button, 14, 65, 6, 12, 9, 9, "HELP !"},
      {"Command14", ControlKind::Button, 20, 65, 3, 12, 8, 9, "LIST"},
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
  p.window.setText("Text1", "");
  p.window.setText("Text2", altitudeDefault);
  for (const char* town : {"Text3", "Text4", "Text5", "Text6"}) p.window.setText(town, "");
  forgetSoughtTown(state);
  state.calcState.clear();
  p.window.setText("combo1", driverPrompt);
  for (std::string_view item : printerDriverItems) p.window.addItem("combo1", item);
  p.window.setSelected("Option1", true);
  p.window.setSelected("Option2", false);
  p.window.setSelected("Option3", false);
}

using Handler = void (*)(ProgramState&, platform::Platform&);

const std::map<std::string, Handler, std::less<>>& commandHandlers() {
  static const std::map<std::string, Handler, std::less<>> handlers = {
      {"Command7", calculateCommand}, {"Command8", printCommand},   {"Command9", calcPrintCommand},
      {"Command15", screenCommand},   {"Command16", helpCommand},   {"Command10", seekCommand},
      {"Command11", saveCommand},     {"Command12", changeCommand}, {"Command13", showCommand},
      {"Command14", listCommand},
  };
  return handlers;
}

}  // namespace

void loadForm1(ProgramState& state, platform::Platform& p) {
  p.window.create(formCaption, formColour, form1Controls());
  onLoad(state, p);
}

bool dispatchClick(ProgramState& state, platform::Platform& p, std::string_view control) {
  if (control == "Command17") {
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
