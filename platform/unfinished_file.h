// The one file that a whole-file write has made beside its target and not
// yet renamed into place. It is held here so that a signal ending the
// program removes it on the way out: the signal handlers of the command
// line and of the window both call removeUnfinishedFile(), which makes only
// async-signal-safe calls.
#pragma once

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

namespace platform {

namespace unfinished_detail {
inline char path[PATH_MAX];
inline volatile sig_atomic_t held = 0;
}  // namespace unfinished_detail

// Holds `path` as the unfinished file. A path the system would refuse as
// too long is never made, so it need not be held.
inline void holdUnfinishedFile(const std::string& path) {
  using namespace unfinished_detail;
  held = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (path.size() >= sizeof unfinished_detail::path) return;
  std::memcpy(unfinished_detail::path, path.c_str(), path.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  held = 1;
}

// The file was renamed into place or removed: nothing is left to remove.
inline void releaseUnfinishedFile() { unfinished_detail::held = 0; }

// Removes the unfinished file, if there is one. Safe in a signal handler.
inline void removeUnfinishedFile() {
  using namespace unfinished_detail;
  if (held == 0) return;
  held = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  unlink(unfinished_detail::path);
}

}  // namespace platform
