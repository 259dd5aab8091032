// One line of text being edited (a text box, the answer of an input box, a
// line typed on the text screen): the bytes, the caret, and which part of a
// narrow field is in view.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class LineEditor {
 public:
  explicit LineEditor(std::string_view text = {}, std::size_t maxLength = 255);

  const std::string& text() const { return text_; }
  // Caret to the end; cut to the limit.
  void setText(std::string_view text);
  // Caret to the end; a text the program puts into a box (one filled from
  // the command line) is kept whole, however long: the limit is for typing.
  void setWholeText(std::string_view text);
  std::size_t caret() const { return caret_; }
  void setCaret(std::size_t position);

  // Inserts a code page 850 byte at the caret; false when the line holds
  // `maxLength` bytes or more.
  bool insert(unsigned char byte);
  void left();
  void right();
  void home();
  void end();
  void backspace();
  void erase();  // the Delete key

  // First byte shown in a field `width` cells wide: keeps the caret in view
  // (the caret may stand in the cell after the last byte).
  std::size_t viewStart(int width);

 private:
  std::string text_;
  std::size_t caret_ = 0;
  std::size_t maxLength_;
  std::size_t view_ = 0;
};

}  // namespace platform
