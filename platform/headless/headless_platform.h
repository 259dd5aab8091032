// The headless platform for tests: takes a script of window actions, typed
// lines, keys and box answers, and records the 80 x 25 screen (characters and
// colours), every logical line written, every message and input box, the
// printer bytes, the tones and the files, all in memory.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/model/text_grid.h"
#include "platform/model/window_model.h"
#include "platform/platform.h"

namespace platform {

// Thrown when the program asks for more input than the script holds, so that
// a test ends instead of waiting for ever.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct BoxRecord {
  bool isInput = false;
  std::string message;  // message, or the prompt of an input box
  std::string title;
  Buttons buttons = Buttons::Ok;
  std::string defaultAnswer;
  std::string answer;        // what the script answered (input boxes)
  bool windowShown = false;  // whether the main window was shown at the time
};

// One step of the user's work in the main window.
struct WindowAction {
  enum Kind { Click, SetText, Choose } kind;
  std::string control;
  std::string text;
};

class HeadlessPlatform : public Window,
                         public Dialogs,
                         public TextScreen,
                         public Printer,
                         public Storage,
                         public Speaker,
                         public System {
 public:
  HeadlessPlatform();
  Platform platform();

  // ---- script ----
  // Window actions, taken in order by waitForClick(): a click on a button
  // returns it; a click on an option button selects it; SetText types into a
  // text box; Choose picks a drop-down item by its text.
  void click(std::string control) {
    actions.push_back({WindowAction::Click, std::move(control), {}});
  }
  void type(std::string control, std::string text) {
    actions.push_back({WindowAction::SetText, std::move(control), std::move(text)});
  }
  void choose(std::string control, std::string item) {
    actions.push_back({WindowAction::Choose, std::move(control), std::move(item)});
  }
  std::deque<WindowAction> actions;
  std::deque<std::string> lines;  // answers to inputLine, in order
  static constexpr std::string_view escapeAnswer = "\x1b";
  std::deque<int> keys;           // answers to pollKey; keyNone means "no key this time"
  std::deque<int> pauseKeys;      // a key that ends the next pause early (then waits for pollKey)
  std::deque<Answer> boxAnswers;  // answers to message boxes (default Ok)
  // Answers to input boxes; std::nullopt accepts the default answer.
  std::deque<std::optional<std::string>> inputAnswers;

  // ---- record ----
  TextGrid grid;  // the 80 x 25 cells and the cursor, by the screen's own rules
  int foregroundColour = 7, backgroundColour = 0, borderColour = 0;
  int textModeCalls = 0;
  std::vector<std::string> transcript;  // logical lines; "\f" marks a clear
  std::string currentLine;              // logical line not yet ended
  std::vector<BoxRecord> boxes;
  std::string printed;  // every byte sent to the printer
  int finishedJobs = 0;
  int abandonedJobs = 0;  // jobs ended after a fault, without being handed over
  std::vector<std::pair<int, double>> tones;
  std::vector<int> pauses;
  bool windowCreated = false;
  bool windowShown = false;
  int windowShows = 0;
  WindowModel model;  // the window's controls, texts and focus

  // ---- faults and figures ----
  std::optional<std::string> printerFault;  // when set, send() fails with it
  std::map<std::string, std::string, std::less<>> files;
  bool storageReadOnly = false;               // opening a missing file or writing fails
  std::optional<std::int64_t> storageRoom;    // bytes a file may grow to
  bool storageUnopenable = false;             // every open fails
  std::optional<std::string> companionFault;  // reading and writing a companion fail with it
  std::int32_t stackFigure = 51234;
  std::int64_t memoryFigure = 412345;
  bool firstStart = true;

  // ---- reading the record ----
  std::string screenRow(int row) const;         // 1-based, 80 characters
  std::vector<std::string> screenText() const;  // 25 rows, trailing blanks cut
  // Logical lines written since the last clear (the current partial line included).
  std::vector<std::string> linesSinceClear() const;
  // The control of that name; a name the window does not have throws.
  const ModelControl& control(std::string_view name) const;

  // Window
  void create(std::string_view caption, int colour,
              const std::vector<ControlSpec>& controlList) override;
  std::string text(std::string_view control) const override;
  void setText(std::string_view control, std::string_view text) override;
  bool selected(std::string_view control) const override;
  void setSelected(std::string_view control, bool selected) override;
  void addItem(std::string_view control, std::string_view item) override;
  void clearPicture(std::string_view control) override;
  void printPicture(std::string_view control, std::string_view line) override;
  void setFocus(std::string_view control) override;
  void hide() override;
  void show() override;
  std::string waitForClick() override;

  // Dialogs
  Answer messageBox(std::string_view message, std::string_view title, Buttons buttons) override;
  std::string inputBox(std::string_view prompt, std::string_view title,
                       std::string_view defaultAnswer) override;

  // TextScreen
  void setTextMode() override;
  void setColours(int foreground, int background, int border) override;
  void clear() override;
  void print(std::string_view text) override;
  void endLine() override;
  int column() const override;
  std::string inputLine(std::string_view prompt) override;
  // An answer of `escapeAnswer` stands for ESC pressed at the prompt.
  std::string inputLineOrEscape(std::string_view prompt) override;
  int pollKey() override;
  void pause(int seconds) override;

  // Printer
  Status send(std::string_view bytes) override;
  Status finishJob() override;
  void abandonJob() override;

  // Storage
  Status openRecordFile(std::string_view name, int recordLength,
                        std::unique_ptr<RecordFile>& file) override;

  // Speaker, System
  void tone(int frequency, double ticks) override;
  std::int32_t stackNeverUsed() override { return stackFigure; }
  std::int64_t freeDataMemory() override { return memoryFigure; }
  bool isFirstStart() override { return firstStart; }
  Status markStarted() override {
    firstStart = false;
    return Status::success();
  }

 private:
  ModelControl& mutableControl(std::string_view name);
};

}  // namespace platform
