// The platform of the program run from the command line, without a
// terminal: the main window kept in memory (its boxes are filled from the
// options), message boxes written to the error stream, a text screen that
// shows nothing, standard output as a printer, no files and no sound.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/model/text_grid.h"
#include "platform/model/window_model.h"
#include "platform/printer.h"
#include "platform/record_file.h"
#include "platform/system.h"
#include "platform/text_screen.h"
#include "platform/window.h"

namespace platform {

// The window kept in its model; nothing is drawn and no click comes.
class MemoryWindow : public Window {
 public:
  void create(std::string_view caption, int colour,
              const std::vector<ControlSpec>& controls) override {
    model_.create(caption, colour, controls);
  }
  std::string text(std::string_view control) const override { return model_.text(control); }
  void setText(std::string_view control, std::string_view text) override {
    model_.setText(control, text);
  }
  bool selected(std::string_view control) const override { return model_.selected(control); }
  void setSelected(std::string_view control, bool on) override { model_.setSelected(control, on); }
  void addItem(std::string_view control, std::string_view item) override {
    model_.addItem(control, item);
  }
  void clearPicture(std::string_view control) override { model_.clearPicture(control); }
  void printPicture(std::string_view control, std::string_view line) override {
    model_.printPicture(control, line);
  }
  void setFocus(std::string_view control) override { model_.setFocus(control); }
  void hide() override {}
  void show() override {}
  std::string waitForClick() override { return ""; }

 private:
  WindowModel model_;
};

// Message boxes go to the error stream as "PROGRAM: message" (a line break
// of the message starts a new line); every input box gets one given answer.
class StreamDialogs : public Dialogs {
 public:
  StreamDialogs(std::ostream& err, std::string_view programName, std::string inputAnswer)
      : err_(err), programName_(programName), inputAnswer_(std::move(inputAnswer)) {}
  Answer messageBox(std::string_view message, std::string_view title, Buttons buttons) override;
  std::string inputBox(std::string_view, std::string_view, std::string_view) override {
    return inputAnswer_;
  }

 private:
  std::ostream& err_;
  std::string_view programName_;
  std::string inputAnswer_;
};

// A text screen that shows nothing. It keeps the print position by the
// screen's own rules, so that tab stops still work, answers every line input
// with the empty line and never reports a key.
class QuietScreen : public TextScreen {
 public:
  void setTextMode() override {}
  void setColours(int, int, int) override {}
  void clear() override { grid_.clear(); }
  void print(std::string_view text) override { grid_.print(text); }
  void endLine() override { grid_.endLine(); }
  int column() const override { return grid_.cursorColumn(); }
  std::string inputLine(std::string_view) override { return ""; }
  int pollKey() override { return keyNone; }
  void pause(int) override {}

 private:
  TextGrid grid_;
};

// A stream (standard output) as a printer; a stream that failed is a fault.
class StreamPrinter : public Printer {
 public:
  explicit StreamPrinter(std::ostream& out) : out_(out) {}
  Status send(std::string_view bytes) override;
  Status finishJob() override;

 private:
  Status check();
  std::ostream& out_;
};

// For a computation that prints nothing but still wants a printer: takes
// every job and keeps nothing.
class NoPrinter : public Printer {
 public:
  Status send(std::string_view) override { return Status::success(); }
  Status finishJob() override { return Status::success(); }
};

// No town file: every open is refused.
class NoStorage : public Storage {
 public:
  Status openRecordFile(std::string_view, int, std::unique_ptr<RecordFile>& file) override;
};

// No tones, no memory figures, never the first start (no hints box).
class Silence : public Speaker, public System {
 public:
  void tone(int, double) override {}
  std::int32_t stackNeverUsed() override { return 0; }
  std::int64_t freeDataMemory() override { return 0; }
  bool isFirstStart() override { return false; }
  Status markStarted() override { return Status::success(); }
};

}  // namespace platform
