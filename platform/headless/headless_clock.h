// A real-time clock that keeps the tests' own time: it says what the test
// sets of its synchronisation, and each sleep ends as the test's script
// says (on time, late, as after a suspend, or by a signal), the time moved
// on to the end of the sleep.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/real_time_clock.h"

namespace platform {

class HeadlessClock : public RealTimeClock {
 public:
  // How one sleep ends: `late` after its moment, or by `signal` (not 0)
  // after `late` from the time it began.
  struct Sleep {
    std::chrono::milliseconds late{0};
    int signal = 0;
  };

  explicit HeadlessClock(std::chrono::system_clock::time_point start) : time(start) {}

  std::chrono::system_clock::time_point now() override { return time; }
  std::optional<ClockSync> synchronisation() override { return sync; }
  Wake sleepUntil(std::chrono::system_clock::time_point moment) override {
    moments.push_back(moment);
    const Sleep s = slept < script.size() ? script[slept] : Sleep{};
    ++slept;
    if (s.signal != 0) {
      time += s.late;
      return {Wake::Kind::ended, s.signal, {}};
    }
    time = std::max(time, moment + s.late);
    return {};
  }

  std::chrono::system_clock::time_point time;
  std::optional<ClockSync> sync;
  std::vector<Sleep> script;  // the sleeps in turn; after it, each ends on time
  std::vector<std::chrono::system_clock::time_point> moments;  // what each sleep waited for
  std::size_t slept = 0;
};

}  // namespace platform
