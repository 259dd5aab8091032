// The standard input and output as a LineTerminal: the input's terminal
// in raw mode (no echo, no line editing, Ctrl-C a key like any other) until
// the object goes, and SIGTERM and SIGHUP ending the wait for a key instead
// of the program, so the settings are always put back.
#pragma once

#include <signal.h>
#include <termios.h>

#include <memory>
#include <string>

#include "platform/line_terminal.h"

namespace platform {

class RawTerminal : public LineTerminal {
 public:
  // The terminal, or null with `fault` set when the standard input or
  // output is no terminal or cannot be set.
  static std::unique_ptr<RawTerminal> open(std::string& fault);
  ~RawTerminal() override;
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

  Key readKey(std::chrono::milliseconds timeout) override;
  Status write(std::string_view bytes) override;

 private:
  RawTerminal() = default;
  termios saved_{};
  struct ::sigaction savedTerm_ {
  }, savedHup_{};
};

}  // namespace platform
