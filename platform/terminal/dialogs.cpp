// The message box and the input box on the terminal: drawn over the screen
// shown, answered with the keys or the mouse.
#include <curses.h>

#include <algorithm>
#include <optional>
#include <string>

#include "platform/model/box_layout.h"
#include "platform/model/line_editor.h"
#include "platform/model/window_model.h"
#include "platform/terminal/terminal_ui.h"

namespace platform {

namespace {

// The hex escape ends at the space, so each marker is six bytes, the width messageBox passes when
// it draws them.
constexpr std::string_view moreAbove = "\x18 more";  // arrows of the PC glyph set
constexpr std::string_view moreBelow = "\x19 more";

}  // namespace

// Runs its own key loop while overlay_ draws the box on each render(). Escape and a request to end
// leave with the safe answer, Cancel where there is such a button and otherwise Ok; that is also
// the result when the session never started.
Answer TerminalUi::messageBox(std::string_view message, std::string_view title, Buttons buttons) {
  Answer safe = buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
  if (!started_) return safe;
  int focused = 0, scroll = 0;
  BoxLayout b;
  // The layout is computed anew at each drawing because a resize, handled inside nextKey(), can
  // change lines_ while the box is open.
  overlay_ = [&] {
    b = layoutMessageBox(message, title, buttonsWidth(buttons), lines_);
    int maxScroll = static_cast<int>(b.lines.size()) - b.visibleLines;
    // The keys below change scroll without checking it; this brings it back into range before it
    // is used. With 20 lines of which 15 are visible, Page Down from 0 gives 15, cut here to 5.
    scroll = std::clamp(scroll, 0, std::max(maxScroll, 0));
    Style s = colour(0, 7);
    drawBox(b.top, b.left, b.height, b.width, title, s);
    for (int i = 0; i < b.visibleLines; ++i)
      putText(b.top + 1 + i, b.left + b.textLeft, b.lines[scroll + i], s, b.textWidth);
    if (scroll > 0) putText(b.top, b.left + b.width - 9, moreAbove, s, 6);
    if (scroll < maxScroll) putText(b.top + b.height - 1, b.left + b.width - 9, moreBelow, s, 6);
    drawButtons(boxButtons(b, buttons), focused);
  };
  Answer answer = safe;
  for (;;) {
    render();
    Key k = nextKey(std::nullopt);
    if (k.kind == Key::End) break;
    // With one button the step (0 + 1) % 1 stays 0, so the focus cannot leave OK.
    int count = buttons == Buttons::Ok ? 1 : 2;
    if (k.kind == Key::Char) {
      if (k.ch == U'\r' || k.ch == U'\n' || k.ch == U' ') {
        answer = focused == 0 ? Answer::Ok : Answer::Cancel;
        break;
      }
      if (k.ch == 27) break;
      if (k.ch == U'\t') focused = (focused + 1) % count;
      continue;
    }
    if (k.kind == Key::Function) {
      if (k.code == KEY_ENTER) {
        answer = focused == 0 ? Answer::Ok : Answer::Cancel;
        break;
      }
      // With at most two buttons, a step back is the same as a step forward.
      if (k.code == KEY_LEFT || k.code == KEY_RIGHT || k.code == KEY_BTAB)
        focused = (focused + 1) % count;
      if (k.code == KEY_UP) --scroll;
      if (k.code == KEY_DOWN) ++scroll;
      if (k.code == KEY_PPAGE) scroll -= b.visibleLines;
      if (k.code == KEY_NPAGE) scroll += b.visibleLines;
      continue;
    }
    if (k.kind == Key::Mouse) {
      // b holds the layout of the last drawing, so the click is tested against the buttons as the
      // user sees them.
      if (std::optional<Answer> clicked = buttonAt(boxButtons(b, buttons), k.row, k.col)) {
        answer = *clicked;
        break;
      }
    }
  }
  // The lambda refers to locals of this method, so it must be gone before they are; the render()
  // after it repaints the screen without the box.
  overlay_ = nullptr;
  render();
  return answer;
}

// Returns the edited text on OK or on Enter in the field. Cancel, Escape and a request to end give
// an empty string, which the caller cannot tell from an empty answer that was accepted.
std::string TerminalUi::inputBox(std::string_view prompt, std::string_view title,
                                 std::string_view defaultAnswer) {
  if (!started_) return {};
  LineEditor editor(defaultAnswer);
  int focused = 0;  // 0 the answer, 1 OK, 2 Cancel
  BoxLayout b;
  int fieldRow = 0;
  overlay_ = [&] {
    b = layoutInputBox(prompt, title, buttonsWidth(Buttons::OkCancel), lines_);
    Style s = colour(0, 7);
    drawBox(b.top, b.left, b.height, b.width, title, s);
    for (int i = 0; i < b.visibleLines; ++i)
      putText(b.top + 1 + i, b.left + b.textLeft, b.lines[i], s, b.textWidth);
    fieldRow = b.top + 2 + b.visibleLines;
    // A long answer is shown from this position on, so the caret column is counted from it too.
    std::size_t from = editor.viewStart(b.textWidth);
    std::string_view t = editor.text();
    t = from < t.size() ? t.substr(from) : std::string_view{};
    putText(fieldRow, b.left + b.textLeft, t, colour(15, 0, !useColour_, focused == 0),
            b.textWidth);
    if (focused == 0) {
      cursorRow_ = fieldRow;
      cursorCol_ = b.left + b.textLeft + static_cast<int>(editor.caret() - from);
    }
    // Focus 0 becomes -1, which highlights neither button; 1 and 2 become OK and Cancel.
    drawButtons(boxButtons(b, Buttons::OkCancel), focused - 1);
  };
  std::string answer;
  for (;;) {
    render();
    Key k = nextKey(std::nullopt);
    if (k.kind == Key::End) break;
    // A space presses a button but is ordinary text while the field has the focus.
    bool press = isEnterKey(k) || (k.kind == Key::Char && k.ch == U' ' && focused != 0);
    if (press) {
      if (focused != 2) answer = editor.text();
      break;
    }
    if (k.kind == Key::Char && k.ch == 27) break;
    if (k.kind == Key::Char && k.ch == U'\t') {
      focused = (focused + 1) % 3;
      continue;
    }
    if (k.kind == Key::Function && k.code == KEY_BTAB) {
      // Adding 2 modulo 3 is one step back: from the field (0) to Cancel (2).
      focused = (focused + 2) % 3;
      continue;
    }
    if (focused == 0) {
      editKey(editor, k);
    } else if (k.kind == Key::Function && (k.code == KEY_LEFT || k.code == KEY_RIGHT)) {
      focused = focused == 1 ? 2 : 1;
    }
    if (k.kind == Key::Mouse) {
      const std::optional<Answer> clicked =
          buttonAt(boxButtons(b, Buttons::OkCancel), k.row, k.col);
      if (k.row == fieldRow && k.col >= b.left + b.textLeft &&
          k.col < b.left + b.textLeft + b.textWidth) {
        focused = 0;
        // The column within the field is added to the first visible position: with the view
        // starting at 10, a click on the fourth column sets the caret to 13.
        editor.setCaret(editor.viewStart(b.textWidth) +
                        static_cast<std::size_t>(k.col - b.left - b.textLeft));
      } else if (clicked == Answer::Ok) {
        answer = editor.text();
        break;
      } else if (clicked == Answer::Cancel) {
        break;
      }
    }
  }
  overlay_ = nullptr;
  render();
  return answer;
}

}  // namespace platform
