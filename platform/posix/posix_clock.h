// The system's real-time clock: adjtimex for its synchronisation, and a
// timer on the clock's absolute time that the clock being set cancels
// (timerfd with TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET), armed again
// each time, beside a signalfd for the signals that end a wait.
#pragma once

#include <chrono>

#include "platform/real_time_clock.h"

namespace platform {

class PosixClock : public RealTimeClock {
 public:
  // `shift` is added to the system's time: a clock of the tests that starts
  // at another instant and runs on at the system's pace. A shifted clock says
  // nothing of its synchronisation.
  explicit PosixClock(std::chrono::system_clock::duration shift = {}) : shift_(shift) {}

  std::chrono::system_clock::time_point now() override;
  std::optional<ClockSync> synchronisation() override;
  Wake sleepUntil(std::chrono::system_clock::time_point moment) override;

 private:
  std::chrono::system_clock::duration shift_;
};

}  // namespace platform
