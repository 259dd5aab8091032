// What the parts of the terminal platform share about the session: the
// request to end the program, set from a signal handler or by Ctrl-C.
#pragma once

#include <signal.h>

#include "platform/model/key_decoder.h"

namespace platform {

// The signal that asked the program to end, 0 while it runs.
extern volatile sig_atomic_t endSignal;
// Records a request to end (Ctrl-C read as a key, the terminal gone).
void requestEnd(int sig);
// Gives the terminal back and leaves with the status of the end request:
// for a program that keeps on waiting after it was asked to end.
[[noreturn]] void leaveNow();
// The key code of Down with Shift, Alt or Ctrl held, the keys the terminal
// database names kDN, kDN3 and so on, whatever code curses gave them: past
// every code of curses.
inline constexpr int keyModifiedDown = 0x10000;
// The key decoder for the terminal's key sequences, with characters in
// UTF-8 or in the locale's single-byte set; from then on curses hands on
// every byte as it came.
KeyDecoder terminalKeyDecoder(bool utf8);

}  // namespace platform
