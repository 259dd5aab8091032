// Writing into the kept text screen.
#include "platform/model/text_grid.h"

namespace platform {

TextGrid::TextGrid() { clear(); }

void TextGrid::setBottomRow(int row) {
  int bottom = row < 1 ? 1 : row > screenRows ? screenRows : row;
  // Scrolls over the rows used so far, so the line under the cursor moves up.
  while (row_ > bottom) {
    scrollUp();
    --row_;
  }
  bottomRow_ = bottom;
}

void TextGrid::setColours(int foreground, int background) {
  foreground_ = foreground;
  background_ = background;
}

void TextGrid::clear() {
  for (auto& line : cells_) line.fill(TextCell{' ', foreground_, background_});
  row_ = 1;
  column_ = 1;
}

void TextGrid::scrollUp() {
  for (int r = 0; r + 1 < bottomRow_; ++r) cells_[r] = cells_[r + 1];
  cells_[bottomRow_ - 1].fill(TextCell{' ', foreground_, background_});
}

void TextGrid::endLine() {
  if (row_ == bottomRow_)
    scrollUp();
  else
    ++row_;
  column_ = 1;
}

void TextGrid::settleCursor() {
  if (column_ > screenColumns) endLine();
}

void TextGrid::print(std::string_view text) {
  for (char ch : text) {
    settleCursor();
    cells_[row_ - 1][column_ - 1] =
        TextCell{static_cast<unsigned char>(ch), foreground_, background_};
    ++column_;
  }
}

std::string TextGrid::rowText(int row) const {
  std::string s;
  for (const TextCell& c : cells_[row - 1]) s.push_back(static_cast<char>(c.byte));
  return s;
}

}  // namespace platform
