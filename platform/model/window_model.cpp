// The window model's rules: the option group, the focus order, the
// drop-down's list, hit testing and the buttons of a box.
#include "platform/model/window_model.h"

#include <algorithm>

namespace platform {

bool ModelControl::takesFocus() const {
  return layout.kind != ControlKind::Label && layout.kind != ControlKind::PictureBox;
}

void WindowModel::create(std::string_view caption, int colour,
                         const std::vector<ControlSpec>& controls) {
  caption_ = std::string(caption);
  colour_ = colour;
  controls_.clear();
  for (const ControlSpec& s : controls) {
    ModelControl c;
    c.layout = s;
    c.editor.setWholeText(s.text);
    controls_.push_back(std::move(c));
  }
  std::vector<ModelControl*> order = focusOrder();
  focus_ = order.empty() ? std::string() : order.front()->layout.name;
}

ModelControl* WindowModel::find(std::string_view name) {
  for (ModelControl& c : controls_)
    if (c.layout.name == name) return &c;
  return nullptr;
}

const ModelControl* WindowModel::find(std::string_view name) const {
  for (const ModelControl& c : controls_)
    if (c.layout.name == name) return &c;
  return nullptr;
}

std::string WindowModel::text(std::string_view name) const {
  const ModelControl* c = find(name);
  if (c == nullptr) return {};
  if (c->layout.kind == ControlKind::TextBox || c->layout.kind == ControlKind::DropDown)
    return c->editor.text();
  return c->layout.text;
}

void WindowModel::setText(std::string_view name, std::string_view text) {
  ModelControl* c = find(name);
  if (c == nullptr) return;
  c->layout.text = std::string(text);
  c->editor.setWholeText(text);
}

bool WindowModel::selected(std::string_view name) const {
  const ModelControl* c = find(name);
  return c != nullptr && c->selected;
}

void WindowModel::setSelected(std::string_view name, bool on) {
  ModelControl* c = find(name);
  if (c == nullptr) return;
  if (on && c->layout.kind == ControlKind::OptionButton)
    for (ModelControl& other : controls_)
      if (other.layout.kind == ControlKind::OptionButton) other.selected = false;
  c->selected = on;
}

void WindowModel::addItem(std::string_view name, std::string_view item) {
  if (ModelControl* c = find(name)) c->items.emplace_back(item);
}

void WindowModel::clearPicture(std::string_view name) {
  if (ModelControl* c = find(name)) c->picture.clear();
}

void WindowModel::printPicture(std::string_view name, std::string_view line) {
  if (ModelControl* c = find(name)) c->picture.emplace_back(line);
}

bool WindowModel::setFocus(std::string_view name) {
  ModelControl* c = find(name);
  if (c == nullptr || !c->takesFocus()) return false;
  focus_ = c->layout.name;
  return true;
}

std::vector<ModelControl*> WindowModel::focusOrder() {
  std::vector<ModelControl*> order;
  for (ModelControl& c : controls_)
    if (c.takesFocus()) order.push_back(&c);
  std::stable_sort(order.begin(), order.end(), [](ModelControl* a, ModelControl* b) {
    return a->layout.tabIndex < b->layout.tabIndex;
  });
  return order;
}

void WindowModel::moveFocus(int step) {
  std::vector<ModelControl*> order = focusOrder();
  if (order.empty()) return;
  int n = static_cast<int>(order.size()), at = 0;
  for (int i = 0; i < n; ++i)
    if (order[i]->layout.name == focus_) at = i;
  focus_ = order[((at + step) % n + n) % n]->layout.name;
}

void WindowModel::walkOptionGroup(int step) {
  std::vector<ModelControl*> group;
  for (ModelControl* o : focusOrder())
    if (o->layout.kind == ControlKind::OptionButton) group.push_back(o);
  if (group.empty()) return;
  std::stable_sort(group.begin(), group.end(),
                   [](ModelControl* a, ModelControl* b) { return a->layout.row < b->layout.row; });
  int n = static_cast<int>(group.size()), at = 0;
  for (int i = 0; i < n; ++i)
    if (group[i]->layout.name == focus_) at = i;
  at = ((at + step) % n + n) % n;
  focus_ = group[at]->layout.name;
  setSelected(focus_, true);
}

void WindowModel::choose(ModelControl& dropDown, int index) {
  if (index < 0 || index >= static_cast<int>(dropDown.items.size())) return;
  dropDown.editor.setText(dropDown.items[index]);
}

bool WindowModel::choose(std::string_view name, std::string_view item) {
  ModelControl* c = find(name);
  if (c == nullptr) return false;
  auto it = std::find(c->items.begin(), c->items.end(), item);
  if (it == c->items.end()) return false;
  choose(*c, static_cast<int>(it - c->items.begin()));
  return true;
}

ModelControl* WindowModel::controlAt(int row, int column) {
  const int r = row - innerTop, cl = column - innerLeft;
  for (ModelControl& c : controls_) {
    const ControlSpec& s = c.layout;
    if (r >= s.row && r < s.row + s.height && cl >= s.column && cl < s.column + s.width) return &c;
  }
  return nullptr;
}

DropDownList openDropDown(const ModelControl& c, int screenLines) {
  DropDownList list;
  const int n = static_cast<int>(c.items.size());
  for (int i = 0; i < n; ++i)
    if (c.items[i] == c.editor.text()) list.chosen = i;
  list.height = n + 2;
  list.width = c.layout.width;
  list.left = innerLeft + c.layout.column;
  list.top = innerTop + c.layout.row + 1;
  if (list.top + list.height > screenLines) list.top = innerTop + c.layout.row - list.height;
  if (list.top < 0) list.top = 0;
  return list;
}

int listItemAt(const DropDownList& list, int row, int column) {
  if (row > list.top && row < list.top + list.height - 1 && column > list.left &&
      column < list.left + list.width - 1)
    return row - list.top - 1;
  return -1;
}

int buttonsWidth(Buttons b) {
  return b == Buttons::Ok ? static_cast<int>(okCaption.size())
                          : static_cast<int>(okCaption.size() + buttonGap + cancelCaption.size());
}

BoxButtons boxButtons(const BoxLayout& box, Buttons buttons) {
  BoxButtons b;
  b.buttons = buttons;
  b.row = box.top + box.height - 2;
  b.okLeft = box.left + (box.width - buttonsWidth(buttons)) / 2;
  b.cancelLeft = b.okLeft + static_cast<int>(okCaption.size()) + buttonGap;
  return b;
}

std::optional<Answer> buttonAt(const BoxButtons& b, int row, int column) {
  if (row != b.row) return std::nullopt;
  if (column >= b.okLeft && column < b.okLeft + static_cast<int>(okCaption.size()))
    return Answer::Ok;
  if (b.buttons == Buttons::OkCancel && column >= b.cancelLeft &&
      column < b.cancelLeft + static_cast<int>(cancelCaption.size()))
    return Answer::Cancel;
  return std::nullopt;
}

}  // namespace platform
