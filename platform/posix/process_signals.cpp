// The signal settings of the whole program.
#include "platform/posix/process_signals.h"

#include <signal.h>

#include "platform/unfinished_file.h"

namespace platform {

namespace {

void onEndSignal(int sig) {
  removeUnfinishedFile();
  // The program then ends as the signal would have ended it: whoever waits
  // for it sees the signal, not an exit status.
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

void ignoreWriteSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

void removeUnfinishedFileOnEndSignals() {
  struct sigaction end {};
  end.sa_handler = onEndSignal;
  sigemptyset(&end.sa_mask);
  for (int sig : endSignals) sigaddset(&end.sa_mask, sig);
  for (int sig : endSignals) {
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) != 0) continue;
    if (now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO) != 0) continue;
    sigaction(sig, &end, nullptr);
  }
}

}  // namespace platform
