// Reading the keyboard and the mouse: the keys as curses decodes them, the
// Home and End sequences it does not know, Ctrl-C as the request to end, a
// resized or lost terminal, and the editing keys of a text field.
#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <string>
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

// ---- from the bytes of the terminal to keys ----
// curses decodes the function keys and the mouse reports that TERM names;
// the text bytes and every sequence it does not know are decoded here, so
// that a byte that is no character (an invalid UTF-8 byte, any byte above
// 127 without a UTF-8 locale) is dropped alone and an unknown escape
// sequence is dropped whole, and every key after them is kept.

namespace {

// How long the rest of a character or of an escape sequence may take to
// come after its first byte, in milliseconds: curses's escape delay, which
// its own decoding waits too (a terminal sends them in one piece).
int sequenceWait() { return std::max(get_escdelay(), 1); }
// An escape sequence longer than this is no sequence a terminal sends.
constexpr int longestSequence = 256;

bool isCsiFinal(int b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

int TerminalUi::readInput(int waitMilliseconds) {
  if (!inputAhead_.empty()) {
    int b = inputAhead_.front();
    inputAhead_.pop_front();
    return b;
  }
  timeout(waitMilliseconds);
  return wgetch(stdscr);
}

// After ESC [ : the rest of a control sequence, read to its final byte.
// Mouse reports curses did not take (the SGR form "<b;x;yM" and the X10
// form "M" and three bytes) become clicks; every other sequence is dropped.
TerminalUi::Key TerminalUi::readControlSequence() {
  std::string body;
  int final = ERR;
  while (static_cast<int>(body.size()) < longestSequence) {
    int b = readInput(sequenceWait());
    if (b == ERR || b >= 0x100) break;
    if (isCsiFinal(b)) {
      final = b;
      break;
    }
    body.push_back(static_cast<char>(b));
  }
  if (final == 'M' && body.empty()) {
    int report[3];
    for (int& r : report)
      if ((r = readInput(sequenceWait())) == ERR || r >= 0x100) return Key{};
    if (report[0] - 32 == 0) return Key{Key::Mouse, 0, 0, report[2] - 33, report[1] - 33};
    return Key{};
  }
  if ((final == 'M' || final == 'm') && body.starts_with("<")) {
    int button = -1, col = 0, row = 0;
    if (std::sscanf(body.c_str() + 1, "%d;%d;%d", &button, &col, &row) == 3 && final == 'M' &&
        button == 0)
      return Key{Key::Mouse, 0, 0, row - 1, col - 1};
  }
  return Key{};
}

// After ESC ] (and P, _, ^, X): a string sequence, dropped up to its end
// (BEL, or ESC \).
void TerminalUi::skipStringSequence() {
  int previous = 0;
  for (int i = 0; i < longestSequence; ++i) {
    int b = readInput(sequenceWait());
    if (b == ERR || b == 7 || (previous == 27 && b == '\\')) return;
    previous = b;
  }
}

// One key from the terminal within `waitMilliseconds`, or a None key when
// nothing came or what came was dropped.
TerminalUi::Key TerminalUi::readKey(int waitMilliseconds) {
  int b = readInput(waitMilliseconds);
  if (b == ERR) return Key{};
  if (b >= 0x100) {
    if (b == KEY_MOUSE) {
      MEVENT m{};
      // A click acts on its press; the release and the other buttons mean nothing.
      if (getmouse(&m) != OK || !(m.bstate & BUTTON1_PRESSED)) return Key{};
      return Key{Key::Mouse, 0, 0, m.y, m.x};
    }
    return Key{Key::Function, 0, b};
  }
  if (b == 27) {
    // ESC alone is the Escape key; what comes with it is a sequence curses
    // did not know.
    int next = readInput(0);
    if (next == ERR) return Key{Key::Char, 27};
    if (next == '[') return readControlSequence();
    if (next == 'O') {
      (void)readInput(sequenceWait());
      return Key{};
    }
    if (next == ']' || next == 'P' || next == '_' || next == '^' || next == 'X') {
      skipStringSequence();
      return Key{};
    }
    inputAhead_.push_front(next);
    return Key{Key::Char, 27};
  }
  if (b < 0x80) return Key{Key::Char, static_cast<char32_t>(b)};
  // A character of several bytes, as the locale reads them.
  std::string bytes(1, static_cast<char>(b));
  for (;;) {
    wchar_t wc = 0;
    std::mbstate_t state{};
    std::size_t r = std::mbrtowc(&wc, bytes.data(), bytes.size(), &state);
    if (r != static_cast<std::size_t>(-1) && r != static_cast<std::size_t>(-2))
      return Key{Key::Char, static_cast<char32_t>(wc)};
    int more = ERR;
    if (r == static_cast<std::size_t>(-2) && bytes.size() < MB_LEN_MAX) {
      more = readInput(sequenceWait());
      if (more != ERR && more < 0x100) {
        bytes.push_back(static_cast<char>(more));
        continue;
      }
    }
    // No character: the first byte is dropped, the others are read again.
    if (more != ERR) inputAhead_.push_front(more);
    for (std::size_t i = bytes.size(); i-- > 1;)
      inputAhead_.push_front(static_cast<unsigned char>(bytes[i]));
    return Key{};
  }
}

// A resize redraws the window; Ctrl-C (the terminal is in raw mode) asks the
// program to end, and so does a terminal that went away: it reads as an
// endless stream of nothing. Key::None: nothing was typed (or a byte that is
// no key was dropped).
std::optional<TerminalUi::Key> TerminalUi::readOwnKey(int waitMilliseconds) {
  const bool nothingAhead = inputAhead_.empty();
  Key k = readKey(waitMilliseconds);
  if (k.kind == Key::None) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (nothingAhead && poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)))
      requestEnd(SIGHUP);
    return k;
  }
  if (k.kind == Key::Function && k.code == KEY_RESIZE) {
    noteSize();
    render();
    return std::nullopt;
  }
  if (k.kind == Key::Char && k.ch == 3) {
    requestEnd(SIGINT);
    return std::nullopt;
  }
  return k;
}

TerminalUi::Key TerminalUi::nextKey(std::optional<Clock::time_point> deadline) {
  toneRung_ = false;
  for (;;) {
    if (endSignal != 0) {
      // The program is being ended; if it keeps on asking, leave anyway.
      if (++waitsAfterEnd_ > 1000) leaveNow();
      return Key{Key::End};
    }
    if (!keysAhead_.empty()) {
      Key k = keysAhead_.front();
      keysAhead_.pop_front();
      return k;
    }
    int wait = 100;
    if (deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now());
      if (left.count() <= 0) return Key{Key::None};
      wait = static_cast<int>(std::min<long long>(left.count(), 100));
    }
    const std::optional<Key> k = readOwnKey(wait);
    if (!k || k->kind == Key::None || tooSmall_) continue;
    return *k;
  }
}

bool TerminalUi::checkForEnd() {
  // More keys than anyone types during one wait are not kept.
  constexpr std::size_t keptKeys = 256;
  if (!started_) return false;
  while (endSignal == 0) {
    const bool nothingAhead = inputAhead_.empty();
    const std::optional<Key> k = readOwnKey(0);
    if (!k) continue;  // a resize, or Ctrl-C: then the loop ends
    if (k->kind == Key::None) {
      if (!nothingAhead) continue;  // a dropped byte: the next ones are read again
      break;
    }
    if (keysAhead_.size() < keptKeys) keysAhead_.push_back(*k);
  }
  return endSignal != 0;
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
  for (;;) {
    if (endSignal != 0) return keyEscape;  // stops a running computation
    Key k;
    if (!keysAhead_.empty()) {
      // Keys kept by nextKey() and checkForEnd(), which took resizes and Ctrl-C.
      k = keysAhead_.front();
      keysAhead_.pop_front();
    } else {
      const std::optional<Key> read = readOwnKey(0);
      if (!read) continue;
      k = *read;
      if (k.kind == Key::None && !inputAhead_.empty()) continue;  // a dropped byte
    }
    switch (k.kind) {
      case Key::Function:
        return k.code == KEY_ENTER ? '\r' : keyNone;  // other function keys mean nothing here
      case Key::Char: {
        if (k.ch == U'\n') return '\r';
        if (k.ch < 0x20 || k.ch == 0x7F) return static_cast<int>(k.ch);
        std::optional<unsigned char> b = byteOf(k.ch);
        return b ? *b : keyNone;
      }
      default:
        return keyNone;  // nothing, or a click: it means nothing here
    }
  }
}

}  // namespace platform
