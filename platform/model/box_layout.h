// Where a message box or an input box stands and how its text is broken
// into lines: pure arithmetic over the screen size, so it can be checked
// without a terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text_screen.h"

namespace platform {

// Frame and one blank on each side of the text.
inline constexpr int boxMargin = 2;
// A message box is as wide as its longest line, up to the screen: a line of
// up to 78 columns stands whole inside the frame, the blanks beside the text
// given up as far as it needs them; longer lines are broken at 76.
inline constexpr int maxMessageTextWidth = screenColumns - 2;
// An input box stays two columns off each side of the screen.
inline constexpr int maxInputTextWidth = screenColumns - 4 - 2 * boxMargin;

struct BoxLayout {
  int top = 0, left = 0;           // screen cell of the top left corner, from 0
  int height = 0, width = 0;       // frame included
  int textWidth = 0;               // columns for the text inside
  int textLeft = boxMargin;        // columns from the box's left edge to its text
  std::vector<std::string> lines;  // the text broken to textWidth
  int visibleLines = 0;            // rows of text shown at once (less than lines: it scrolls)
};

// The lines of a message: CR LF starts a new line (a lone CR or LF as well).
std::vector<std::string> splitMessage(std::string_view message);
// Breaks one line to `width` columns, at the last blank where there is one;
// the blank at a break is dropped, leading blanks of the line are kept.
std::vector<std::string> wrapLine(std::string_view line, int width);

// A message box: text rows, an empty row and the button row inside the frame;
// the title stands in the top frame line. Centred in 80 columns by
// `screenHeight` rows; only a line longer than 78 columns is broken, and a
// text too tall for the screen scrolls.
BoxLayout layoutMessageBox(std::string_view message, std::string_view title, int buttonsWidth,
                           int screenHeight);
// An input box: prompt rows, an empty row, the answer field, an empty row
// and the button row. `minimumWidth` keeps room for typing.
BoxLayout layoutInputBox(std::string_view prompt, std::string_view title, int buttonsWidth,
                         int screenHeight, int minimumWidth = 40);

// Rows of an input box besides its prompt rows.
inline constexpr int inputBoxExtraRows = 6;
// Rows of a message box besides its text rows.
inline constexpr int messageBoxExtraRows = 4;

}  // namespace platform
