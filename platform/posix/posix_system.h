// The memory figures of the help screen and the first-start marker, from
// what a POSIX system (Linux) reports about this process and this user.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system.h"

namespace platform {

class PosixSystem : public System {
 public:
  std::int32_t stackNeverUsed() override;
  std::int64_t freeDataMemory() override;
  bool isFirstStart() override;
  Status markStarted() override;

  // "$XDG_STATE_HOME/sunrise/started", or under "$HOME/.local/state" when
  // XDG_STATE_HOME is unset or not an absolute path.
  static std::string markerPath();
};

// A "Name:   1234 kB" figure of a /proc text in bytes; -1 when it is absent.
std::int64_t procFigure(const std::string& text, const std::string& name);

}  // namespace platform
