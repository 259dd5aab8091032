// The year computation's progress on the text screen: its lines and numbers
// are printed there, and ESC typed on the keyboard stops it.
#pragma once

#include "platform/text_screen.h"
#include "solar/progress.h"

class ScreenProgress : public Progress {
 public:
  explicit ScreenProgress(platform::TextScreen& screen) : screen_(screen) {}
  void line(std::string_view text) override { screen_.printLine(text); }
  void write(std::string_view text) override { screen_.print(text); }
  void endLine() override { screen_.endLine(); }
  void pause(int seconds) override { screen_.pause(seconds); }
  bool stopRequested() override { return screen_.pollKey() == platform::keyEscape; }

 private:
  platform::TextScreen& screen_;
};
