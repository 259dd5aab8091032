// What the year computation tells the user while it works, and how it learns
// that the user wants it stopped. The calculation screen shows it on the
// text screen; a computation that nobody watches uses QuietProgress.
#pragma once

#include <string_view>

class Progress {
 public:
  virtual ~Progress() = default;
  // A whole line (code page 850 text): the leap-year and summertime lines,
  // the announcement of the day loop.
  virtual void line(std::string_view text) = 0;
  // Text on the open line, which breaks at the edge of the screen: the
  // progress numbers of the day loop.
  virtual void write(std::string_view text) = 0;
  // Ends the open line.
  virtual void endLine() = 0;
  // Gives the user `seconds` to read the lines; a key pressed meanwhile ends
  // the pause and still counts for the next stopRequested().
  virtual void pause(int seconds) = 0;
  // Looks once at what the user typed: true when it is the request to stop
  // (ESC); any other key is taken and forgotten.
  virtual bool stopRequested() = 0;
};

// Reports nothing and never stops.
class QuietProgress : public Progress {
 public:
  void line(std::string_view) override {}
  void write(std::string_view) override {}
  void endLine() override {}
  void pause(int) override {}
  bool stopRequested() override { return false; }
};
