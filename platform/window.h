// The forms toolkit: one main window on the 80 x 25 screen with buttons,
// framed text boxes, one group of option buttons, a drop-down list, labels
// and a picture box, placed at cells of the window's inner area.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ControlKind { Button, TextBox, OptionButton, DropDown, Label, PictureBox };

struct ControlSpec {
  std::string name;
  ControlKind kind;
  int row;  // cell of the inner area (23 rows x 78 columns), from 0
  int column;
  int height;
  int width;
  int tabIndex;      // place in the focus order, 0 first
  int colour;        // 16-colour palette number
  std::string text;  // caption, or the text shown at start
};

class Window {
 public:
  virtual ~Window() = default;

  // Builds the window (not shown yet). All option buttons form one group.
  virtual void create(std::string_view caption, int colour,
                      const std::vector<ControlSpec>& controls) = 0;

  // Text of a text box, caption of a button or label, text line of the drop-down.
  virtual std::string text(std::string_view control) const = 0;
  virtual void setText(std::string_view control, std::string_view text) = 0;
  // Option buttons: selecting one deselects the others of the group.
  virtual bool selected(std::string_view control) const = 0;
  virtual void setSelected(std::string_view control, bool selected) = 0;
  // Drop-down list: appends an item; choosing it makes it the text line.
  virtual void addItem(std::string_view control, std::string_view item) = 0;
  // Picture box: clear, and write a line below what it holds.
  virtual void clearPicture(std::string_view control) = 0;
  virtual void printPicture(std::string_view control, std::string_view line) = 0;
  virtual void setFocus(std::string_view control) = 0;

  // Hidden, the plain text screen is shown; show() draws the window again.
  virtual void hide() = 0;
  virtual void show() = 0;

  // Waits until a button is clicked (mouse, or Enter/Space on the focused
  // button) and returns its name. Editing and option clicks are handled
  // inside. Returns "" when the program is asked to end from outside
  // (terminal closed, termination signal).
  virtual std::string waitForClick() = 0;
};

}  // namespace platform
