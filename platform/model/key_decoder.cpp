// Decoding the bytes of a terminal into keys, characters and mouse reports.
#include "platform/model/key_decoder.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/model/utf8.h"

namespace platform {

namespace {

constexpr unsigned char escape = 0x1B;
// An escape sequence longer than this is no sequence a terminal sends.
constexpr std::size_t longestSequence = 256;

bool isFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

bool eitherStartsTheOther(std::string_view a, std::string_view b) {
  return a.starts_with(b) || b.starts_with(a);
}

KeyEvent eventOf(KeyEvent::Kind kind, std::string bytes) {
  KeyEvent e;
  e.kind = kind;
  e.bytes = std::move(bytes);
  return e;
}

KeyEvent characterEvent(char32_t c, std::string bytes) {
  KeyEvent e = eventOf(KeyEvent::Kind::Character, std::move(bytes));
  e.character = c;
  return e;
}

KeyEvent escapeKey() { return characterEvent(escape, "\x1b"); }

// The mouse event of a report's button byte (the X10 byte less 32, or the
// SGR number): the low two bits the button, 32 a move, 64 the wheel, 128
// the other buttons; 4, 8 and 16 the keys held, which are not told apart.
KeyEvent mouseEvent(unsigned value, bool released, int row, int column, std::string bytes) {
  const unsigned low = value & 3;
  int button = 0;
  if (value & 128)
    button = 8 + static_cast<int>(low);
  else if (value & 64)
    button = 4 + static_cast<int>(low);
  else if (low != 3)
    button = 1 + static_cast<int>(low);
  KeyEvent e = eventOf((value & 32) ? KeyEvent::Kind::MouseMove
                       : released   ? KeyEvent::Kind::MouseRelease
                                    : KeyEvent::Kind::MousePress,
                       std::move(bytes));
  e.button = button;
  e.row = row;
  e.column = column;
  return e;
}

// The numbers of an SGR report's body "<b;x;y"; false for anything else.
bool readSgrNumbers(std::string_view body, unsigned (&numbers)[3]) {
  constexpr unsigned largest = 1u << 20;  // far past any screen
  if (!body.starts_with('<')) return false;
  std::size_t at = 1;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (at >= body.size() || body[at] != ';') return false;
      ++at;
    }
    const std::size_t first = at;
    unsigned n = 0;
    while (at < body.size() && body[at] >= '0' && body[at] <= '9') {
      n = n * 10 + static_cast<unsigned>(body[at] - '0');
      if (n > largest) return false;
      ++at;
    }
    if (at == first) return false;
    numbers[i] = n;
  }
  return at == body.size();
}

}  // namespace

void addHomeAndEndAliases(std::vector<KeySequence>& keys, int homeCode, int endCode) {
  const struct {
    const char* bytes;
    bool home;
  } aliases[] = {
      {"\033[1~", true},  {"\033[7~", true},  {"\033[H", true},  {"\033OH", true},
      {"\033[4~", false}, {"\033[8~", false}, {"\033[F", false}, {"\033OF", false},
  };
  for (const auto& a : aliases) {
    const bool taken = std::any_of(keys.begin(), keys.end(), [&](const KeySequence& k) {
      return eitherStartsTheOther(k.bytes, a.bytes);
    });
    if (!taken) keys.push_back({a.bytes, a.home ? homeCode : endCode});
  }
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> keys) : keys_(std::move(keys)) {
  std::erase_if(keys_, [](const KeySequence& k) { return k.bytes.empty(); });
  // The first of two equal sequences counts.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const KeySequence& a, const KeySequence& b) { return a.bytes < b.bytes; });
  keys_.erase(
      std::unique(keys_.begin(), keys_.end(),
                  [](const KeySequence& a, const KeySequence& b) { return a.bytes == b.bytes; }),
      keys_.end());
}

KeyDecoder::KeyDecoder(std::vector<KeySequence> keys, const UpperHalf& singleByte)
    : KeyDecoder(std::move(keys)) {
  singleByte_ = singleByte;
}

void KeyDecoder::feed(unsigned char byte) { step(byte, true); }

std::optional<KeyEvent> KeyDecoder::take() {
  if (events_.empty()) return std::nullopt;
  KeyEvent e = std::move(events_.front());
  events_.pop_front();
  return e;
}

bool KeyDecoder::inSgrReport() const {
  return state_ == State::ControlSequence && sequence_.size() > 2 && sequence_[2] == '<';
}

bool KeyDecoder::waiting() const {
  switch (state_) {
    case State::Idle:
    case State::X10Report:
      return false;
    case State::ControlSequence:
      return !inSgrReport();
    default:
      return true;
  }
}

void KeyDecoder::waitRanOut() {
  switch (state_) {
    case State::Match:
      giveUpMatch();
      // The ESC that began it had its wait: nothing came after it.
      if (state_ == State::AfterEscape) {
        state_ = State::Idle;
        sequence_.clear();
        emit(escapeKey());
      }
      return;
    case State::AfterEscape:
      state_ = State::Idle;
      sequence_.clear();
      emit(escapeKey());
      return;
    case State::ControlSequence:
      if (!inSgrReport()) drop();
      return;
    case State::SingleShift:
    case State::StringSequence:
      drop();
      return;
    case State::Character:
      dropFirstAndReadAgain(sequence_.substr(1));
      return;
    case State::Idle:
    case State::X10Report:
      return;
  }
}

void KeyDecoder::step(unsigned char byte, bool useKeys) {
  switch (state_) {
    case State::Idle:
      start(byte, useKeys);
      return;
    case State::Match: {
      sequence_.push_back(static_cast<char>(byte));
      const auto at =
          std::lower_bound(keys_.begin(), keys_.end(), sequence_,
                           [](const KeySequence& k, const std::string& s) { return k.bytes < s; });
      if (at != keys_.end() && at->bytes == sequence_) {
        // The shortest sequence that matches is the key, as curses and
        // terminals have it.
        const int code = at->code;
        state_ = State::Idle;
        emitKey(code);
      } else if (at == keys_.end() || !at->bytes.starts_with(sequence_)) {
        giveUpMatch();
      }
      return;
    }
    case State::AfterEscape:
      afterEscape(byte);
      return;
    case State::ControlSequence:
      controlSequence(byte);
      return;
    case State::SingleShift:
      sequence_.push_back(static_cast<char>(byte));
      drop();
      return;
    case State::StringSequence:
      stringSequence(byte);
      return;
    case State::Character:
      character(byte);
      return;
    case State::X10Report:
      x10Report(byte);
      return;
  }
}

// The first byte of a key; `useKeys` false when it began a sequence of the
// table that came to nothing, so that it is read on its own.
void KeyDecoder::start(unsigned char byte, bool useKeys) {
  sequence_.assign(1, static_cast<char>(byte));
  if (useKeys) {
    const auto at =
        std::lower_bound(keys_.begin(), keys_.end(), sequence_,
                         [](const KeySequence& k, const std::string& s) { return k.bytes < s; });
    if (at != keys_.end() && at->bytes.starts_with(sequence_)) {
      if (at->bytes.size() == 1) {
        emitKey(at->code);
      } else {
        state_ = State::Match;
      }
      return;
    }
  }
  if (byte == escape) {
    state_ = State::AfterEscape;
    return;
  }
  const bool ascii = byte < 0x80;
  if (ascii || singleByte_) {
    const char32_t c = ascii ? byte : (*singleByte_)[byte - 0x80];
    if (c == 0 && !ascii) {
      drop();
    } else {
      emit(characterEvent(c, std::move(sequence_)));
      sequence_.clear();
    }
    return;
  }
  // Overlong forms and values past U+10FFFF are refused once complete.
  characterLength_ = utf8SequenceLength(byte);
  if (characterLength_ == 0) {
    drop();
    return;
  }
  state_ = State::Character;
}

// After an ESC: the sequences that begin with ESC and a letter, ESC again
// (Escape, and the second one read afresh), or an Alt key.
void KeyDecoder::afterEscape(unsigned char byte) {
  switch (byte) {
    case '[':
      state_ = State::ControlSequence;
      sequence_.push_back(static_cast<char>(byte));
      return;
    case 'O':
      state_ = State::SingleShift;
      sequence_.push_back(static_cast<char>(byte));
      return;
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X':
      state_ = State::StringSequence;
      sequence_.push_back(static_cast<char>(byte));
      return;
    case escape:
      state_ = State::Idle;
      sequence_.clear();
      emit(escapeKey());
      start(byte, true);
      return;
    default:
      state_ = State::Idle;
      sequence_.clear();
      alt_ = true;
      start(byte, true);
      return;
  }
}

void KeyDecoder::controlSequence(unsigned char byte) {
  sequence_.push_back(static_cast<char>(byte));
  if (isFinalByte(byte)) {
    finishControlSequence();
    return;
  }
  if (sequence_.size() - 2 >= longestSequence) drop();
}

// A control sequence at its final byte: the mouse reports become mouse
// events, every other sequence is dropped.
void KeyDecoder::finishControlSequence() {
  const char final = sequence_.back();
  const std::string_view body = std::string_view(sequence_).substr(2, sequence_.size() - 3);
  if (final == 'M' && body.empty()) {
    state_ = State::X10Report;
    return;
  }
  unsigned numbers[3];
  if ((final == 'M' || final == 'm') && readSgrNumbers(body, numbers)) {
    state_ = State::Idle;
    emit(mouseEvent(numbers[0], final == 'm', static_cast<int>(numbers[2]) - 1,
                    static_cast<int>(numbers[1]) - 1, std::move(sequence_)));
    sequence_.clear();
    return;
  }
  drop();
}

// X10: the button byte and the column and row, each plus 32 and counted
// from 1; the release names no button.
void KeyDecoder::x10Report(unsigned char byte) {
  sequence_.push_back(static_cast<char>(byte));
  if (sequence_.size() < 6) return;
  const int button = static_cast<unsigned char>(sequence_[3]) - 32;
  const int column = static_cast<unsigned char>(sequence_[4]) - 33;
  const int row = static_cast<unsigned char>(sequence_[5]) - 33;
  if (button < 0) {
    drop();
    return;
  }
  const auto value = static_cast<unsigned>(button);
  const bool released = (value & (3 | 64 | 128)) == 3;
  state_ = State::Idle;
  emit(mouseEvent(value, released, row, column, std::move(sequence_)));
  sequence_.clear();
}

void KeyDecoder::stringSequence(unsigned char byte) {
  const unsigned char previous =
      sequence_.size() > 2 ? static_cast<unsigned char>(sequence_.back()) : 0;
  sequence_.push_back(static_cast<char>(byte));
  if (byte == 0x07 || (previous == escape && byte == '\\') ||
      sequence_.size() - 2 >= longestSequence)
    drop();
}

void KeyDecoder::character(unsigned char byte) {
  if ((byte & 0xC0) != 0x80) {
    std::string rest = sequence_.substr(1);
    rest.push_back(static_cast<char>(byte));
    dropFirstAndReadAgain(std::move(rest));
    return;
  }
  sequence_.push_back(static_cast<char>(byte));
  if (sequence_.size() < characterLength_) return;
  std::size_t at = 0;
  const char32_t c = readUtf8(sequence_, at);
  if (at != sequence_.size()) {
    dropFirstAndReadAgain(sequence_.substr(1));
    return;
  }
  state_ = State::Idle;
  emit(characterEvent(c, std::move(sequence_)));
  sequence_.clear();
}

// The bytes so far begin no sequence of the table: the first is read on
// its own, the others afresh.
void KeyDecoder::giveUpMatch() {
  const auto first = static_cast<unsigned char>(sequence_[0]);
  const std::string rest = sequence_.substr(1);
  state_ = State::Idle;
  sequence_.clear();
  start(first, false);
  for (char c : rest) step(static_cast<unsigned char>(c), true);
}

// No character: its first byte is dropped alone, the others are read again.
void KeyDecoder::dropFirstAndReadAgain(std::string rest) {
  sequence_.resize(1);
  drop();
  for (char c : rest) step(static_cast<unsigned char>(c), true);
}

void KeyDecoder::drop() {
  state_ = State::Idle;
  emit(eventOf(KeyEvent::Kind::Dropped, std::move(sequence_)));
  sequence_.clear();
}

// The sequence read is the key `code` of the table.
void KeyDecoder::emitKey(int code) {
  KeyEvent e = eventOf(KeyEvent::Kind::Key, std::move(sequence_));
  sequence_.clear();
  e.code = code;
  emit(std::move(e));
}

void KeyDecoder::emit(KeyEvent event) {
  if (alt_) {
    alt_ = false;
    if (event.kind == KeyEvent::Kind::Character || event.kind == KeyEvent::Kind::Key) {
      event.alt = true;
      event.bytes = "\x1b" + event.bytes;
    } else {
      events_.push_back(escapeKey());
    }
  }
  events_.push_back(std::move(event));
}

}  // namespace platform
