// What the parts of the terminal platform share about the session: the
// request to end the program, set from a signal handler or by Ctrl-C.
#pragma once

#include <signal.h>

namespace platform {

// The signal that asked the program to end, 0 while it runs.
extern volatile sig_atomic_t endSignal;
// Records a request to end (Ctrl-C read as a key, the terminal gone).
void requestEnd(int sig);
// Gives the terminal back and leaves with the status of the end request:
// for a program that keeps on waiting after it was asked to end.
[[noreturn]] void leaveNow();
// Teaches curses the Home and End sequences it does not know for TERM.
void defineKeyAliases();

}  // namespace platform
