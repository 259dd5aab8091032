// A small program that shows the terminal platform at work: a window with
// every kind of control at the places the main window uses, message and
// input boxes on some buttons, and the text screen on another. The tmux
// tests drive it.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/terminal_ui.h"

using platform::ControlKind;
using platform::ControlSpec;

namespace {

const std::vector<ControlSpec> demoControls = {
    {"Text1", ControlKind::TextBox, 0, 0, 3, 19, 21, 15, ""},
    {"Command3", ControlKind::Button, 0, 19, 3, 19, 12, 15, " <<  first box"},
    {"Text2", ControlKind::TextBox, 3, 0, 3, 19, 22, 13, "12.5"},
    {"Command4", ControlKind::Button, 3, 19, 3, 19, 13, 13, " << second box"},
    {"Option1", ControlKind::OptionButton, 6, 0, 1, 19, 11, 3, "choice one"},
    {"Option2", ControlKind::OptionButton, 7, 0, 1, 19, 28, 3, "choice two"},
    {"Option3", ControlKind::OptionButton, 8, 0, 1, 19, 29, 3, "choice three"},
    {"Command5", ControlKind::Button, 6, 19, 3, 19, 14, 3, " <<    choices"},
    {"combo1", ControlKind::DropDown, 9, 0, 1, 38, 27, 9, "   pick a colour"},
    {"Text3", ControlKind::TextBox, 11, 0, 3, 26, 23, 7, ""},
    {"Command18", ControlKind::Button, 11, 26, 3, 12, 17, 7, "<box three"},
    {"Text4", ControlKind::TextBox, 14, 0, 3, 26, 24, 7, ""},
    {"Command19", ControlKind::Button, 14, 26, 3, 12, 18, 7, "<box four"},
    {"Text5", ControlKind::TextBox, 17, 0, 3, 26, 25, 7, ""},
    {"Command20", ControlKind::Button, 17, 26, 3, 12, 19, 7, "<box five"},
    {"Text6", ControlKind::TextBox, 20, 0, 3, 26, 26, 7, ""},
    {"Command21", ControlKind::Button, 20, 26, 3, 12, 20, 7, "<box six"},
    {"Command1", ControlKind::Button, 0, 41, 3, 36, 15, 11, " ABOUT"},
    {"command2", ControlKind::Button, 3, 41, 3, 36, 16, 11, "TALL MESSAGE"},
    {"Picture1", ControlKind::PictureBox, 6, 41, 4, 36, 30, 7, ""},
    {"Label1", ControlKind::Label, 10, 41, 1, 12, 31, 3, "boxes:"},
    {"Label2", ControlKind::Label, 10, 53, 1, 12, 32, 14, "  screen:"},
    {"Label3", ControlKind::Label, 10, 65, 1, 12, 33, 9, "   other:"},
    {"Command7", ControlKind::Button, 11, 41, 3, 12, 0, 3, "MESSAGE"},
    {"Command8", ControlKind::Button, 14, 41, 3, 12, 1, 3, "QUESTION"},
    {"Command9", ControlKind::Button, 17, 41, 3, 12, 2, 3, "INPUT"},
    {"Command15", ControlKind::Button, 20, 41, 3, 12, 4, 3, "TONE"},
    {"Command10", ControlKind::Button, 11, 53, 3, 12, 3, 14, "SCREEN"},
    {"Command11", ControlKind::Button, 14, 53, 3, 12, 5, 14, "SCROLL"},
    {"Command12", ControlKind::Button, 17, 53, 3, 12, 6, 14, "POLL"},
    {"Command13", ControlKind::Button, 20, 53, 3, 12, 7, 14, "TEXTS"},
    {"Command17", ControlKind::Button, 11, 65, 3, 12, 10, 9, "EXIT"},
    {"Command16", ControlKind::Button, 14, 65, 6, 12, 9, 9, "HELP !"},
    {"Command14", ControlKind::Button, 20, 65, 3, 12, 8, 9, "CRASH"},
};

const char* const colourItems[] = {"   red", "   green", "   blue \x84\x94\x81\xE1"};
const char crlf[] = "\r\n";

void showTextScreen(platform::TerminalUi& ui) {
  ui.hide();
  ui.setColours(14, 1, 0);
  ui.clear();
  ui.printLine(
      " The text screen: yellow on blue, umlauts \x84\x94\x81\xE1, controls \x01\x02\x7F.");
  ui.printLine("");
  ui.print(" Type something");
  std::string answer = ui.inputLine("");
  ui.printLine(" You typed: " + answer);
  ui.print(" A key ends this pause of 3 seconds ...");
  ui.pause(3);
  ui.endLine();
  ui.setTextMode();
  ui.show();
  ui.clearPicture("Picture1");
  ui.printPicture("Picture1", " typed: " + answer);
}

void scrollTextScreen(platform::TerminalUi& ui) {
  ui.hide();
  ui.setColours(7, 0, 0);
  ui.clear();
  for (int i = 1; i <= 40; ++i) ui.printLine(" line " + std::to_string(i));
  ui.print(std::string(80, '='));
  ui.print("after the edge");
  ui.endLine();
  (void)ui.inputLine(" Back to the window with <ENTER>");
  ui.show();
}

void pollLoop(platform::TerminalUi& ui) {
  ui.hide();
  ui.setColours(7, 1, 0);
  ui.clear();
  ui.print(" counting, ESC stops:");
  for (int i = 1; i <= 200; ++i) {
    int k = ui.pollKey();
    if (k == platform::keyEscape) break;
    ui.print(" " + std::to_string(i));
    ui.pause(0);
    struct timespec t {
      0, 50'000'000
    };
    nanosleep(&t, nullptr);
  }
  ui.endLine();
  (void)ui.inputLine(" stopped, <ENTER>");
  ui.show();
}

}  // namespace

int main() {
  platform::TerminalUi ui;
  if (!ui.started()) {
    std::fprintf(stderr, "terminal_demo: %s\n", ui.startFault().c_str());
    return 1;
  }
  ui.create("Terminal Demonstration", 11, demoControls);
  for (const char* item : colourItems) ui.addItem("combo1", item);
  ui.setSelected("Option1", true);
  ui.show();
  ui.setFocus("Command7");
  for (;;) {
    std::string clicked = ui.waitForClick();
    if (clicked.empty() || clicked == "Command17") break;
    if (clicked == "Command7") {
      std::string m = std::string(crlf) + " A message box with a title." + crlf +
                      " This line is long enough that it has to be wrapped inside the box, "
                      "which is at most as wide as the screen." +
                      crlf + " First box holds: " + ui.text("Text1");
      (void)ui.messageBox(m, "Demo Message", platform::Buttons::Ok);
    } else if (clicked == "Command8") {
      platform::Answer a = ui.messageBox("Do you like it?", "S T O P", platform::Buttons::OkCancel);
      ui.clearPicture("Picture1");
      ui.printPicture("Picture1", a == platform::Answer::Ok ? " answer: OK" : " answer: Cancel");
    } else if (clicked == "Command9") {
      std::string a = ui.inputBox("Sommertime from month No.## to month No.## ...", "an input box",
                                  "Start=03  End=10");
      ui.clearPicture("Picture1");
      ui.printPicture("Picture1", " input: [" + a + "]");
      ui.printPicture("Picture1", " choice: " + ui.text("combo1"));
    } else if (clicked == "command2" || clicked == "Command16") {
      std::string m;
      for (int i = 1; i <= 40; ++i) m += " tall line " + std::to_string(i) + crlf;
      (void)ui.messageBox(m, "Tall", platform::Buttons::OkCancel);
    } else if (clicked == "Command10") {
      showTextScreen(ui);
    } else if (clicked == "Command11") {
      scrollTextScreen(ui);
    } else if (clicked == "Command12") {
      pollLoop(ui);
    } else if (clicked == "Command15") {
      ui.tone(300, 4);
      ui.tone(400, 4);
      ui.tone(500, 8);
    } else if (clicked == "Command14") {
      volatile int* nowhere = nullptr;
      *nowhere = 1;
    } else {
      ui.clearPicture("Picture1");
      ui.printPicture("Picture1", " clicked " + clicked);
      ui.printPicture("Picture1", " a second status line that is far too long for the box");
    }
  }
  return ui.endStatus();
}
