// The main window's controls on the terminal: their texts and states, the
// focus and its order, the drop-down list, mouse clicks, and the wait for a
// button to be pressed.
#include <curses.h>

#include <algorithm>
#include <string>

#include "platform/terminal/screen_layout.h"
#include "platform/terminal/terminal_ui.h"

namespace platform {

TerminalUi::Control* TerminalUi::find(std::string_view name) {
  for (Control& c : controls_)
    if (c.layout.name == name) return &c;
  return nullptr;
}

const TerminalUi::Control* TerminalUi::find(std::string_view name) const {
  for (const Control& c : controls_)
    if (c.layout.name == name) return &c;
  return nullptr;
}

std::vector<TerminalUi::Control*> TerminalUi::focusOrder() {
  std::vector<Control*> order;
  for (Control& c : controls_)
    if (c.layout.kind != ControlKind::Label && c.layout.kind != ControlKind::PictureBox)
      order.push_back(&c);
  std::stable_sort(order.begin(), order.end(),
                   [](Control* a, Control* b) { return a->layout.tabIndex < b->layout.tabIndex; });
  return order;
}

void TerminalUi::moveFocus(int step) {
  std::vector<Control*> order = focusOrder();
  if (order.empty()) return;
  int n = static_cast<int>(order.size()), at = 0;
  for (int i = 0; i < n; ++i)
    if (order[i]->layout.name == focus_) at = i;
  focus_ = order[((at + step) % n + n) % n]->layout.name;
}

void TerminalUi::create(std::string_view caption, int colour,
                        const std::vector<ControlSpec>& controls) {
  caption_ = std::string(caption);
  formColour_ = colour;
  controls_.clear();
  for (const ControlSpec& s : controls) {
    Control c;
    c.layout = s;
    c.editor.setText(s.text);
    controls_.push_back(std::move(c));
  }
  std::vector<Control*> order = focusOrder();
  focus_ = order.empty() ? std::string() : order.front()->layout.name;
}

std::string TerminalUi::text(std::string_view control) const {
  const Control* c = find(control);
  if (c == nullptr) return {};
  if (c->layout.kind == ControlKind::TextBox || c->layout.kind == ControlKind::DropDown)
    return c->editor.text();
  return c->layout.text;
}

void TerminalUi::setText(std::string_view control, std::string_view text) {
  Control* c = find(control);
  if (c == nullptr) return;
  c->layout.text = std::string(text);
  c->editor.setText(text);
  if (windowShown_) render();
}

bool TerminalUi::selected(std::string_view control) const {
  const Control* c = find(control);
  return c != nullptr && c->selected;
}

void TerminalUi::setSelected(std::string_view control, bool on) {
  Control* c = find(control);
  if (c == nullptr) return;
  if (on && c->layout.kind == ControlKind::OptionButton)
    for (Control& other : controls_)
      if (other.layout.kind == ControlKind::OptionButton) other.selected = false;
  c->selected = on;
  if (windowShown_) render();
}

void TerminalUi::addItem(std::string_view control, std::string_view item) {
  if (Control* c = find(control)) c->items.emplace_back(item);
}

void TerminalUi::clearPicture(std::string_view control) {
  if (Control* c = find(control)) c->picture.clear();
  if (windowShown_) render();
}

void TerminalUi::printPicture(std::string_view control, std::string_view line) {
  if (Control* c = find(control)) c->picture.emplace_back(line);
  if (windowShown_) render();
}

void TerminalUi::setFocus(std::string_view control) {
  Control* c = find(control);
  if (c != nullptr && c->layout.kind != ControlKind::Label &&
      c->layout.kind != ControlKind::PictureBox)
    focus_ = c->layout.name;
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

void TerminalUi::openList(Control& c) {
  if (c.items.empty()) return;
  int n = static_cast<int>(c.items.size());
  int chosen = 0;
  for (int i = 0; i < n; ++i)
    if (c.items[i] == c.editor.text()) chosen = i;
  auto geometry = [&](int& top, int& left, int& height) {
    height = n + 2;
    left = innerLeft + c.layout.column;
    top = innerTop + c.layout.row + 1;
    if (top + height > lines_) top = innerTop + c.layout.row - height;
    if (top < 0) top = 0;
  };
  overlay_ = [&] {
    int top, left, height;
    geometry(top, left, height);
    Style s = colour(c.layout.colour, 0);
    drawBox(top, left, height, c.layout.width, "", s);
    for (int i = 0; i < n; ++i)
      putText(top + 1 + i, left + 1, c.items[i],
              colour(c.layout.colour, 0, i == chosen, i == chosen), c.layout.width - 2);
  };
  for (;;) {
    render();
    Key k = nextKey(std::nullopt);
    if (k.kind == Key::End) break;
    if (k.kind == Key::Function) {
      if (k.code == KEY_UP && chosen > 0) --chosen;
      if (k.code == KEY_DOWN && chosen + 1 < n) ++chosen;
      if (k.code == KEY_HOME || k.code == KEY_PPAGE) chosen = 0;
      if (k.code == KEY_END || k.code == KEY_NPAGE) chosen = n - 1;
      if (k.code == KEY_ENTER) {
        c.editor.setText(c.items[chosen]);
        break;
      }
      continue;
    }
    if (k.kind == Key::Char) {
      if (k.ch == U'\r' || k.ch == U'\n' || k.ch == U' ') {
        c.editor.setText(c.items[chosen]);
        break;
      }
      if (k.ch == 27 || k.ch == U'\t') break;
      continue;
    }
    if (k.kind == Key::Mouse) {
      int top, left, height;
      geometry(top, left, height);
      if (k.row > top && k.row < top + height - 1 && k.col > left &&
          k.col < left + c.layout.width - 1)
        c.editor.setText(c.items[k.row - top - 1]);
      break;
    }
  }
  overlay_ = nullptr;
}

std::string TerminalUi::clickAt(int row, int col) {
  int r = row - innerTop, cl = col - innerLeft;
  for (Control& c : controls_) {
    const ControlSpec& s = c.layout;
    if (r < s.row || r >= s.row + s.height || cl < s.column || cl >= s.column + s.width) continue;
    switch (s.kind) {
      case ControlKind::Button:
        focus_ = s.name;
        return s.name;
      case ControlKind::TextBox: {
        focus_ = s.name;
        std::size_t from = c.editor.viewStart(s.width - 2);
        int at = cl - s.column - 1;
        c.editor.setCaret(at < 0 ? from : from + static_cast<std::size_t>(at));
        return {};
      }
      case ControlKind::OptionButton:
        focus_ = s.name;
        setSelected(s.name, true);
        return {};
      case ControlKind::DropDown:
        focus_ = s.name;
        openList(c);
        return {};
      default:
        return {};
    }
  }
  return {};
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
        render();
        return clicked;
      }
      continue;
    }
    if (k.kind == Key::Char && k.ch == U'\t') {
      moveFocus(1);
      continue;
    }
    if (k.kind == Key::Function && k.code == KEY_BTAB) {
      moveFocus(-1);
      continue;
    }
    Control* c = find(focus_);
    if (c == nullptr) continue;
    bool press = (k.kind == Key::Char && (k.ch == U' ' || k.ch == U'\r' || k.ch == U'\n')) ||
                 (k.kind == Key::Function && k.code == KEY_ENTER);
    switch (c->layout.kind) {
      case ControlKind::Button:
        if (press) return c->layout.name;
        if (k.kind == Key::Function && (k.code == KEY_RIGHT || k.code == KEY_DOWN)) moveFocus(1);
        if (k.kind == Key::Function && (k.code == KEY_LEFT || k.code == KEY_UP)) moveFocus(-1);
        break;
      case ControlKind::TextBox:
        if (!editKey(c->editor, k) && press) moveFocus(1);
        break;
      case ControlKind::OptionButton: {
        if (press) setSelected(c->layout.name, true);
        if (k.kind == Key::Function && (k.code == KEY_UP || k.code == KEY_DOWN)) {
          // Arrows walk the group and select, as option buttons do.
          std::vector<Control*> group;
          for (Control* o : focusOrder())
            if (o->layout.kind == ControlKind::OptionButton) group.push_back(o);
          std::stable_sort(group.begin(), group.end(),
                           [](Control* a, Control* b) { return a->layout.row < b->layout.row; });
          int n = static_cast<int>(group.size()), at = 0;
          for (int i = 0; i < n; ++i)
            if (group[i] == c) at = i;
          at = (at + (k.code == KEY_DOWN ? 1 : n - 1)) % n;
          focus_ = group[at]->layout.name;
          setSelected(focus_, true);
        }
        break;
      }
      case ControlKind::DropDown: {
        bool open = press ||
                    (k.kind == Key::Function &&
                     (k.code == KEY_F(4) || k.code == KEY_DOWN ||
                      std::string_view(keyname(k.code) ? keyname(k.code) : "").starts_with("kDN")));
        if (open) openList(*c);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace platform
