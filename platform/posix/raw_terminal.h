// The standard input and output as a LineTerminal: the input's terminal
// in raw mode (no echo, no line editing, Ctrl-C a key like any other) until
// the object goes. Every signal that would end the program (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT, the user's and the timers' signals) ends the
// wait for a key instead; when the object goes, the settings are put back
// and the program then ends by that signal, as whoever sent it expects. A
// stop (SIGTSTP) gives the terminal its settings back for the while the
// program is stopped, and SIGCONT sets raw mode again. A resize of the
// window (SIGWINCH) ends the wait for a key at once, so that the line is
// fitted to the new width without delay.
#pragma once

#include <signal.h>
#include <termios.h>

#include <memory>
#include <string>

#include "platform/line_terminal.h"
#include "platform/posix/process_signals.h"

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
  int columns() override;

 private:
  RawTerminal() = default;
  void restoreSignals();
  static constexpr std::size_t handledCount = std::size(endSignals) + 3;
  struct ::sigaction saved_[handledCount] = {};
};

}  // namespace platform
