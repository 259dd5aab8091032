// The signal settings of the whole program, made once at its start.
#pragma once

namespace platform {

// Ignores SIGPIPE and SIGXFSZ: a pipe, a named pipe or a spooler whose
// reader goes away, and a file size limit, then end the write with an error
// (EPIPE, EFBIG) that is reported as a fault instead of ending the program
// with the terminal still taken over. Programs started from here get both
// back at their defaults.
void ignoreWriteSignals();

}  // namespace platform
