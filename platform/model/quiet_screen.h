// A text screen that shows nothing, for work done without a terminal (the
// command line prints a year table through it). It keeps the print
// position by the screen's own rules, so that tab stops still work, answers
// every line input with the empty line and never reports a key.
#pragma once

#include <string>
#include <string_view>

#include "platform/model/text_grid.h"
#include "platform/text_screen.h"

namespace platform {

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

}  // namespace platform
