// The kept text screen on the terminal (the calculation screen, the town
// list, the help) with its input line, the pause, and the bell for tones.
#include <curses.h>

#include <chrono>
#include <string>

#include "platform/model/line_editor.h"
#include "platform/terminal/terminal_ui.h"

namespace platform {

void TerminalUi::setTextMode() {
  if (!windowShown_) render();
}

// The border is not drawn: a terminal has no area around its text.
void TerminalUi::setColours(int foreground, int background, int) {
  grid_.setColours(foreground & 15, background & 15);
}

void TerminalUi::clear() {
  grid_.clear();
  if (!windowShown_) render();
}

void TerminalUi::print(std::string_view text) {
  grid_.print(text);
  if (!windowShown_) render();
}

void TerminalUi::endLine() {
  grid_.endLine();
  if (!windowShown_) render();
}

int TerminalUi::column() const { return grid_.cursorColumn(); }

std::string TerminalUi::inputLine(std::string_view prompt) { return readLine(prompt, false); }

std::string TerminalUi::inputLineOrEscape(std::string_view prompt) {
  return readLine(prompt, true);
}

std::string TerminalUi::readLine(std::string_view prompt, bool escapeEnds) {
  grid_.print(prompt);
  grid_.print("? ");
  grid_.settleCursor();
  LineEditor editor;
  overlay_ = [&] {
    if (windowShown_) return;
    int row = grid_.cursorRow() - 1, col = grid_.cursorColumn() - 1;
    int width = screenColumns - col;
    std::size_t from = editor.viewStart(width);
    std::string_view t = editor.text();
    t = from < t.size() ? t.substr(from) : std::string_view{};
    putText(row, col, t, colour(grid_.foreground(), grid_.background()), width);
    cursorRow_ = row;
    cursorCol_ = col + static_cast<int>(editor.caret() - from);
  };
  for (;;) {
    if (!started_) break;
    render();
    Key k = nextKey(std::nullopt);
    if (k.kind == Key::End) {
      editor.setText("");
      break;
    }
    if (isEnterKey(k)) break;
    if (escapeEnds && k.kind == Key::Char && k.ch == keyEscape) {
      editor.setText("");
      break;
    }
    editKey(editor, k);
  }
  overlay_ = nullptr;
  grid_.print(editor.text());
  grid_.endLine();
  render();
  return editor.text();
}

void TerminalUi::pause(int seconds) {
  if (!started_ || seconds <= 0) return;
  Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    Key k = nextKey(deadline);
    // A typed key ends the pause and stays waiting for the next pollKey().
    if (k.kind == Key::Char) keysAhead_.push_back(k);
    if (k.kind == Key::None || k.kind == Key::End || k.kind == Key::Char || k.kind == Key::Function)
      return;
  }
}

// ---------------- Speaker ----------------

void TerminalUi::tone(int, double) {
  if (!started_ || toneRung_) return;
  toneRung_ = true;
  beep();
}

}  // namespace platform
