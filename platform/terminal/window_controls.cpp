// The main window's controls on the terminal: the window model's texts,
// states and focus shown and redrawn, the keys and clicks given to it, the
// drop-down's open list, and the wait for a button to be pressed.
#include <curses.h>

#include <string>

#include "platform/model/window_model.h"
#include "platform/terminal/session_state.h"
#include "platform/terminal/terminal_ui.h"

namespace platform {

// Only fills the model and draws nothing; the controls come on screen with show() or
// waitForClick(), both of which set windowShown_ before rendering.
void TerminalUi::create(std::string_view caption, int colour,
                        const std::vector<ControlSpec>& controls) {
  window_.create(caption, colour, controls);
}

std::string TerminalUi::text(std::string_view control) const { return window_.text(control); }

// The model takes the change even while the window is hidden; the redraw is then left out, and the
// next show() draws the current state.
void TerminalUi::setText(std::string_view control, std::string_view text) {
  window_.setText(control, text);
  if (windowShown_) render();
}

bool TerminalUi::selected(std::string_view control) const { return window_.selected(control); }

void TerminalUi::setSelected(std::string_view control, bool on) {
  window_.setSelected(control, on);
  if (windowShown_) render();
}

void TerminalUi::addItem(std::string_view control, std::string_view item) {
  window_.addItem(control, item);
}

void TerminalUi::clearPicture(std::string_view control) {
  window_.clearPicture(control);
  if (windowShown_) render();
}

void TerminalUi::printPicture(std::string_view control, std::string_view line) {
  window_.printPicture(control, line);
  if (windowShown_) render();
}

void TerminalUi::setFocus(std::string_view control) {
  window_.setFocus(control);
  if (windowShown_) render();
}

void TerminalUi::hide() {
  windowShown_ = false;
  render();
}

void TerminalUi::show() {
  windowShown_ = true;
  render();
}

// Runs its own key loop on top of the window until an item is chosen or the list is closed. It
// holds `c` by reference throughout, so the control must stay in place in the model until it
// returns.
void TerminalUi::openList(ModelControl& c) {
  // With at least one item, both 0 and n - 1 are valid choices further down.
  if (c.items.empty()) return;
  const int n = static_cast<int>(c.items.size());
  int chosen = openDropDown(c, lines_).chosen;
  overlay_ = [&] {
    // The list's place is worked out afresh from lines_ at each draw, and again for a click, so
    // that drawing and hit test agree.
    const DropDownList list = openDropDown(c, lines_);
    Style s = colour(c.layout.colour, 0);
    drawBox(list.top, list.left, list.height, list.width, "", s);
    for (int i = 0; i < n; ++i)
      putText(list.top + 1 + i, list.left + 1, c.items[i],
              colour(c.layout.colour, 0, i == chosen, i == chosen), list.width - 2);
  };
  for (;;) {
    render();
    Key k = nextKey(std::nullopt);
    if (k.kind == Key::End) break;
    if (k.kind == Key::Function) {
      // The mark stops at both ends instead of wrapping: with three items it stays within 0..2.
      if (k.code == KEY_UP && chosen > 0) --chosen;
      if (k.code == KEY_DOWN && chosen + 1 < n) ++chosen;
      if (k.code == KEY_HOME || k.code == KEY_PPAGE) chosen = 0;
      if (k.code == KEY_END || k.code == KEY_NPAGE) chosen = n - 1;
      if (k.code == KEY_ENTER) {
        window_.choose(c, chosen);
        break;
      }
      continue;
    }
    if (k.kind == Key::Char) {
      if (k.ch == U'\r' || k.ch == U'\n' || k.ch == U' ') {
        window_.choose(c, chosen);
        break;
      }
      // Escape and Tab close the list without calling choose(). The Tab is used up here and does
      // not move the focus.
      if (k.ch == 27 || k.ch == U'\t') break;
      continue;
    }
    if (k.kind == Key::Mouse) {
      // A click on an item chooses it; anywhere else closes the list.
      window_.choose(c, listItemAt(openDropDown(c, lines_), k.row, k.col));
      break;
    }
  }
  // The overlay refers to `chosen` and `n`, which end with this call, so it must be gone before
  // any later render().
  overlay_ = nullptr;
}

// Only a button gives back its name; every other click is dealt with here and returns "", on which
// waitForClick() keeps waiting.
std::string TerminalUi::clickAt(int row, int col) {
  ModelControl* c = window_.controlAt(row, col);
  if (c == nullptr) return {};
  const ControlSpec& s = c->layout;
  switch (s.kind) {
    case ControlKind::Button:
      window_.setFocus(s.name);
      return s.name;
    case ControlKind::TextBox: {
      window_.setFocus(s.name);
      // `from` is the first character in view when the text is scrolled. For a box whose frame
      // starts at screen column 10, a click at column 14 gives at = 3; with from = 5 the caret
      // goes to 8. A click on the left frame gives -1 and puts the caret at `from`.
      std::size_t from = c->editor.viewStart(s.width - 2);
      int at = col - innerLeft - s.column - 1;
      c->editor.setCaret(at < 0 ? from : from + static_cast<std::size_t>(at));
      return {};
    }
    case ControlKind::OptionButton:
      window_.setFocus(s.name);
      window_.setSelected(s.name, true);
      return {};
    case ControlKind::DropDown:
      window_.setFocus(s.name);
      openList(*c);
      return {};
    default:
      return {};
  }
}

std::string TerminalUi::waitForClick() {
  if (!started_) return {};
  windowShown_ = true;
  for (;;) {
    render();
    Key k = nextKey(std::nullopt);
    if (k.kind == Key::End) return {};
    if (k.kind == Key::Mouse) {
      std::string clicked = clickAt(k.row, k.col);
      if (!clicked.empty()) {
        // Draws the focus that clickAt() has just moved to the button before the caller goes on.
        render();
        return clicked;
      }
      continue;
    }
    // Tab and back-tab are taken before the focused control sees the key, so they leave a text box
    // too.
    if (k.kind == Key::Char && k.ch == U'\t') {
      window_.moveFocus(1);
      continue;
    }
    if (k.kind == Key::Function && k.code == KEY_BTAB) {
      window_.moveFocus(-1);
      continue;
    }
    ModelControl* c = window_.focused();
    if (c == nullptr) continue;
    bool press = (k.kind == Key::Char && (k.ch == U' ' || k.ch == U'\r' || k.ch == U'\n')) ||
                 (k.kind == Key::Function && k.code == KEY_ENTER);
    switch (c->layout.kind) {
      case ControlKind::Button:
        if (press) return c->layout.name;
        if (k.kind == Key::Function && (k.code == KEY_RIGHT || k.code == KEY_DOWN))
          window_.moveFocus(1);
        if (k.kind == Key::Function && (k.code == KEY_LEFT || k.code == KEY_UP))
          window_.moveFocus(-1);
        break;
      case ControlKind::TextBox:
        // The editor gets the key first; a space it takes is text, not a press. Enter moves on to
        // the next control only when the editor leaves it.
        if (!editKey(c->editor, k) && press) window_.moveFocus(1);
        break;
      case ControlKind::OptionButton: {
        if (press) window_.setSelected(c->layout.name, true);
        // Arrows walk the group and select, as option buttons do.
        if (k.kind == Key::Function && (k.code == KEY_UP || k.code == KEY_DOWN))
          window_.walkOptionGroup(k.code == KEY_DOWN ? 1 : -1);
        break;
      }
      case ControlKind::DropDown: {
        bool open =
            press || (k.kind == Key::Function &&
                      (k.code == KEY_F(4) || k.code == KEY_DOWN || k.code == keyModifiedDown));
        if (open) openList(*c);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace platform
