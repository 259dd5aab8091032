// The kept copy of the 80 x 25 text screen: every cell's byte and colours,
// the cursor, and the rules for writing (the wait past column 80, scrolling
// at the bottom line). The terminal draws from it, so a box over the text
// screen or a resize can bring the screen back exactly.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/text_screen.h"

namespace platform {

struct TextCell {
  unsigned char byte = ' ';
  int foreground = 7;
  int background = 0;
  bool operator==(const TextCell&) const = default;
};

class TextGrid {
 public:
  TextGrid();

  // The lowest usable row: 25, or 24 on a terminal of 24 lines. Lowering it
  // under the cursor scrolls the screen up so the cursor stays visible.
  void setBottomRow(int row);
  int bottomRow() const { return bottomRow_; }

  void setColours(int foreground, int background);
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  void clear();
  void print(std::string_view text);
  void endLine();
  // Takes a pending wait past column 80 to column 1 of the next line (scrolling
  // when needed), so that input starts where the next byte would go.
  void settleCursor();

  int cursorRow() const { return row_; }        // 1-based
  int cursorColumn() const { return column_; }  // 1..80; 81 while waiting past the edge
  const TextCell& cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  // Row `row` (1-based) as 80 bytes.
  std::string rowText(int row) const;

 private:
  void scrollUp();
  std::array<std::array<TextCell, screenColumns>, screenRows> cells_{};
  int row_ = 1, column_ = 1;
  int bottomRow_ = screenRows;
  int foreground_ = 7, background_ = 0;
};

}  // namespace platform
