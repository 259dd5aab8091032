// Reading the keyboard and the mouse: the keys as curses decodes them, the
// Home and End sequences it does not know, Ctrl-C as the request to end, a
// resized or lost terminal, and the editing keys of a text field.
#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "platform/model/code_page.h"
#include "platform/terminal/session_state.h"
#include "platform/terminal/terminal_ui.h"

namespace platform {

namespace {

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

}  // namespace

void defineKeyAliases() {
  for (const KeyAlias& a : keyAliases)
    if (key_defined(a.sequence) == 0) define_key(a.sequence, a.code);
}

TerminalUi::Key TerminalUi::nextKey(std::optional<Clock::time_point> deadline) {
  toneRung_ = false;
  for (;;) {
    if (endSignal != 0) {
      // The program is being ended; if it keeps on asking, leave anyway.
      if (++waitsAfterEnd_ > 1000) leaveNow();
      return Key{Key::End};
    }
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
      if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) requestEnd(SIGHUP);
      continue;
    }
    if (r == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        noteSize();
        render();
        continue;
      }
      if (ch == KEY_MOUSE) {
        MEVENT m{};
        // A click acts on its press; the release and the other buttons mean nothing.
        if (getmouse(&m) != OK || !(m.bstate & BUTTON1_PRESSED) || tooSmall_) continue;
        return Key{Key::Mouse, 0, 0, m.y, m.x};
      }
      if (tooSmall_) continue;
      return Key{Key::Function, 0, static_cast<int>(ch)};
    }
    if (ch == 3) {  // Ctrl-C in raw mode
      requestEnd(SIGINT);
      continue;
    }
    if (tooSmall_) continue;
    return Key{Key::Char, static_cast<char32_t>(ch)};
  }
}

bool TerminalUi::isEnterKey(const Key& k) {
  return (k.kind == Key::Char && (k.ch == U'\r' || k.ch == U'\n')) ||
         (k.kind == Key::Function && k.code == KEY_ENTER);
}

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
  if (key.ch == 127 || key.ch == 8) {
    editor.backspace();
    return true;
  }
  if (key.ch < 0x20) return false;
  std::optional<unsigned char> b = byteOf(key.ch);
  if (!b || !editor.insert(*b)) beep();
  return true;
}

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
      if (ch == KEY_MOUSE) {
        MEVENT m{};
        (void)getmouse(&m);  // taken off the queue: clicks mean nothing here
      }
      return keyNone;  // function keys and clicks mean nothing here
    }
    if (ch == 3) {
      requestEnd(SIGINT);
      return keyEscape;
    }
    if (ch == U'\n') return '\r';
    if (ch < 0x20 || ch == 0x7F) return static_cast<int>(ch);
    std::optional<unsigned char> b = byteOf(static_cast<char32_t>(ch));
    return b ? *b : keyNone;
  }
}

}  // namespace platform
