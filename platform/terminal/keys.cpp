// Reading the keyboard and the mouse: the bytes of the terminal handed to
// the key decoder, Ctrl-C as the request to end, a resized or lost
// terminal, and the editing keys of a text field.
#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

#include "platform/model/code_page.h"
#include "platform/terminal/session_state.h"
#include "platform/terminal/terminal_ui.h"

namespace platform {

namespace {

// How long the rest of a character or of an escape sequence may take to
// come after the byte before it, in milliseconds: curses's escape delay (a
// terminal sends them in one piece).
int sequenceWait() { return std::max(get_escdelay(), 1); }

// The key codes curses gives the keys of the terminal database: its own
// below KEY_MAX, those of the extended names (kDN3, ...) above it.
constexpr int lastKeyCode = KEY_MAX + 2048;
static_assert(lastKeyCode < keyModifiedDown);

// The characters of the locale's bytes 128 to 255, for a locale that is
// not UTF-8.
UpperHalf localeUpperHalf() {
  UpperHalf half{};
  for (int b = 0x80; b <= 0xFF; ++b) {
    const char byte = static_cast<char>(b);
    wchar_t wc = 0;
    std::mbstate_t state{};
    if (std::mbrtowc(&wc, &byte, 1, &state) == 1) half[b - 0x80] = static_cast<char32_t>(wc);
  }
  return half;
}

}  // namespace

// curses knows the key sequences of the terminal database once keypad mode
// is on and the mouse is set up (which may add a report's beginning): they
// are taken from it for the decoder, and curses decodes none from then on,
// so that every byte comes to the decoder as it was sent. Keypad mode stays
// on: curses still switches the terminal's keypad to the sequences of the
// database, and back, on every start and end.
KeyDecoder terminalKeyDecoder(bool utf8) {
  std::vector<KeySequence> keys;
  for (int code = KEY_MIN; code < lastKeyCode; ++code) {
    // Asked before the key leaves curses: the names of the extended keys are
    // found through its table.
    const char* name = keyname(code);
    const bool modifiedDown = name != nullptr && std::string_view(name).starts_with("kDN");
    std::vector<std::string> bound;
    for (int n = 0;; ++n) {
      char* s = keybound(code, n);
      if (s == nullptr) break;
      bound.emplace_back(s);
      std::free(s);
    }
    for (const std::string& bytes : bound) {
      define_key(bytes.c_str(), 0);
      // The decoder reads the mouse reports of both encodings itself.
      if (code != KEY_MOUSE) keys.push_back({bytes, modifiedDown ? keyModifiedDown : code});
    }
  }
  addHomeAndEndAliases(keys, KEY_HOME, KEY_END);
  if (utf8) return KeyDecoder(std::move(keys));
  return KeyDecoder(std::move(keys), localeUpperHalf());
}

// A decoded event as a key of the window: a click is the press of the
// first button; the Alt of a key is Escape, and the key comes next.
TerminalUi::Key TerminalUi::keyOf(const KeyEvent& e) {
  Key k;
  switch (e.kind) {
    case KeyEvent::Kind::Character:
      k = Key{Key::Char, e.character};
      break;
    case KeyEvent::Kind::Key:
      k = Key{Key::Function, 0, e.code};
      break;
    case KeyEvent::Kind::MousePress:
      if (e.button == 1) k = Key{Key::Mouse, 0, 0, e.row, e.column};
      break;
    default:
      break;  // a release, a move, another button, dropped bytes: nothing
  }
  if (e.alt) {
    keyAfterEscape_ = k;
    return Key{Key::Char, 27};
  }
  return k;
}

bool TerminalUi::inputAhead() const { return keyAfterEscape_ || decoder_.ready(); }

// One key from the terminal within `waitMilliseconds`, or a None key when
// nothing came, or what came was dropped or is the beginning of a mouse
// report.
TerminalUi::Key TerminalUi::readKey(int waitMilliseconds) {
  if (keyAfterEscape_) {
    const Key k = *keyAfterEscape_;
    keyAfterEscape_.reset();
    return k;
  }
  int wait = waitMilliseconds;
  for (;;) {
    if (const std::optional<KeyEvent> e = decoder_.take()) return keyOf(*e);
    const bool inSequence = decoder_.waiting();
    timeout(inSequence ? sequenceWait() : wait);
    const int b = wgetch(stdscr);
    if (b == ERR) {
      if (!inSequence) return Key{};
      decoder_.waitRanOut();
      continue;
    }
    // KEY_RESIZE: the one key curses still makes.
    if (b >= 0x100) return Key{Key::Function, 0, b};
    decoder_.feed(static_cast<unsigned char>(b));
    wait = 0;
  }
}

// A resize redraws the window; Ctrl-C (the terminal is in raw mode) asks the
// program to end, and so does a terminal that went away: it reads as an
// endless stream of nothing. Key::None: nothing was typed (or a byte that is
// no key was dropped).
std::optional<TerminalUi::Key> TerminalUi::readOwnKey(int waitMilliseconds) {
  const bool nothingAhead = !inputAhead();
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
    const bool nothingAhead = !inputAhead();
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
      if (k.kind == Key::None && inputAhead()) continue;  // a dropped byte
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
