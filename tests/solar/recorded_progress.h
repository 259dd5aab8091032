// A progress that keeps what the year computation reports, line by line, and
// answers its look at the keyboard from a script of keys, as the text screen
// would: the lines written, the open line, the pauses, and the keys.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "solar/progress.h"

namespace progresstest {

inline constexpr int keyNone = -1;
inline constexpr int keyEscape = 27;

struct RecordedProgress : Progress {
  std::vector<std::string> transcript;  // the ended lines
  std::string currentLine;              // the open line
  std::vector<int> pauses;
  std::deque<int> keys;       // one is taken at each look; none left: keyNone
  std::deque<int> pauseKeys;  // one is typed during each pause and stays waiting

  void line(std::string_view text) override {
    write(text);
    endLine();
  }
  void write(std::string_view text) override { currentLine.append(text); }
  void endLine() override {
    transcript.push_back(currentLine);
    currentLine.clear();
  }
  void pause(int seconds) override {
    pauses.push_back(seconds);
    if (pauseKeys.empty()) return;
    keys.push_front(pauseKeys.front());
    pauseKeys.pop_front();
  }
  bool stopRequested() override {
    if (keys.empty()) return false;
    const int key = keys.front();
    keys.pop_front();
    return key == keyEscape;
  }
};

}  // namespace progresstest
