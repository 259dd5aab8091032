// The raw terminal of the countdown.
#include "platform/posix/raw_terminal.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Set by SIGTERM and SIGHUP while the terminal is raw: a signal handler can
// only leave a mark, which the wait for a key reads.
volatile sig_atomic_t endAsked = 0;

void askEnd(int) { endAsked = 1; }

}  // namespace

std::unique_ptr<RawTerminal> RawTerminal::open(std::string& fault) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    fault = "the standard input and output are no terminal";
    return nullptr;
  }
  std::unique_ptr<RawTerminal> terminal(new RawTerminal());
  if (tcgetattr(STDIN_FILENO, &terminal->saved_) != 0) {
    fault = std::string("the terminal's settings cannot be read: ") + std::strerror(errno);
    return nullptr;
  }
  endAsked = 0;
  struct sigaction ask {};
  ask.sa_handler = askEnd;
  sigemptyset(&ask.sa_mask);
  sigaction(SIGTERM, &ask, &terminal->savedTerm_);
  sigaction(SIGHUP, &ask, &terminal->savedHup_);
  termios raw = terminal->saved_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
    fault = std::string("the terminal cannot be set: ") + std::strerror(errno);
    sigaction(SIGTERM, &terminal->savedTerm_, nullptr);
    sigaction(SIGHUP, &terminal->savedHup_, nullptr);
    return nullptr;
  }
  return terminal;
}

RawTerminal::~RawTerminal() {
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  sigaction(SIGTERM, &savedTerm_, nullptr);
  sigaction(SIGHUP, &savedHup_, nullptr);
}

LineTerminal::Key RawTerminal::readKey(std::chrono::milliseconds timeout) {
  if (endAsked) return {Key::Kind::end};
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int ready = poll(&input, 1, static_cast<int>(timeout.count()));
  if (endAsked) return {Key::Kind::end};
  if (ready < 0) return {errno == EINTR ? Key::Kind::none : Key::Kind::end};
  if (ready == 0) return {Key::Kind::none};
  char byte = 0;
  const ssize_t got = read(STDIN_FILENO, &byte, 1);
  if (got == 1) return {Key::Kind::byte, byte};
  if (got < 0 && errno == EINTR) return {Key::Kind::none};
  return {Key::Kind::end};  // the terminal went away
}

Status RawTerminal::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Status::failure(std::string("the terminal cannot be written: ") +
                             std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Status::success();
}

}  // namespace platform
