// Drawing with ncurses: the colours of the text palette, code page 850 text
// as terminal glyphs (plain ASCII where the terminal cannot show more), the
// frames, the controls of the window, the kept text screen and whatever lies
// over it.
#include <curses.h>

#include <algorithm>
#include <string>

#include "platform/model/box_layout.h"
#include "platform/model/code_page.h"
#include "platform/model/window_model.h"
#include "platform/terminal/terminal_ui.h"

namespace platform {

namespace {

constexpr int windowRows = screenRows;

// The 16 colours of the text palette as the curses base colours.
constexpr short cursesBase[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Order expected by drawFrame: top left, top right, bottom left, bottom right, horizontal,
// vertical. Both tables must keep it.
constexpr char32_t frameUnicode[6] = {0x250C, 0x2510, 0x2514, 0x2518, 0x2500, 0x2502};
constexpr char32_t frameAscii[6] = {U'+', U'+', U'+', U'+', U'-', U'|'};

// All three marks take four columns, so the text of an option starts in the same place whether it
// is selected or not.
constexpr std::string_view optionOn = "(\x07) ";
constexpr std::string_view optionOnAscii = "(*) ";
constexpr std::string_view optionOff = "( ) ";
constexpr char32_t dropArrow = 0x25BC;

}  // namespace

// Turns palette numbers into curses attributes and a colour pair, creating each pair on first use
// and keeping it in pairs_. Without colour only reverse and bold remain, so callers must mark the
// focus with one of these. Example: colour(15, 1) on a 16-colour terminal gives foreground 15 and
// background 4, key 15 * 256 + 4 = 3844; with 8 colours the foreground is 7 plus bold, key 1796.
TerminalUi::Style TerminalUi::colour(int foreground, int background, bool reverse, bool bold) {
  Style s;
  if (reverse) s.attr |= A_REVERSE;
  if (bold) s.attr |= A_BOLD;
  if (!useColour_) return s;
  foreground &= 15;
  background &= 15;
  short fg = cursesBase[foreground & 7], bg = cursesBase[background & 7];
  if (foreground >= 8) {
    if (COLORS >= 16)
      fg = static_cast<short>(fg + 8);
    else
      s.attr |= A_BOLD;
  }
  // With fewer than 16 colours a bright background falls back to its dark shade; unlike the
  // foreground, it gets no attribute in place of the brightness.
  if (background >= 8 && COLORS >= 16) bg = static_cast<short>(bg + 8);
  int key = fg * 256 + bg;
  auto it = pairs_.find(key);
  if (it == pairs_.end()) {
    // Numbering starts at 1 because curses reserves pair 0 for the default colours.
    short n = static_cast<short>(pairs_.size() + 1);
    if (n >= COLOR_PAIRS) return s;  // out of pairs: the default colours
    init_pair(n, fg, bg);
    it = pairs_.emplace(key, n).first;
  }
  s.pair = it->second;
  return s;
}

// The text, fills and frames here all reach the screen through this method, which drops cells
// outside the terminal. Callers can therefore draw past an edge without checking.
void TerminalUi::put(int row, int col, char32_t ch, Style style) {
  if (row < 0 || col < 0 || row >= LINES || col >= COLS) return;
  if (asciiOnly_) ch = asciiFallback(ch);
  // setcchar takes a wide string, so the character needs a terminating zero.
  wchar_t w[2] = {static_cast<wchar_t>(ch), 0};
  cchar_t c;
  setcchar(&c, w, style.attr, style.pair, nullptr);
  mvadd_wch(row, col, &c);
}

// Writes exactly width cells: longer text is cut and shorter text padded with blanks, which also
// wipes what stood there. Bytes are read as unsigned because those from 128 on would be negative
// in a signed char.
void TerminalUi::putText(int row, int col, std::string_view cp850, Style style, int width) {
  for (int i = 0; i < width; ++i) {
    unsigned char b =
        i < static_cast<int>(cp850.size()) ? static_cast<unsigned char>(cp850[i]) : ' ';
    put(row, col + i, glyphOf(b), style);
  }
}

void TerminalUi::fill(int row, int col, int width, Style style) {
  for (int i = 0; i < width; ++i) put(row, col + i, U' ', style);
}

void TerminalUi::drawFrame(int top, int left, int height, int width, Style style) {
  const char32_t* f = asciiOnly_ ? frameAscii : frameUnicode;
  int bottom = top + height - 1, right = left + width - 1;
  for (int c = left + 1; c < right; ++c) {
    put(top, c, f[4], style);
    put(bottom, c, f[4], style);
  }
  for (int r = top + 1; r < bottom; ++r) {
    put(r, left, f[5], style);
    put(r, right, f[5], style);
  }
  put(top, left, f[0], style);
  put(top, right, f[1], style);
  put(bottom, left, f[2], style);
  put(bottom, right, f[3], style);
}

// Fills the whole area first so that nothing of the screen below shows through, then puts the
// title over the top edge of the frame.
void TerminalUi::drawBox(int top, int left, int height, int width, std::string_view title,
                         Style style) {
  for (int r = top; r < top + height; ++r) fill(r, left, width, style);
  drawFrame(top, left, height, width, style);
  if (!title.empty()) {
    // Four columns are kept free: two for the corners and two for the blanks around the title. In
    // a box 20 wide at most 16 characters remain, and the 18 with blanks start right after the
    // left corner.
    std::string t = " " + std::string(title.substr(0, std::max(width - 4, 0))) + " ";
    int at = left + (width - static_cast<int>(t.size())) / 2;
    putText(top, at, t, Style{style.attr | A_BOLD, style.pair}, static_cast<int>(t.size()));
  }
}

// A focused value other than 0 or 1 highlights no button. Without colour the chosen one is shown
// in reverse video.
void TerminalUi::drawButtons(const BoxButtons& b, int focused) {
  Style normal = colour(0, 7), chosen = colour(15, 1, !useColour_, true);
  putText(b.row, b.okLeft, okCaption, focused == 0 ? chosen : normal,
          static_cast<int>(okCaption.size()));
  if (b.buttons == Buttons::OkCancel)
    putText(b.row, b.cancelLeft, cancelCaption, focused == 1 ? chosen : normal,
            static_cast<int>(cancelCaption.size()));
}

void TerminalUi::drawTooSmall() {
  Style s = colour(15, 0, false, true);
  int row = 0;
  // wrapLine gets a width of at least 1 even if the terminal reports no columns; lines below the
  // last row are dropped by put().
  for (const std::string& l : wrapLine(terminalTooSmall, std::max(COLS, 1)))
    putText(row++, 0, l, s, static_cast<int>(l.size()));
}

// Positions in the layout count from the inner area, hence the offsets. face is the style that
// shows the focus, in reverse and bold; labels and picture boxes use plain and never show it.
void TerminalUi::drawControl(ModelControl& c, bool focused) {
  const ControlSpec& s = c.layout;
  int top = innerTop + s.row, left = innerLeft + s.column;
  Style plain = colour(s.colour, 0);
  Style face = colour(s.colour, 0, focused, focused);
  switch (s.kind) {
    case ControlKind::Button: {
      drawFrame(top, left, s.height, s.width, colour(s.colour, 0, false, focused));
      int inner = s.width - 2;
      for (int r = 1; r < s.height - 1; ++r) fill(top + r, left + 1, inner, face);
      std::string cap =
          s.text.size() > static_cast<std::size_t>(inner) ? s.text.substr(0, inner) : c.layout.text;
      int at = left + 1 + (inner - static_cast<int>(cap.size())) / 2;
      // The middle row, or the upper of the two middle ones: height 3 gives offset 1, and so does
      // height 4.
      int row = top + (s.height - 1) / 2;
      putText(row, at, cap, face, static_cast<int>(cap.size()));
      break;
    }
    case ControlKind::TextBox: {
      drawFrame(top, left, s.height, s.width, colour(s.colour, 0, false, focused));
      int inner = s.width - 2;
      std::size_t from = c.editor.viewStart(inner);
      std::string_view t = c.editor.text();
      t = from < t.size() ? t.substr(from) : std::string_view{};
      int row = top + (s.height - 1) / 2;
      putText(row, left + 1, t, face, inner);
      // Only the focused text box places the cursor; render() moves it there once everything is
      // drawn.
      if (focused) {
        cursorRow_ = row;
        cursorCol_ = left + 1 + static_cast<int>(c.editor.caret() - from);
      }
      break;
    }
    case ControlKind::OptionButton: {
      std::string line =
          std::string(c.selected ? (asciiOnly_ ? optionOnAscii : optionOn) : optionOff) + s.text;
      putText(top, left, line, face, s.width);
      break;
    }
    case ControlKind::DropDown: {
      // Like a text box's text: reverse video marks the focus, and only it.
      putText(top, left, c.editor.text(), face, s.width - 1);
      // The last column belongs to the arrow, which is why the text above gets one column less.
      put(top, left + s.width - 1, asciiOnly_ ? U'v' : dropArrow, face);
      break;
    }
    case ControlKind::Label:
      putText(top, left, s.text, plain, s.width);
      break;
    case ControlKind::PictureBox: {
      drawFrame(top, left, s.height, s.width, plain);
      // Rows for which the picture has no line are drawn blank, and lines beyond the frame are
      // left out.
      for (int r = 0; r < s.height - 2; ++r) {
        std::string_view l = r < static_cast<int>(c.picture.size()) ? std::string_view(c.picture[r])
                                                                    : std::string_view();
        putText(top + 1 + r, left + 1, l, plain, s.width - 2);
      }
      break;
    }
  }
}

// Draws from back to front: background, frame, caption over the top edge, then the controls in
// list order, so a later control covers an earlier one where they overlap.
void TerminalUi::drawWindow() {
  Style frame = colour(window_.colour(), 0, false, true);
  for (int r = 0; r < windowRows; ++r) fill(r, 0, screenColumns, colour(7, 0));
  drawFrame(0, 0, windowRows, screenColumns, frame);
  std::string cap = " " + window_.caption() + " ";
  putText(0, (screenColumns - static_cast<int>(cap.size())) / 2, cap, frame,
          static_cast<int>(cap.size()));
  for (ModelControl& c : window_.controls()) drawControl(c, c.layout.name == window_.focus());
}

void TerminalUi::drawTextScreen() {
  for (int r = 1; r <= lines_; ++r)
    for (int c = 1; c <= screenColumns; ++c) {
      // The grid counts rows and columns from 1, curses from 0.
      const TextCell& cell = grid_.cell(r, c);
      put(r - 1, c - 1, glyphOf(cell.byte), colour(cell.foreground, cell.background));
    }
}

// Rebuilds the whole screen from the current state, so callers change the state and call this
// instead of drawing themselves. While the terminal is too small only the notice appears, and the
// overlay is not run.
void TerminalUi::render() {
  if (!started_) return;
  // -1 means that nobody wants the cursor; a focused field sets its place during the drawing
  // below.
  cursorRow_ = cursorCol_ = -1;
  erase();
  if (tooSmall_) {
    drawTooSmall();
  } else {
    if (windowShown_)
      drawWindow();
    else
      drawTextScreen();
    // Drawn last so that an open box lies over the window or the text screen.
    if (overlay_) overlay_();
  }
  if (cursorRow_ >= 0 && !tooSmall_) {
    curs_set(1);
    // Must follow all the drawing, because each character written moves the curses cursor.
    move(cursorRow_, cursorCol_);
  } else {
    curs_set(0);
  }
  refresh();
}

}  // namespace platform
