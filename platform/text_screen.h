// The plain text screen: 80 columns by 25 rows of code page 850 text, written
// line by line from the cursor, with the keyboard beside it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr int keyNone = -1;
inline constexpr int keyEscape = 27;
inline constexpr int screenColumns = 80;
inline constexpr int screenRows = 25;

class TextScreen {
 public:
  virtual ~TextScreen() = default;

  // 80 x 25 text mode. Does not clear the screen; the cursor stays.
  virtual void setTextMode() = 0;
  // Colours of the 16-colour text palette for what is printed from now on;
  // the border colour is the colour around the text area.
  virtual void setColours(int foreground, int background, int border) = 0;
  // Blank screen in the current colours, cursor to row 1, column 1.
  virtual void clear() = 0;
  // Writes bytes from the cursor on. Writing column 80 leaves the cursor
  // waiting past the edge: the next byte goes to column 1 of the next line,
  // and an endLine() there does not add an empty line. The bottom line
  // scrolls the screen up.
  virtual void print(std::string_view text) = 0;
  // Ends the line: cursor to column 1 of the next line.
  virtual void endLine() = 0;
  // Print position of the cursor, 1..80; 81 while it waits past the edge.
  virtual int column() const = 0;
  // Shows `prompt` followed by "? ", reads one line with editing, and moves
  // the cursor to the next line. Returns the typed bytes without the ENTER.
  virtual std::string inputLine(std::string_view prompt) = 0;
  // Like inputLine, for a prompt whose empty answer leads back: ESC, too,
  // ends the line, with the empty answer. Where no ESC can be typed, the
  // plain inputLine.
  virtual std::string inputLineOrEscape(std::string_view prompt) { return inputLine(prompt); }
  // The next waiting key (a byte value, 27 for ESC) without waiting, or keyNone.
  virtual int pollKey() = 0;
  // Waits whole seconds; a key press ends the wait early. The key stays
  // waiting for the next pollKey(), so an ESC pressed during the pause
  // before a computation still stops it.
  virtual void pause(int seconds) = 0;

  void printLine(std::string_view text) {
    print(text);
    endLine();
  }
  // Writes blanks until the print position is `target`; when the position is
  // already past it, ends the line first.
  void tabTo(int target) {
    if (column() > target) endLine();
    while (column() < target) print(" ");
  }
};

}  // namespace platform
