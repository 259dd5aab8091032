// The raw terminal of the countdown.
#include "platform/posix/raw_terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Set by a signal that ends the program while the terminal is raw: a
// signal handler can only leave a mark, which the wait for a key reads.
volatile sig_atomic_t endAsked = 0;

// The settings the terminal had, and its raw ones, for the handlers of a
// stop and of the continue after it (tcsetattr may be called there).
termios cookedSettings{};
termios rawSettings{};

void askEnd(int sig) { endAsked = sig; }

void setAgain(int) {
  const int saved = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &rawSettings);
  errno = saved;
}

// The terminal as it was for the shell while the program is stopped; raw
// again once it goes on. The stop itself is the signal's own, so that the
// system drops it where nobody could continue the program.
void stopCooked(int) {
  const int saved = errno;
  tcsetattr(STDIN_FILENO, TCSANOW, &cookedSettings);
  struct sigaction plain {
  }, handler{};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(SIGTSTP, &plain, &handler);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the program stops here
  sigaction(SIGTSTP, &handler, nullptr);
  tcsetattr(STDIN_FILENO, TCSANOW, &rawSettings);
  errno = saved;
}

// A resize only interrupts the wait for a key: the width is read anew.
void noteResize(int) {}

// The signals handled while the terminal is raw, in the order of
// RawTerminal::saved_: the ending ones, then the stop, the continue and
// the resize.
int handledSignal(std::size_t i) {
  constexpr std::size_t ending = std::size(endSignals);
  return i < ending ? endSignals[i] : i == ending ? SIGTSTP : i == ending + 1 ? SIGCONT : SIGWINCH;
}

}  // namespace

std::unique_ptr<RawTerminal> RawTerminal::open(std::string& fault) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    fault = "the standard input and output are no terminal";
    return nullptr;
  }
  std::unique_ptr<RawTerminal> terminal(new RawTerminal());
  if (tcgetattr(STDIN_FILENO, &cookedSettings) != 0) {
    fault = std::string("the terminal's settings cannot be read: ") + std::strerror(errno);
    return nullptr;
  }
  rawSettings = cookedSettings;
  rawSettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
  rawSettings.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
  rawSettings.c_cc[VMIN] = 1;
  rawSettings.c_cc[VTIME] = 0;
  endAsked = 0;
  for (std::size_t i = 0; i < handledCount; ++i) {
    const int sig = handledSignal(i);
    struct sigaction now {};
    now.sa_handler = sig == SIGTSTP    ? stopCooked
                     : sig == SIGCONT  ? setAgain
                     : sig == SIGWINCH ? noteResize
                                       : askEnd;
    sigemptyset(&now.sa_mask);
    // A stop waits for the ending signals' mark to be left, and the
    // other way round.
    for (const int blocked : endSignals) sigaddset(&now.sa_mask, blocked);
    sigaction(sig, nullptr, &terminal->saved_[i]);
    // A signal the program was started to ignore (nohup's SIGHUP) stays ignored.
    if (terminal->saved_[i].sa_handler == SIG_IGN && sig != SIGCONT && sig != SIGWINCH) continue;
    sigaction(sig, &now, nullptr);
  }
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &rawSettings) != 0) {
    fault = std::string("the terminal cannot be set: ") + std::strerror(errno);
    terminal->restoreSignals();
    return nullptr;
  }
  return terminal;
}

void RawTerminal::restoreSignals() {
  for (std::size_t i = 0; i < handledCount; ++i) sigaction(handledSignal(i), &saved_[i], nullptr);
}

RawTerminal::~RawTerminal() {
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &cookedSettings);
  restoreSignals();
  // The terminal is given back: the signal that ended the wait now ends
  // the program as it would have (through its earlier handler, which
  // removes an unfinished file first).
  if (const int sig = endAsked; sig != 0) {
    endAsked = 0;
    raise(sig);
  }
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

int RawTerminal::columns() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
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
