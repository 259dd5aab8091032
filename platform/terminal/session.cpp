// The terminal session: taking the terminal over, giving it back on every
// way out of the program (a normal end, exit(), an end signal, a crash), and
// the request to end that Ctrl-C, a termination signal or a lost terminal
// makes.
#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/terminal/session_state.h"
#include "platform/terminal/terminal_ui.h"
#include "platform/unfinished_file.h"

// Last: its capability macros (lines, columns, ...) would clash with names above.
#include <term.h>

namespace platform {

namespace {

// ---- giving the terminal back from a signal handler ----
// Only async-signal-safe calls are made there: the terminal modes saved at
// start are put back with tcsetattr, and the escape sequences that leave
// the full-screen mode, fetched at start, are written with write().

termios savedModes;
bool modesSaved = false;
char resetSequence[512];
std::size_t resetLength = 0;
volatile sig_atomic_t terminalTaken = 0;
char alternateStack[64 * 1024];

void restoreFromSignal() {
  // A whole-file write cut off here leaves nothing beside its target.
  removeUnfinishedFile();
  if (!terminalTaken) return;
  terminalTaken = 0;
  if (resetLength > 0) {
    ssize_t ignored = write(STDOUT_FILENO, resetSequence, resetLength);
    (void)ignored;
  }
  if (modesSaved) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

void onEndSignal(int sig) {
  // A second request means the program did not come to its end: leave now.
  if (endSignal != 0) {
    restoreFromSignal();
    _exit(128 + sig);
  }
  endSignal = sig;
}

void onCrash(int sig) {
  restoreFromSignal();
  signal(sig, SIG_DFL);
  raise(sig);
}

void appendCapability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
  std::size_t n = std::strlen(s);
  if (resetLength + n >= sizeof resetSequence) return;
  std::memcpy(resetSequence + resetLength, s, n);
  resetLength += n;
}

void appendLiteral(const char* s) {
  std::size_t n = std::strlen(s);
  if (resetLength + n >= sizeof resetSequence) return;
  std::memcpy(resetSequence + resetLength, s, n);
  resetLength += n;
}

// The other signals that end a program unless it handles them, crashes
// aside: sent by a user or a script (kill -USR1), by a timer or a limit.
constexpr int otherEndSignals[] = {
    SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

void installHandlers() {
  stack_t ss{};
  ss.ss_sp = alternateStack;
  ss.ss_size = sizeof alternateStack;
  sigaltstack(&ss, nullptr);

  struct sigaction end {};
  end.sa_handler = onEndSignal;
  sigemptyset(&end.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &end, nullptr);
  // Every other signal that would end the program asks it to end, so the
  // terminal is given back on the way out; one that the program ignores
  // (SIGPIPE and SIGXFSZ: the write fails with a message) stays ignored.
  const auto endUnlessIgnored = [&end](int sig) {
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN) return;
    sigaction(sig, &end, nullptr);
  };
  for (int sig : otherEndSignals) endUnlessIgnored(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) endUnlessIgnored(sig);

  struct sigaction crash {};
  crash.sa_handler = onCrash;
  crash.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&crash.sa_mask);
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGSYS, SIGTRAP})
    sigaction(sig, &crash, nullptr);
}

void restoreAtExit() {
  if (terminalTaken && !isendwin()) endwin();
  terminalTaken = 0;
}

// The window is drawn cell by cell: a terminal that cannot put the cursor
// on a given cell (TERM=dumb, a printing terminal) shows nothing usable.
bool canAddressCursor() {
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool hasCup = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  return hasCup && tigetflag(const_cast<char*>("hc")) <= 0 &&
         tigetflag(const_cast<char*>("gn")) <= 0;
}

// Whether TERM names a terminal the window can be drawn on, asked of the
// terminal database before curses takes the terminal over: a refused
// terminal then leaves nothing allocated and nothing written. Empty when it
// can; otherwise why not.
std::string terminalFault() {
  int found = 0;
  const bool read = setupterm(nullptr, STDOUT_FILENO, &found) == OK;
  // A printing terminal is found but not read; what was read
  // of it is left as the current terminal.
  const bool known = found == 1 || cur_term != nullptr;
  const bool usable = read && canAddressCursor();
  if (cur_term != nullptr) del_curterm(cur_term);
  if (!known) return "the terminal type in TERM is not known.";
  if (!usable) return "the terminal type in TERM cannot place the cursor for the window.";
  return {};
}

}  // namespace

volatile sig_atomic_t endSignal = 0;

void requestEnd(int sig) { endSignal = sig; }

void leaveNow() {
  removeUnfinishedFile();
  endwin();
  terminalTaken = 0;
  _exit(128 + endSignal);
}

TerminalUi::TerminalUi() {
  // Only the character set: messages such as strerror() texts stay in the
  // plain form that code page 850 can show.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  asciiOnly_ = codeset == nullptr || std::strcmp(codeset, "UTF-8") != 0;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    startFault_ = "standard input and output must be a terminal for the window.";
    return;
  }
  startFault_ = terminalFault();
  if (!startFault_.empty()) return;
  modesSaved = tcgetattr(STDIN_FILENO, &savedModes) == 0;
  SCREEN* s = newterm(nullptr, stdout, stdin);
  if (s == nullptr) {
    startFault_ = "the terminal type in TERM is not known.";
    return;
  }
  set_term(s);
  started_ = true;
  terminalTaken = 1;
  resetLength = 0;
  appendCapability("sgr0");
  appendCapability("cnorm");
  appendCapability("rmkx");
  appendCapability("rmcup");
  appendLiteral("\033[?1000l\033[?1002l\033[?1006l");  // mouse reporting off
  installHandlers();
  std::atexit(restoreAtExit);
  // Blocks nothing the user expects: the keys Ctrl-C, Ctrl-Z and Ctrl-S come
  // in as keys, Ctrl-C is read as the request to end.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // The rest of an escape sequence must follow its ESC within this time, or
  // the ESC is the Escape key: a quick 25 ms, unless the user's ESCDELAY
  // (in milliseconds, as curses reads it) asks for longer, as on a slow
  // remote line.
  const char* escapeDelay = std::getenv("ESCDELAY");
  if (escapeDelay == nullptr || *escapeDelay == '\0') set_escdelay(25);
  // Turns the terminal's mouse reports on, in the encoding TERM names; the
  // key decoder reads them.
  mousemask(ALL_MOUSE_EVENTS, nullptr);
  decoder_ = terminalKeyDecoder(!asciiOnly_);
  const char* noColour = std::getenv("NO_COLOR");
  useColour_ = has_colors() && (noColour == nullptr || *noColour == '\0');
  if (useColour_) start_color();
  noteSize();
  curs_set(0);
}

TerminalUi::~TerminalUi() {
  if (!started_) return;
  overlay_ = nullptr;
  if (!isendwin()) endwin();
  terminalTaken = 0;
}

bool TerminalUi::endRequested() const { return endSignal != 0; }

int TerminalUi::endStatus() const { return endSignal == 0 ? 0 : 128 + endSignal; }

void TerminalUi::noteSize() {
  int rows = LINES, cols = COLS;
  tooSmall_ = rows < screenRows - 1 || cols < screenColumns;
  lines_ = rows >= screenRows ? screenRows : screenRows - 1;
  grid_.setBottomRow(lines_);
}

}  // namespace platform
