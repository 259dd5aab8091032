// The hand-over between the main window and the text screen: which commands
// record their code before the window goes, which after, and which commands
// end without giving up the window at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "app/form1_controls.h"
#include "platform/headless/headless_platform.h"
#include "solar/program_state.h"
#include "tests/towns/town_test_support.h"

namespace {

// Passes every call on to the headless window and notes, each time the window
// is hidden or shown, the newest entry of the command history at that moment.
class WatchedWindow : public platform::Window {
 public:
  WatchedWindow(platform::HeadlessPlatform& inner, const ProgramState& state)
      : inner_(inner), state_(state) {}
  std::vector<std::string> events;

  void create(std::string_view caption, int colour,
              const std::vector<platform::ControlSpec>& controls) override {
    inner_.create(caption, colour, controls);
  }
  std::string text(std::string_view control) const override { return inner_.text(control); }
  void setText(std::string_view control, std::string_view text) override {
    inner_.setText(control, text);
  }
  bool selected(std::string_view control) const override { return inner_.selected(control); }
  void setSelected(std::string_view control, bool selected) override {
    inner_.setSelected(control, selected);
  }
  void addItem(std::string_view control, std::string_view item) override {
    inner_.addItem(control, item);
  }
  void clearPicture(std::string_view control) override { inner_.clearPicture(control); }
  void printPicture(std::string_view control, std::string_view line) override {
    inner_.printPicture(control, line);
  }
  void setFocus(std::string_view control) override { inner_.setFocus(control); }
  void hide() override {
    events.push_back("hide, latest \"" + fixture::visible(state_.commandHistory.latest) + "\"");
    inner_.hide();
  }
  void show() override {
    events.push_back("show, latest \"" + fixture::visible(state_.commandHistory.latest) + "\"");
    inner_.show();
  }
  std::string waitForClick() override { return inner_.waitForClick(); }

 private:
  platform::HeadlessPlatform& inner_;
  const ProgramState& state_;
};

std::string hide(const std::string& latest) { return "hide, latest \"" + latest + "\""; }
std::string show(const std::string& latest) { return "show, latest \"" + latest + "\""; }

TEST(WindowHandover, EachCommandRecordsItsCodeBeforeOrAfterHidingTheWindow) {
  struct Case {
    const char* what;
    std::string button;
    bool typeTown;                   // year, driver and the four town boxes filled
    std::vector<std::string> lines;  // answers on the text screen
    std::vector<std::string> seeks;  // names typed at a seek
    std::vector<std::string> events;
  };
  // The first show is the window coming up at start, with nothing recorded.
  const Case cases[] = {
      {"CALCULATE", form1::calculateButton, true, {}, {}, {show(""), hide("r"), show("r")}},
      {"CALC+PRINT", form1::calcPrintButton, true, {}, {}, {show(""), hide("rd"), show("rd")}},
      {"CALCULATE refused", form1::calculateButton, false, {}, {}, {show("")}},
      {"PRINT refused", form1::printButton, false, {}, {}, {show(""), hide(""), show("d")}},
      {"SCREEN refused", form1::screenButton, false, {}, {}, {show(""), hide(""), show("b")}},
      {"HELP", form1::helpButton, false, {"", ""}, {}, {show(""), hide("h"), show("h")}},
      {"SEEK", form1::seekButton, false, {}, {"paris"}, {show(""), hide(""), show("su")}},
      {"SAVE", form1::saveButton, true, {}, {}, {show(""), hide("s"), show("s")}},
      {"SAVE refused", form1::saveButton, false, {}, {}, {show("")}},
      {"CHANGE",
       form1::changeButton,
       false,
       {},
       {"paris"},
       {show(""), hide("<132>"), show("<132>")}},
      {"SHOW", form1::showButton, false, {""}, {}, {show(""), hide(""), show("z")}},
      {"LIST", form1::listButton, false, {""}, {}, {show(""), hide(""), show("li")}},
      {"an explanation button", form1::yearExplanation, false, {}, {}, {show("")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessPlatform hp;
    hp.firstStart = false;
    hp.files["Dataorte"] = "";
    ProgramState state;
    WatchedWindow window(hp, state);
    platform::Platform p{window, hp, hp, hp, hp, hp, hp};
    loadForm1(state, p);
    if (c.typeTown) {
      hp.type(form1::yearBox, "1995");
      hp.choose(form1::driverList, "   other continuous paper");
      hp.type(form1::townBox, "OFFENBURG");
      hp.type(form1::longitudeBox, "7.5640");
      hp.type(form1::latitudeBox, "48.2823");
      hp.type(form1::timeZoneBox, "1");
    }
    hp.click(c.button);
    hp.lines.assign(c.lines.begin(), c.lines.end());
    hp.inputAnswers.assign(c.seeks.begin(), c.seeks.end());
    runForm1(state, p);
    EXPECT_EQ(fixture::firstLineDifference(window.events, c.events), "");
    EXPECT_TRUE(hp.windowShown);
    EXPECT_TRUE(hp.lines.empty());
    EXPECT_TRUE(hp.inputAnswers.empty());
  }
}

}  // namespace
