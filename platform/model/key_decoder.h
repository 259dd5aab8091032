// The keyboard and the mouse from the bytes a terminal sends: the keys of
// the terminal's own sequences (a table the caller gives, as its terminal
// database names them), Escape and Alt, the mouse reports in the SGR and in
// the X10 encoding, the characters in UTF-8 or in a single-byte character
// set, and every other escape sequence recognised so that it is dropped
// whole. No terminal and no clock: the caller feeds the bytes as they come
// and says when the wait for the rest of a sequence ran out.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One key sequence of the terminal and the code the caller gives its key.
struct KeySequence {
  std::string bytes;
  int code = 0;
};

// Home and End as terminals send them whatever their terminal type claims:
// tmux and screen send ESC [1~ and ESC [4~ also under an xterm type, rxvt
// ESC [7~ and ESC [8~, xterm outside keypad mode ESC [H and ESC [F, and in
// keypad mode ESC OH and ESC OF. Adds each to `keys` under `homeCode` or
// `endCode`, unless it is a sequence of `keys` already, or one of them
// starts with it, or it starts with one of them: the terminal's own
// sequences win.
void addHomeAndEndAliases(std::vector<KeySequence>& keys, int homeCode, int endCode);

// What the bytes were: a character, a key of the table, a mouse report, or
// bytes that are none of these and are dropped.
struct KeyEvent {
  enum class Kind { Character, Key, MousePress, MouseRelease, MouseMove, Dropped };
  Kind kind = Kind::Dropped;
  char32_t character = 0;  // Character: 27 is the Escape key
  int code = 0;            // Key: its code in the table
  bool alt = false;        // Character, Key: an ESC came before it (the Alt key held)
  // Mouse: 1 to 3 the buttons, 4 and 5 the wheel up and down, 6 to 11 the
  // other buttons; 0 a release or a move that names no button. The keys
  // held with the mouse (Shift, Alt, Ctrl) are not told apart.
  int button = 0;
  int row = 0, column = 0;  // Mouse: the cell, counted from 0; negative off the screen
  std::string bytes;        // what it was read from, the ESC of an Alt included

  bool operator==(const KeyEvent&) const = default;
};

// The characters of the bytes 128 to 255 in a single-byte character set,
// 0 where a byte is no character (all of them for plain ASCII).
using UpperHalf = std::array<char32_t, 128>;

class KeyDecoder {
 public:
  // Characters in UTF-8.
  explicit KeyDecoder(std::vector<KeySequence> keys = {});
  // Characters in a single-byte set.
  KeyDecoder(std::vector<KeySequence> keys, const UpperHalf& singleByte);

  // The next byte from the terminal.
  void feed(unsigned char byte);
  // No byte came within the wait for the rest of a sequence: what came so
  // far is decided as it stands (an ESC alone is the Escape key, a sequence
  // cut off is dropped). A mouse report waits for its bytes however long
  // they take, as a terminal never leaves one unfinished.
  void waitRanOut();
  // True while what came so far waits for its rest: the caller waits for
  // the next byte no longer than the sequence wait (a terminal sends a
  // sequence in one piece), and calls waitRanOut() when none came.
  bool waiting() const;

  // The events decoded so far, in order, the oldest first.
  bool ready() const { return !events_.empty(); }
  std::optional<KeyEvent> take();

 private:
  enum class State {
    Idle,             // between keys
    Match,            // a proper beginning of a sequence of the table
    AfterEscape,      // an ESC that matched no sequence of the table
    ControlSequence,  // ESC [ and its bytes up to a final byte
    SingleShift,      // ESC O: one more byte
    StringSequence,   // ESC ] (or P, _, ^, X) up to BEL or ESC backslash
    Character,        // the first bytes of a UTF-8 character
    X10Report,        // ESC [ M and the report's three bytes
  };

  void step(unsigned char byte, bool useKeys);
  void start(unsigned char byte, bool useKeys);
  void afterEscape(unsigned char byte);
  void controlSequence(unsigned char byte);
  void finishControlSequence();
  void stringSequence(unsigned char byte);
  void character(unsigned char byte);
  void x10Report(unsigned char byte);
  void giveUpMatch();
  void dropFirstAndReadAgain(std::string rest);
  void drop();
  void emitKey(int code);
  void emit(KeyEvent event);
  bool inSgrReport() const;

  std::vector<KeySequence> keys_;  // sorted by their bytes
  std::optional<UpperHalf> singleByte_;
  State state_ = State::Idle;
  std::string sequence_;  // the bytes of what is being read, from its first
  std::size_t characterLength_ = 0;
  bool alt_ = false;  // an ESC waits to be the Alt of the next key
  std::deque<KeyEvent> events_;
};

}  // namespace platform
