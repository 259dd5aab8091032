// The speaker, the memory figures and the first-start marker.
#pragma once

#include <cstdint>

#include "status.h"

namespace platform {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // A tone of `frequency` Hz for `ticks` clock ticks of 1/18.2 second.
  virtual void tone(int frequency, double ticks) = 0;
};

class System {
 public:
  virtual ~System() = default;
  // Bytes of stack space never used so far.
  virtual std::int32_t stackNeverUsed() = 0;
  // Bytes of memory still free for data (more than 2 GiB on most machines).
  virtual std::int64_t freeDataMemory() = 0;
  // True until markStarted() has been recorded for this user.
  virtual bool isFirstStart() = 0;
  virtual Status markStarted() = 0;
};

}  // namespace platform
