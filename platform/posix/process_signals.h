// The signal settings of the whole program, made once at its start.
#pragma once

#include <signal.h>

namespace platform {

// The signals whose default action ends the program, the crashes aside:
// those are left to the sanitizers and to the system's core dump.
inline constexpr int endSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1,
                                     SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};

// Ignores SIGPIPE and SIGXFSZ: a pipe, a named pipe or a spooler whose
// reader goes away, and a file size limit, then end the write with an error
// (EPIPE, EFBIG) that is reported as a fault instead of ending the program
// with the terminal still taken over. Programs started from here get both
// back at their defaults.
void ignoreWriteSignals();

// Makes every signal that ends the program by default (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, the user's and the timers' signals) first remove the
// unfinished file of a whole-file write (see platform/unfinished_file.h),
// then end the program as that signal does, so that an export stopped
// half-way leaves nothing beside its target. A signal the program ignores
// or handles already is left as it is; the window installs its own
// handlers, which remove the file too.
void removeUnfinishedFileOnEndSignals();

}  // namespace platform
