// The main window as a model, without a screen: its controls by name with
// their texts, option states, drop-down items and picture lines; the one
// option group; the focus, its order and its wrap; the drop-down's list;
// which control lies under a cell; and the OK and Cancel buttons of a box.
// The terminal draws from it and feeds it keys and clicks, the headless
// platform and the command line keep their windows in it, so each of these
// rules is written once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/model/box_layout.h"
#include "platform/model/line_editor.h"
#include "platform/window.h"

namespace platform {

// The window's inner area starts inside its frame: screen cell (1, 1).
inline constexpr int innerTop = 1, innerLeft = 1;

struct ModelControl {
  ControlSpec layout;
  // The text of a text box or of the drop-down's text line, with the caret.
  LineEditor editor;
  bool selected = false;             // option buttons
  std::vector<std::string> items;    // the drop-down's list
  std::vector<std::string> picture;  // the picture box's lines
  bool takesFocus() const;           // labels and the picture box do not
};

class WindowModel {
 public:
  void create(std::string_view caption, int colour, const std::vector<ControlSpec>& controls);
  const std::string& caption() const { return caption_; }
  int colour() const { return colour_; }
  // In the order they were created.
  std::vector<ModelControl>& controls() { return controls_; }
  const std::vector<ModelControl>& controls() const { return controls_; }

  // Null for a name the window does not have.
  ModelControl* find(std::string_view name);
  const ModelControl* find(std::string_view name) const;

  // Text boxes and the drop-down: the edited text; other controls: the caption.
  std::string text(std::string_view name) const;
  void setText(std::string_view name, std::string_view text);
  // Selecting an option button deselects the other ones: all of them form one group.
  bool selected(std::string_view name) const;
  void setSelected(std::string_view name, bool on);
  void addItem(std::string_view name, std::string_view item);
  void clearPicture(std::string_view name);
  void printPicture(std::string_view name, std::string_view line);

  // The focus: at creation the first control of the focus order. A control
  // that takes no focus (label, picture box) or an unknown name leaves it.
  const std::string& focus() const { return focus_; }
  ModelControl* focused() { return find(focus_); }
  bool setFocus(std::string_view name);
  // The controls that take the focus, by tab index (ties in creation order).
  std::vector<ModelControl*> focusOrder();
  // Tab (+1) and Shift-Tab (-1): the next control of the focus order, round.
  void moveFocus(int step);
  // An arrow on an option button: the focus and the selection go to the next
  // option button by row (+1 down, -1 up), round.
  void walkOptionGroup(int step);

  // The drop-down's list: chooses item `index`, which becomes the text line.
  void choose(ModelControl& dropDown, int index);
  // Chooses the item with this text; false when the list has no such item.
  bool choose(std::string_view name, std::string_view item);

  // The control under a screen cell (the window's frame counts), or null.
  ModelControl* controlAt(int row, int column);

 private:
  std::string caption_;
  int colour_ = 7;
  std::vector<ModelControl> controls_;
  std::string focus_;
};

// The open list of a drop-down on a screen of `screenLines` rows: below its
// text line, or above it where there is no room below; framed.
struct DropDownList {
  int top = 0, left = 0, height = 0, width = 0;  // screen cells, frame included
  int chosen = 0;                                // the item marked at opening
};
DropDownList openDropDown(const ModelControl& dropDown, int screenLines);
// The item under a screen cell, or -1 (the frame and outside).
int listItemAt(const DropDownList& list, int row, int column);

// The buttons of a message box or an input box: centred in its second row
// from the bottom.
inline constexpr std::string_view okCaption = "[  OK  ]";
inline constexpr std::string_view cancelCaption = "[ Cancel ]";
inline constexpr int buttonGap = 3;
int buttonsWidth(Buttons buttons);
struct BoxButtons {
  int row = 0;
  int okLeft = 0;
  int cancelLeft = 0;  // with Buttons::OkCancel
  Buttons buttons = Buttons::Ok;
};
BoxButtons boxButtons(const BoxLayout& box, Buttons buttons);
// The button under a screen cell, if any.
std::optional<Answer> buttonAt(const BoxButtons& b, int row, int column);

}  // namespace platform
