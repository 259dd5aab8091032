// Editing one line.
#include "platform/model/line_editor.h"

namespace platform {

LineEditor::LineEditor(std::string_view text, std::size_t maxLength) : maxLength_(maxLength) {
  setText(text);
}

void LineEditor::setText(std::string_view text) {
  setWholeText(text.substr(0, maxLength_ > text.size() ? text.size() : maxLength_));
}

void LineEditor::setWholeText(std::string_view text) {
  text_ = std::string(text);
  caret_ = text_.size();
  view_ = 0;
}

void LineEditor::setCaret(std::size_t position) {
  caret_ = position > text_.size() ? text_.size() : position;
}

bool LineEditor::insert(unsigned char byte) {
  if (text_.size() >= maxLength_) return false;
  text_.insert(text_.begin() + static_cast<std::ptrdiff_t>(caret_), static_cast<char>(byte));
  ++caret_;
  return true;
}

void LineEditor::left() {
  if (caret_ > 0) --caret_;
}

void LineEditor::right() {
  if (caret_ < text_.size()) ++caret_;
}

void LineEditor::home() { caret_ = 0; }

void LineEditor::end() { caret_ = text_.size(); }

void LineEditor::backspace() {
  if (caret_ == 0) return;
  --caret_;
  text_.erase(caret_, 1);
}

void LineEditor::erase() {
  if (caret_ < text_.size()) text_.erase(caret_, 1);
}

std::size_t LineEditor::viewStart(int width) {
  std::size_t w = width < 1 ? 1 : static_cast<std::size_t>(width);
  if (caret_ < view_) view_ = caret_;
  if (caret_ >= view_ + w) view_ = caret_ - w + 1;
  // Never leave blank room at the right while text is hidden at the left.
  if (view_ > 0 && text_.size() < view_ + w) {
    std::size_t need = text_.size() + 1 > w ? text_.size() + 1 - w : 0;
    if (need < view_) view_ = need > caret_ ? caret_ : need;
  }
  return view_;
}

}  // namespace platform
