// The real terminal: drawing the window, the boxes and the kept text screen
// with ncurses, reading keys and mouse clicks, and giving the terminal back
// on every way out of the program.
#include "platform/terminal/terminal_ui.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/box_layout.h"
#include "platform/terminal/code_page.h"

namespace platform {

namespace {

// ---- giving the terminal back from a signal handler ----
// Only async-signal-safe calls are made there: the terminal modes saved at
// start are put back with tcsetattr, and the escape sequences that leave
// the full-screen mode, fetched at start, are written with write().

termios savedModes;
// Stays false when tcgetattr fails, so the signal path never writes back a termios that was not
// filled in.
bool modesSaved = false;
char resetSequence[512];
// Number of valid bytes in resetSequence. The buffer is not terminated by a zero, so write()
// depends on this count.
std::size_t resetLength = 0;
volatile sig_atomic_t endSignal = 0;
// 1 from the moment newterm has succeeded until one of the ways out has given the terminal back.
// Whichever comes first clears it, and the later ones then do nothing.
volatile sig_atomic_t terminalTaken = 0;
// Stack for the crash handlers. After a stack overflow the normal stack has no room left for a
// handler, so this one is reserved statically.
char alternateStack[64 * 1024];
TerminalUi* liveUi = nullptr;

// Clears the flag before doing the work, so another signal arriving in the middle does not send
// the sequence a second time.
void restoreFromSignal() {
  if (!terminalTaken) return;
  terminalTaken = 0;
  if (resetLength > 0) {
    ssize_t ignored = write(STDOUT_FILENO, resetSequence, resetLength);
    (void)ignored;
  }
  if (modesSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

// The first signal is only recorded. nextKey() sees it within about a tenth of a second and
// reports Key::End, and pollKey() reports Escape, so the program can unwind normally.
void onEndSignal(int sig) {
  // A second request means the program did not come to its end: leave now.
  if (endSignal != 0) {
    restoreFromSignal();
    // _exit runs neither atexit functions nor destructors, which may not be called from a signal
    // handler. The status follows the shell convention: SIGTERM, 15, gives 143.
    _exit(128 + sig);
  }
  endSignal = sig;
}

// After the terminal is restored, the signal is raised again with its default action, so the
// parent process sees the real cause of death and a core dump remains possible. The signal is
// blocked inside its own handler, so it strikes when the handler returns.
void onCrash(int sig) {
  restoreFromSignal();
  signal(sig, SIG_DFL);
  raise(sig);
}

void appendCapability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  // tigetstr returns null for a capability the terminal lacks and -1 for a name that is not a
  // string capability. Both add nothing.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
  std::size_t n = std::strlen(s);
  // A sequence that does not fit is left out whole, because half an escape sequence would confuse
  // the terminal more than a missing one.
  if (resetLength + n >= sizeof resetSequence) return;
  std::memcpy(resetSequence + resetLength, s, n);
  resetLength += n;
}

// The same for sequences that terminfo has no name for, with the same rule of all or nothing.
void appendLiteral(const char* s) {
  std::size_t n = std::strlen(s);
  if (resetLength + n >= sizeof resetSequence) return;
  std::memcpy(resetSequence + resetLength, s, n);
  resetLength += n;
}

// The alternate stack has to be registered before the crash handlers that ask for it with
// SA_ONSTACK.
void installHandlers() {
  stack_t ss{};
  ss.ss_sp = alternateStack;
  ss.ss_size = sizeof alternateStack;
  sigaltstack(&ss, nullptr);

  struct sigaction end {};
  // sa_flags stays 0: without SA_RESETHAND the handler remains installed, and that is how a second
  // signal reaches the immediate exit in onEndSignal.
  end.sa_handler = onEndSignal;
  sigemptyset(&end.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &end, nullptr);

  struct sigaction crash {};
  crash.sa_handler = onCrash;
  // SA_RESETHAND puts the default action back on entry, so a fault of the same kind inside the
  // handler ends the process instead of calling the handler again.
  crash.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&crash.sa_mask);
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) sigaction(sig, &crash, nullptr);
}

// Covers std::exit, which does not destroy local objects. After ~TerminalUi the flag is 0 and
// nothing happens here.
void restoreAtExit() {
  if (terminalTaken && !isendwin()) endwin();
  terminalTaken = 0;
}

// ---- drawing characters ----

constexpr int windowRows = screenRows;
constexpr int innerTop = 1, innerLeft = 1;  // the inner area starts inside the frame

// The 16 colours of the text palette as the curses base colours.
constexpr short cursesBase[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Order for both tables: top left, top right, bottom left, bottom right, horizontal, vertical.
// drawFrame picks the characters by these positions.
constexpr char32_t frameUnicode[6] = {0x250C, 0x2510, 0x2514, 0x2518, 0x2500, 0x2502};
constexpr char32_t frameAscii[6] = {U'+', U'+', U'+', U'+', U'-', U'|'};

// The lengths of the captions also set the clickable areas: 8 cells for OK, a gap of 3, then 10
// for Cancel, 21 together. The mouse code in the boxes computes from the same constants.
constexpr std::string_view okCaption = "[  OK  ]";
constexpr std::string_view cancelCaption = "[ Cancel ]";
constexpr int buttonGap = 3;
constexpr std::string_view moreAbove = "\x18 more";  // arrows of the PC glyph set
constexpr std::string_view moreBelow = "\x19 more";
// The three option marks are 4 cells wide, so the text behind them stays in place when the choice
// changes.
constexpr std::string_view optionOn = "(\x07) ";
constexpr std::string_view optionOnAscii = "(*) ";
constexpr std::string_view optionOff = "( ) ";
constexpr char32_t dropArrow = 0x25BC;

// Home and End as terminals send them whatever TERM claims: tmux and screen
// send ESC [1~ and ESC [4~ also under an xterm TERM, rxvt ESC [7~ and ESC [8~,
// xterm outside keypad mode ESC [H and ESC [F. Unknown to curses, they would
// come in as ESC and their letters typed into the text.
struct KeyAlias {
  const char* sequence;
  int code;
};
constexpr KeyAlias keyAliases[] = {
    {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME}, {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},  {"\033[8~", KEY_END},  {"\033[F", KEY_END},  {"\033OF", KEY_END},
};

int buttonsWidth(Buttons b) {
  return b == Buttons::Ok ? static_cast<int>(okCaption.size())
                          : static_cast<int>(okCaption.size() + buttonGap + cancelCaption.size());
}

}  // namespace

// ---------------- start and end ----------------

TerminalUi::TerminalUi() {
  // Only the character set: messages such as strerror() texts stay in the
  // plain form that code page 850 can show.
  std::setlocale(LC_CTYPE, "");
  // Has to follow setlocale: before it, the program is in the "C" locale and the answer would not
  // reflect the user's settings. Anything but UTF-8 switches drawing to the ASCII fallbacks.
  const char* codeset = nl_langinfo(CODESET);
  asciiOnly_ = codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0;
  // On this and the next failure started_ is not set. Calls that would wait for the user test it
  // and return at once with a neutral result.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    startFault_ = "standard input and output must be a terminal for the window.";
    return;
  }
  // Must come before newterm, which already changes the terminal modes. Saved later, the handlers
  // would put back the modes of the full screen, not those of the shell.
  modesSaved = tcgetattr(STDIN_FILENO, &savedModes) == 0;
  // newterm reports an unknown terminal by returning null, where initscr would print a message and
  // end the program itself.
  SCREEN* s = newterm(nullptr, stdout, stdin);
  if (s == nullptr) {
    startFault_ = "the terminal type in TERM is not known.";
    return;
  }
  set_term(s);
  started_ = true;
  liveUi = this;
  terminalTaken = 1;
  // The sequence is built now because tigetstr needs the loaded terminal description and may not
  // be called from a handler. It resets attributes, shows the cursor, leaves keypad mode and then
  // leaves the alternate screen.
  resetLength = 0;
  appendCapability("sgr0");
  appendCapability("cnorm");
  appendCapability("rmkx");
  appendCapability("rmcup");
  appendLiteral("\033[?1000l\033[?1002l\033[?1006l");  // mouse reporting off
  // Installed after the sequence is complete, so a handler cannot find it half built.
  installHandlers();
  std::atexit(restoreAtExit);
  // Blocks nothing the user expects: the keys Ctrl-C, Ctrl-Z and Ctrl-S come
  // in as keys, Ctrl-C is read as the request to end.
  raw();
  noecho();
  // Keeps Enter as a carriage return instead of turning it into a newline. The key loops accept
  // both forms, and KEY_ENTER from the keypad as well.
  nonl();
  keypad(stdscr, TRUE);
  // key_defined gives 0 only for a sequence that is not bound yet. A binding from the terminal
  // description is kept, and so is a longer sequence that starts the same way.
  for (const KeyAlias& a : keyAliases)
    if (key_defined(a.sequence) == 0) define_key(a.sequence, a.code);
  // Escape is both a key and the first byte of other keys. After 25 ms without a further byte it
  // counts as the key, so Esc closes a box without a noticeable delay.
  set_escdelay(25);
  mousemask(BUTTON1_PRESSED, nullptr);
  // With an interval of 0 curses does not hold a press back to see whether it becomes a click. The
  // press itself is what the mask asks for.
  mouseinterval(0);
  const char* noColour = std::getenv("NO_COLOR");
  // An empty NO_COLOR counts as not set. Without colour, focus is shown with reverse video and
  // bold, see colour().
  useColour_ = has_colors() && (noColour == nullptr || *noColour == '\0');
  if (useColour_) start_color();
  noteSize();
  curs_set(0);
}

// endwin is skipped when curses has already been ended. Clearing the flag keeps restoreAtExit and
// the signal handlers from restoring the terminal again.
TerminalUi::~TerminalUi() {
  if (!started_) return;
  overlay_ = nullptr;
  if (!isendwin()) endwin();
  terminalTaken = 0;
  liveUi = nullptr;
}

bool TerminalUi::endRequested() const { return endSignal != 0; }

// 0 while no end was asked for, otherwise the same 128 + signal that the handler uses: Ctrl-C is
// stored as SIGINT, 2, and gives 130.
int TerminalUi::endStatus() const { return endSignal == 0 ? 0 : 128 + endSignal; }

// A terminal one row short of screenRows is still accepted. The text grid then gets its bottom row
// one higher, and boxes are laid out for the smaller lines_.
void TerminalUi::noteSize() {
  int rows = LINES, cols = COLS;
  tooSmall_ = rows < screenRows - 1 || cols < screenColumns;
  lines_ = rows >= screenRows ? screenRows : screenRows - 1;
  grid_.setBottomRow(lines_);
}

// ---------------- keys ----------------

TerminalUi::Key TerminalUi::nextKey(std::optional<Clock::time_point> deadline) {
  // Waiting for a key allows one new beep, see tone().
  toneRung_ = false;
  for (;;) {
    if (endSignal != 0) {
      // The program is being ended; if it keeps on asking, leave anyway.
      if (++waitsAfterEnd_ > 1000) {
        endwin();
        terminalTaken = 0;
        _exit(128 + endSignal);
      }
      return Key{Key::End};
    }
    // Waits are cut into slices of at most 100 ms so that an end signal is noticed without a key
    // press. With 250 ms to the deadline the slices are about 100, 100 and 50 ms.
    int wait = 100;
    if (deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
      if (left.count() <= 0) return Key{Key::None};
      wait = static_cast<int>(std::min<long long>(left.count(), 100));
    }
    timeout(wait);
    wint_t ch = 0;
    int r = wget_wch(stdscr, &ch);
    if (r == ERR) {
      // A terminal that went away reads as an endless stream of nothing.
      pollfd p{STDIN_FILENO, POLLIN, 0};
      // ERR is also the normal result of a slice that ran out, so poll is asked whether the input
      // is really gone. That is treated like a hang-up signal, and the next round returns
      // Key::End.
      if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) endSignal = SIGHUP;
      continue;
    }
    if (r == KEY_CODE_YES) {
      // A new size is handled here and not passed on. The size has to be noted before drawing,
      // since render() depends on tooSmall_ and lines_.
      if (ch == KEY_RESIZE) {
        noteSize();
        render();
        continue;
      }
      if (ch == KEY_MOUSE) {
        MEVENT m{};
        // getmouse stands first so that the event leaves the curses queue even when it is then
        // ignored.
        if (getmouse(&m) != OK || !(m.bstate & BUTTON1_PRESSED) || tooSmall_) continue;
        return Key{Key::Mouse, 0, 0, m.y, m.x};
      }
      if (tooSmall_) continue;
      return Key{Key::Function, 0, static_cast<int>(ch)};
    }
    if (ch == 3) {  // Ctrl-C in raw mode
      endSignal = SIGINT;
      continue;
    }
    // While the size message covers the screen, keys are dropped, because the user cannot see what
    // they would act on. Ctrl-C is tested before this and still works.
    if (tooSmall_) continue;
    return Key{Key::Char, static_cast<char32_t>(ch)};
  }
}

bool TerminalUi::isEnterKey(const Key& k) {
  return (k.kind == Key::Char && (k.ch == U'\r' || k.ch == U'\n')) ||
         (k.kind == Key::Function && k.code == KEY_ENTER);
}

// Returns true when the key was used up. Enter, Tab and Esc return false and are left to the
// caller; waitForClick() relies on this to let Enter leave a text box.
bool TerminalUi::editKey(LineEditor& editor, const Key& key) {
  if (key.kind == Key::Function) {
    switch (key.code) {
      case KEY_LEFT:
        editor.left();
        return true;
      case KEY_RIGHT:
        editor.right();
        return true;
      case KEY_HOME:
        editor.home();
        return true;
      case KEY_END:
        editor.end();
        return true;
      case KEY_BACKSPACE:
        editor.backspace();
        return true;
      case KEY_DC:
        editor.erase();
        return true;
      default:
        return false;
    }
  }
  if (key.kind != Key::Char) return false;
  // Depending on the terminal, the backspace key arrives as 127 or 8 instead of KEY_BACKSPACE.
  if (key.ch == 127 || key.ch == 8) {
    editor.backspace();
    return true;
  }
  if (key.ch < 0x20) return false;
  // Text is kept as code page 850 bytes. A character without such a byte, or one the editor
  // refuses, beeps but still counts as handled.
  std::optional<unsigned char> b = byteOf(key.ch);
  if (!b || !editor.insert(*b)) beep();
  return true;
}

// ---------------- drawing ----------------

TerminalUi::Style TerminalUi::colour(int foreground, int background, bool reverse, bool bold) {
  Style s;
  if (reverse) s.attr |= A_REVERSE;
  if (bold) s.attr |= A_BOLD;
  if (!useColour_) return s;
  foreground &= 15;
  background &= 15;
  // The palette and curses number the colours differently, so the low three bits go through the
  // table. Colour 9 gives entry 1, COLOR_BLUE, which is 4, and with 16 colours the bright variant
  // 12.
  short fg = cursesBase[foreground & 7], bg = cursesBase[background & 7];
  if (foreground >= 8) {
    if (COLORS >= 16)
      fg = static_cast<short>(fg + 8);
    else
      s.attr |= A_BOLD;
  }
  // With fewer than 16 colours a bright background falls back to its dark form. Bold would change
  // the text, not the background.
  if (background >= 8 && COLORS >= 16) bg = static_cast<short>(bg + 8);
  // Both numbers are below 16, so the key is unique: foreground 12 on 0 gives 3072.
  int key = fg * 256 + bg;
  auto it = pairs_.find(key);
  if (it == pairs_.end()) {
    // Pairs are made on first use and numbered from 1, because pair 0 is reserved by curses for
    // the default colours.
    short n = static_cast<short>(pairs_.size() + 1);
    if (n >= COLOR_PAIRS) return s;  // out of pairs: the default colours
    init_pair(n, fg, bg);
    it = pairs_.emplace(key, n).first;
  }
  s.pair = it->second;
  return s;
}

// Characters are drawn through this one place, with rows and columns counted from 0. Cells outside
// the terminal are skipped, so callers need not clip boxes that reach past the edge.
void TerminalUi::put(int row, int col, char32_t ch, Style style) {
  if (row < 0 || col < 0 || row >= LINES || col >= COLS) return;
  if (asciiOnly_) ch = asciiFallback(ch);
  wchar_t w[2] = {static_cast<wchar_t>(ch), 0};
  cchar_t c;
  setcchar(&c, w, style.attr, style.pair, nullptr);
  mvadd_wch(row, col, &c);
}

// Fills exactly width cells: longer text is cut, shorter text is padded with blanks that cover
// what was there. The cast to unsigned keeps bytes above 127 from turning negative.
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
  // The corners are set separately because both loops stop short of them.
  put(top, left, f[0], style);
  put(top, right, f[1], style);
  put(bottom, left, f[2], style);
  put(bottom, right, f[3], style);
}

void TerminalUi::drawBox(int top, int left, int height, int width, std::string_view title,
                         Style style) {
  for (int r = top; r < top + height; ++r) fill(r, left, width, style);
  drawFrame(top, left, height, width, style);
  if (!title.empty()) {
    // The title is cut to width - 4, which leaves room for a blank on both sides and the two
    // corners. In a box 20 wide, 16 characters remain, and with their blanks they start one cell
    // after the corner.
    std::string t = " " + std::string(title.substr(0, std::max(width - 4, 0))) + " ";
    int at = left + (width - static_cast<int>(t.size())) / 2;
    putText(top, at, t, Style{style.attr | A_BOLD, style.pair}, static_cast<int>(t.size()));
  }
}

// focused is 0 for OK and 1 for Cancel. Any other value marks neither, which inputBox() uses by
// passing -1 while the answer field has the focus.
void TerminalUi::drawButtons(int row, int left, int width, Buttons buttons, int focused) {
  Style normal = colour(0, 7), chosen = colour(15, 1, !useColour_, true);
  int at = left + (width - buttonsWidth(buttons)) / 2;
  putText(row, at, okCaption, focused == 0 ? chosen : normal, static_cast<int>(okCaption.size()));
  if (buttons == Buttons::OkCancel)
    putText(row, at + static_cast<int>(okCaption.size()) + buttonGap, cancelCaption,
            focused == 1 ? chosen : normal, static_cast<int>(cancelCaption.size()));
}

void TerminalUi::drawTooSmall() {
  Style s = colour(15, 0, false, true);
  int row = 0;
  for (const std::string& l : wrapLine(terminalTooSmall, std::max(COLS, 1)))
    putText(row++, 0, l, s, static_cast<int>(l.size()));
}

void TerminalUi::drawControl(Control& c, bool focused) {
  const ControlSpec& s = c.layout;
  // Control positions count from the inside of the window frame. clickAt() subtracts the same
  // offsets, so the two must change together.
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
      int row = top + (s.height - 1) / 2;
      putText(row, at, cap, face, static_cast<int>(cap.size()));
      break;
    }
    case ControlKind::TextBox: {
      drawFrame(top, left, s.height, s.width, colour(s.colour, 0, false, focused));
      int inner = s.width - 2;
      // A text longer than the field scrolls sideways: the editor names the first visible byte,
      // and the caret is placed relative to it.
      std::size_t from = c.editor.viewStart(inner);
      std::string_view t = c.editor.text();
      t = from < t.size() ? t.substr(from) : std::string_view{};
      int row = top + (s.height - 1) / 2;
      putText(row, left + 1, t, face, inner);
      if (focused) {
        // Only noted here. render() moves the cursor at the end, since later drawing would carry
        // it away.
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
      putText(top, left, c.editor.text(), colour(s.colour, 0, true, focused), s.width - 1);
      put(top, left + s.width - 1, asciiOnly_ ? U'v' : dropArrow, face);
      if (!useColour_ && focused) put(top, left + s.width - 1, U'v', Style{A_BOLD, 0});
      break;
    }
    case ControlKind::Label:
      putText(top, left, s.text, plain, s.width);
      break;
    case ControlKind::PictureBox: {
      drawFrame(top, left, s.height, s.width, plain);
      for (int r = 0; r < s.height - 2; ++r) {
        std::string_view l = r < static_cast<int>(c.picture.size()) ? std::string_view(c.picture[r])
                                                                    : std::string_view();
        putText(top + 1 + r, left + 1, l, plain, s.width - 2);
      }
      break;
    }
  }
}

void TerminalUi::drawWindow() {
  Style frame = colour(formColour_, 0, false, true);
  for (int r = 0; r < windowRows; ++r) fill(r, 0, screenColumns, colour(7, 0));
  drawFrame(0, 0, windowRows, screenColumns, frame);
  std::string cap = " " + caption_ + " ";
  putText(0, (screenColumns - static_cast<int>(cap.size())) / 2, cap, frame,
          static_cast<int>(cap.size()));
  for (Control& c : controls_) drawControl(c, c.layout.name == focus_);
}

void TerminalUi::drawTextScreen() {
  // The grid counts rows and columns from 1, curses from 0.
  for (int r = 1; r <= lines_; ++r)
    for (int c = 1; c <= screenColumns; ++c) {
      const TextCell& cell = grid_.cell(r, c);
      put(r - 1, c - 1, glyphOf(cell.byte), colour(cell.foreground, cell.background));
    }
}

// Redraws the whole picture: window or text screen first, then the open box on top, then the
// cursor. Curses compares the result with what is on the terminal and sends just the differences.
void TerminalUi::render() {
  if (!started_) return;
  // -1 means that nothing asked for a cursor. The drawing code below overwrites it when an input
  // field has the focus.
  cursorRow_ = cursorCol_ = -1;
  erase();
  if (tooSmall_) {
    drawTooSmall();
  } else {
    if (windowShown_)
      drawWindow();
    else
      drawTextScreen();
    if (overlay_) overlay_();
  }
  if (cursorRow_ >= 0 && !tooSmall_) {
    curs_set(1);
    move(cursorRow_, cursorCol_);
  } else {
    curs_set(0);
  }
  refresh();
}

// ---------------- Window ----------------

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

// The pointers lead into controls_ and hold until create() fills it anew. The stable sort keeps
// controls with equal tabIndex in the order they were created.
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
  // The second modulo repairs negative values: with 3 controls, from 0 one step back gives -1,
  // plus 3 is 2, the last one.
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

// Writes the layout text and the editor, because text() reads one or the other depending on the
// kind of control.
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
  // The option buttons of the window form a single group, so switching one on first switches all
  // of them off.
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
  // Starts on the entry that matches the current text, or on the first one when none does.
  for (int i = 0; i < n; ++i)
    if (c.items[i] == c.editor.text()) chosen = i;
  // Worked out anew for drawing and for clicks, since the terminal may change size while the list
  // is open.
  auto geometry = [&](int& top, int& left, int& height) {
    height = n + 2;
    left = innerLeft + c.layout.column;
    top = innerTop + c.layout.row + 1;
    // A list that does not fit below opens upwards. With lines_ at 25, 5 entries and row 20, the
    // height is 7 and top 22 would end at 29, so top becomes 14 and the list ends just above the
    // control.
    if (top + height > lines_) top = innerTop + c.layout.row - height;
    if (top < 0) top = 0;
  };
  // Captures local variables by reference, so overlay_ must be emptied before this method returns.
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
      // Just the inside of the frame counts, which keeps the index between 0 and n - 1. A click
      // elsewhere closes the list and keeps the old text.
      if (k.row > top && k.row < top + height - 1 && k.col > left &&
          k.col < left + c.layout.width - 1)
        c.editor.setText(c.items[k.row - top - 1]);
      break;
    }
  }
  overlay_ = nullptr;
}

// Returns a name only for a button, which ends waitForClick(). Other controls react here and give
// an empty string.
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
        // Cell within the field, -1 on the left border, which counts as the first visible
        // character. With the view starting at 5, a click on the third cell puts the caret at 7.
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
        // Shows the focus on the clicked button before the caller goes to work.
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
        // The editor gets the key first, so a space is typed into the text. Enter is refused by
        // editKey() and moves on to the next control.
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
          // Going up adds n - 1, one step back without a negative value: from 0 in a group of 4 it
          // gives 3.
          at = (at + (k.code == KEY_DOWN ? 1 : n - 1)) % n;
          focus_ = group[at]->layout.name;
          setSelected(focus_, true);
        }
        break;
      }
      case ControlKind::DropDown: {
        // Down with a modifier has no fixed code in curses, so it is recognised by its name, which
        // starts with kDN. keyname may return null, hence the empty string.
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

// ---------------- Dialogs ----------------

Answer TerminalUi::messageBox(std::string_view message, std::string_view title, Buttons buttons) {
  // The answer when there is no terminal, on Esc and when the program is being ended: Cancel if
  // the box offers it, otherwise Ok.
  Answer safe = buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
  if (!started_) return safe;
  int focused = 0, scroll = 0;
  // Filled by the overlay during render(), then read by the key and mouse code. This is why the
  // loop draws before it waits.
  BoxLayout b;
  overlay_ = [&] {
    b = layoutMessageBox(message, title, buttonsWidth(buttons), lines_);
    int maxScroll = static_cast<int>(b.lines.size()) - b.visibleLines;
    // The keys below change scroll without checking it, and the limits are applied here. With 12
    // lines and 8 visible, Page Down from 0 asks for 8 and gets 4.
    scroll = std::clamp(scroll, 0, std::max(maxScroll, 0));
    Style s = colour(0, 7);
    drawBox(b.top, b.left, b.height, b.width, title, s);
    for (int i = 0; i < b.visibleLines; ++i)
      putText(b.top + 1 + i, b.left + boxMargin, b.lines[scroll + i], s, b.textWidth);
    if (scroll > 0) putText(b.top, b.left + b.width - 9, moreAbove, s, 6);
    if (scroll < maxScroll) putText(b.top + b.height - 1, b.left + b.width - 9, moreBelow, s, 6);
    drawButtons(b.top + b.height - 2, b.left, b.width, buttons, focused);
  };
  Answer answer = safe;
  for (;;) {
    render();
    Key k = nextKey(std::nullopt);
    if (k.kind == Key::End) break;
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
      // With two buttons a step in either direction reaches the other one, so the three keys share
      // a line. With one button the focus stays at 0.
      if (k.code == KEY_LEFT || k.code == KEY_RIGHT || k.code == KEY_BTAB)
        focused = (focused + 1) % count;
      if (k.code == KEY_UP) --scroll;
      if (k.code == KEY_DOWN) ++scroll;
      if (k.code == KEY_PPAGE) scroll -= b.visibleLines;
      if (k.code == KEY_NPAGE) scroll += b.visibleLines;
      continue;
    }
    if (k.kind == Key::Mouse && k.row == b.top + b.height - 2) {
      // Must match the placement in drawButtons(). A box at column 10 that is 41 wide starts OK at
      // 20, ending at 27, and Cancel at 31, ending at 40.
      int at = b.left + (b.width - buttonsWidth(buttons)) / 2;
      int okEnd = at + static_cast<int>(okCaption.size());
      int cancelStart = okEnd + buttonGap;
      if (k.col >= at && k.col < okEnd) {
        answer = Answer::Ok;
        break;
      }
      if (buttons == Buttons::OkCancel && k.col >= cancelStart &&
          k.col < cancelStart + static_cast<int>(cancelCaption.size())) {
        answer = Answer::Cancel;
        break;
      }
    }
  }
  // The overlay refers to local variables of this call and has to go before the next render().
  overlay_ = nullptr;
  render();
  return answer;
}

std::string TerminalUi::inputBox(std::string_view prompt, std::string_view title,
                                 std::string_view defaultAnswer) {
  // An empty string is also the result of Cancel, Esc and an end request, so callers cannot tell
  // these from an empty answer.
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
      putText(b.top + 1 + i, b.left + boxMargin, b.lines[i], s, b.textWidth);
    fieldRow = b.top + 2 + b.visibleLines;
    std::size_t from = editor.viewStart(b.textWidth);
    std::string_view t = editor.text();
    t = from < t.size() ? t.substr(from) : std::string_view{};
    putText(fieldRow, b.left + boxMargin, t, colour(15, 0, !useColour_, focused == 0), b.textWidth);
    if (focused == 0) {
      cursorRow_ = fieldRow;
      cursorCol_ = b.left + boxMargin + static_cast<int>(editor.caret() - from);
    }
    drawButtons(b.top + b.height - 2, b.left, b.width, Buttons::OkCancel, focused - 1);
  };
  std::string answer;
  for (;;) {
    render();
    Key k = nextKey(std::nullopt);
    if (k.kind == Key::End) break;
    // Space belongs to the text while the field has the focus and presses a button otherwise.
    // Enter in the field counts as OK.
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
      // Adding 2 modulo 3 is one step back: from the field, 0, to Cancel, 2.
      focused = (focused + 2) % 3;
      continue;
    }
    if (focused == 0) {
      editKey(editor, k);
    } else if (k.kind == Key::Function && (k.code == KEY_LEFT || k.code == KEY_RIGHT)) {
      focused = focused == 1 ? 2 : 1;
    }
    if (k.kind == Key::Mouse) {
      int at = b.left + (b.width - buttonsWidth(Buttons::OkCancel)) / 2;
      int okEnd = at + static_cast<int>(okCaption.size());
      int cancelStart = okEnd + buttonGap;
      int row = b.top + b.height - 2;
      if (k.row == fieldRow && k.col >= b.left + boxMargin &&
          k.col < b.left + boxMargin + b.textWidth) {
        focused = 0;
        // The click is counted from the first visible character, as in drawing, so it lands right
        // in a scrolled text too.
        editor.setCaret(editor.viewStart(b.textWidth) +
                        static_cast<std::size_t>(k.col - b.left - boxMargin));
      } else if (k.row == row && k.col >= at && k.col < okEnd) {
        answer = editor.text();
        break;
      } else if (k.row == row && k.col >= cancelStart &&
                 k.col < cancelStart + static_cast<int>(cancelCaption.size())) {
        break;
      }
    }
  }
  overlay_ = nullptr;
  render();
  return answer;
}

// ---------------- TextScreen ----------------

void TerminalUi::setTextMode() {
  if (!windowShown_) render();
}

// The border is not drawn: a terminal has no area around its text.
void TerminalUi::setColours(int foreground, int background, int) {
  grid_.setColours(foreground & 15, background & 15);
}

void TerminalUi::clear() {
  grid_.clear();
  if (!windowShown_) render();
}

void TerminalUi::print(std::string_view text) {
  grid_.print(text);
  if (!windowShown_) render();
}

void TerminalUi::endLine() {
  grid_.endLine();
  if (!windowShown_) render();
}

int TerminalUi::column() const { return grid_.cursorColumn(); }

std::string TerminalUi::inputLine(std::string_view prompt) {
  grid_.print(prompt);
  grid_.print("? ");
  // Done before the overlay reads the cursor position, which is where the typed text begins.
  grid_.settleCursor();
  LineEditor editor;
  overlay_ = [&] {
    // While the window covers the text screen the input line is not drawn, though keys still reach
    // the editor.
    if (windowShown_) return;
    int row = grid_.cursorRow() - 1, col = grid_.cursorColumn() - 1;
    int width = screenColumns - col;
    std::size_t from = editor.viewStart(width);
    std::string_view t = editor.text();
    t = from < t.size() ? t.substr(from) : std::string_view{};
    putText(row, col, t, colour(grid_.foreground(), grid_.background()), width);
    cursorRow_ = row;
    cursorCol_ = col + static_cast<int>(editor.caret() - from);
  };
  for (;;) {
    // Without a terminal the line is taken as empty, yet prompt and line end still go into the
    // grid.
    if (!started_) break;
    render();
    Key k = nextKey(std::nullopt);
    if (k.kind == Key::End) {
      editor.setText("");
      break;
    }
    if (isEnterKey(k)) break;
    editKey(editor, k);
  }
  overlay_ = nullptr;
  // Until now the typed text was drawn by the overlay alone. Printing it makes it part of the kept
  // screen.
  grid_.print(editor.text());
  grid_.endLine();
  render();
  return editor.text();
}

// Looks for a key without waiting, for use inside a running computation. It returns a code page
// 850 byte, a control code, or keyNone when there is nothing usable.
int TerminalUi::pollKey() {
  if (!started_) return keyNone;
  if (endSignal != 0) return keyEscape;  // stops a running computation
  for (;;) {
    timeout(0);
    wint_t ch = 0;
    int r = wget_wch(stdscr, &ch);
    if (r == ERR) return keyNone;
    if (r == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        noteSize();
        render();
        continue;
      }
      if (ch == KEY_ENTER) return '\r';
      return keyNone;  // function keys and clicks mean nothing here
    }
    if (ch == 3) {
      endSignal = SIGINT;
      return keyEscape;
    }
    if (ch == U'\n') return '\r';
    // Control codes such as Esc, 27, and Tab, 9, are passed on unchanged.
    if (ch < 0x20 || ch == 0x7F) return static_cast<int>(ch);
    std::optional<unsigned char> b = byteOf(static_cast<char32_t>(ch));
    return b ? *b : keyNone;
  }
}

void TerminalUi::pause(int seconds) {
  if (!started_ || seconds <= 0) return;
  Clock::time_point deadline = Clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    Key k = nextKey(deadline);
    // A typed key ends the pause and stays waiting for the next pollKey().
    if (k.kind == Key::Char) unget_wch(static_cast<wchar_t>(k.ch));
    // A mouse click does not end the pause: the loop goes on with the same deadline, so the total
    // time stays the same.
    if (k.kind == Key::None || k.kind == Key::End || k.kind == Key::Char || k.kind == Key::Function)
      return;
  }
}

// ---------------- Speaker ----------------

void TerminalUi::tone(int, double) {
  // The terminal bell has neither pitch nor length, so both arguments are ignored. A run of tones
  // rings once, until nextKey() is called again.
  if (!started_ || toneRung_) return;
  toneRung_ = true;
  beep();
}

}  // namespace platform
