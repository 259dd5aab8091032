// A text screen that shows nothing: for printing without the window. It
// keeps the print position, so that tab stops still work, answers every line
// input with the empty line and never reports a key.
#pragma once

#include "platform/text_screen.h"

class QuietScreen : public platform::TextScreen {
 public:
  void setTextMode() override {}
  void setColours(int, int, int) override {}
  void clear() override { column_ = 1; }
  void print(std::string_view text) override {
    // Past column 80 the next byte goes to column 1 of the next line.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (column_ > platform::screenColumns) column_ = 1;
      ++column_;
    }
  }
  void endLine() override { column_ = 1; }
  int column() const override { return column_; }
  std::string inputLine(std::string_view) override { return ""; }
  int pollKey() override { return platform::keyNone; }
  void pause(int) override {}

 private:
  int column_ = 1;
};
