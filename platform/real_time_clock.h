// The system's real-time clock as "sunrise wait" and the clock's word in
// today and next use it: the time now, what the kernel knows of how far the
// clock can be trusted, and a sleep until one moment of the clock that
// neither a suspend of the system nor the clock being set moves.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The clock's synchronisation as the kernel keeps it (adjtimex): whether a
// time service keeps the clock synchronised, and the largest and the likely
// error of its time, in microseconds.
struct ClockSync {
  bool synchronised = false;
  std::int64_t maximumErrorMicroseconds = 0;
  std::int64_t estimatedErrorMicroseconds = 0;
};

class RealTimeClock {
 public:
  virtual ~RealTimeClock() = default;

  virtual std::chrono::system_clock::time_point now() = 0;

  // The clock's synchronisation; nothing when it cannot be known (no such
  // call, or a clock of the tests' that is not the system's).
  virtual std::optional<ClockSync> synchronisation() = 0;

  // How a sleep ended: the clock reached the moment, a signal asked the
  // program to end (SIGTERM, SIGINT or SIGHUP: `signal`), or a fault.
  struct Wake {
    enum class Kind { due, ended, failed };
    Kind kind = Kind::due;
    int signal = 0;
    std::string fault;
  };

  // Sleeps until the clock reads `moment` or later. When the clock is set
  // meanwhile the sleep goes on to the same moment of the new time; after a
  // suspend it ends as soon as the system is back if the moment passed.
  virtual Wake sleepUntil(std::chrono::system_clock::time_point moment) = 0;
};

}  // namespace platform
