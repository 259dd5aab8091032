// The main window, the message and input boxes, the text screen and the
// speaker on a real terminal (ncurses, wide-character build). One object per
// program run: it takes the terminal over when built and gives it back, in
// the state it found it, when it goes, or when a signal or a crash ends the
// program. Its parts, one job each: session.cpp (taking the terminal over and
// giving it back, signals), keys.cpp (reading keys and the mouse through
// the key decoder),
// drawing.cpp, window_controls.cpp (the main window's controls),
// dialogs.cpp (the boxes) and text_screen.cpp.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/model/key_decoder.h"
#include "platform/model/line_editor.h"
#include "platform/model/text_grid.h"
#include "platform/model/window_model.h"
#include "platform/system.h"
#include "platform/text_screen.h"
#include "platform/window.h"

namespace platform {

// Shown instead of everything else while the terminal is too small.
inline constexpr std::string_view terminalTooSmall =
    "Please make the terminal at least 80 columns wide and 24 lines high. "
    "Ctrl-C ends the program.";

class TerminalUi : public Window, public Dialogs, public TextScreen, public Speaker {
 public:
  TerminalUi();
  ~TerminalUi() override;
  TerminalUi(const TerminalUi&) = delete;
  TerminalUi& operator=(const TerminalUi&) = delete;

  // False when the terminal could not be taken over (no terminal, unknown
  // TERM, a terminal that cannot place the cursor); `startFault()` says
  // why. Nothing else may be called then.
  bool started() const { return started_; }
  const std::string& startFault() const { return startFault_; }
  // True once the program has been asked to end (Ctrl-C, a termination
  // signal, the terminal gone). From then on every wait returns at once.
  bool endRequested() const;
  // The exit status that tells the caller how the program was ended.
  int endStatus() const;
  // For a wait outside the window (a printer that takes no more bytes):
  // reads what was typed so far without waiting, takes Ctrl-C (and a lost
  // terminal) as the request to end and keeps every other key for the next
  // read. True once the program has been asked to end.
  bool checkForEnd();

  // Window
  void create(std::string_view caption, int colour,
              const std::vector<ControlSpec>& controls) override;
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
  std::string inputLineOrEscape(std::string_view prompt) override;
  int pollKey() override;
  void pause(int seconds) override;

  // Speaker: a terminal has no tone generator. The first tone after the
  // user last acted rings the bell once; the rest of that group stays quiet.
  void tone(int frequency, double ticks) override;

 private:
  struct Key {
    enum Kind { None, Char, Function, Mouse, End } kind = None;
    char32_t ch = 0;       // Char
    int code = 0;          // Function: the curses key code
    int row = 0, col = 0;  // Mouse: screen cell of a button-1 press
  };
  struct Style {
    unsigned attr = 0;
    short pair = 0;
  };
  using Clock = std::chrono::steady_clock;

  Key nextKey(std::optional<Clock::time_point> deadline);
  // One read of the terminal with the keys that are the terminal's own
  // business taken here; nothing when it took one (read again).
  std::optional<Key> readOwnKey(int waitMilliseconds);
  Key readKey(int waitMilliseconds);
  Key keyOf(const KeyEvent& event);
  // Whether keys were decoded that are still to be read.
  bool inputAhead() const;
  void noteSize();
  void render();
  void drawWindow();
  void drawControl(ModelControl& c, bool focused);
  void drawTextScreen();
  void drawTooSmall();
  void put(int row, int col, char32_t ch, Style style);
  void putText(int row, int col, std::string_view cp850, Style style, int width);
  void fill(int row, int col, int width, Style style);
  void drawFrame(int top, int left, int height, int width, Style style);
  void drawBox(int top, int left, int height, int width, std::string_view title, Style style);
  void drawButtons(const BoxButtons& buttons, int focused);
  Style colour(int foreground, int background, bool reverse = false, bool bold = false);
  static bool isEnterKey(const Key& key);
  bool editKey(LineEditor& editor, const Key& key);  // true when the key was an editing key
  std::string readLine(std::string_view prompt, bool escapeEnds);

  void openList(ModelControl& c);
  std::string clickAt(int row, int col);  // name of a clicked button, or ""

  bool started_ = false;
  std::string startFault_;
  bool useColour_ = false;
  bool asciiOnly_ = false;
  bool tooSmall_ = false;
  int lines_ = 25;  // usable rows: 25, or 24 on a 24-line terminal

  WindowModel window_;
  bool windowShown_ = false;

  TextGrid grid_;
  std::function<void()> overlay_;        // what lies over the screen shown (box, open list, input)
  int cursorRow_ = -1, cursorCol_ = -1;  // where the caret is drawn; -1 hides it
  bool toneRung_ = false;
  int waitsAfterEnd_ = 0;
  std::map<int, short> pairs_;
  KeyDecoder decoder_;                 // the bytes of the terminal as keys
  std::optional<Key> keyAfterEscape_;  // the key of an Alt key, read after its Escape
  std::deque<Key> keysAhead_;          // a key that ended a pause, for the next read
};

}  // namespace platform
