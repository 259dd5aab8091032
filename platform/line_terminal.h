// A terminal for one line that is written again and again (the countdown of
// "sunrise today --watch"): the keys as they are typed, without echo and
// without waiting for Enter, and the bytes of the line written as they are.
// The terminal is handed back as it was when the object goes.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "platform/status.h"

namespace platform {

class LineTerminal {
 public:
  virtual ~LineTerminal() = default;
  // What waiting for a key gave: a key's byte, nothing in the time, or the
  // end (the terminal went away, or the program was asked to end).
  struct Key {
    enum class Kind { byte, none, end };
    Kind kind = Kind::none;
    char byte = 0;
  };
  // Waits up to `timeout` for a key.
  virtual Key readKey(std::chrono::milliseconds timeout) = 0;
  // Writes the bytes as they are: the caller makes them safe.
  virtual Status write(std::string_view bytes) = 0;
  // The terminal's width in columns now (it follows a resize); 0 when it is
  // not known, and the line is then not fitted to it.
  virtual int columns() { return 0; }
};

}  // namespace platform
