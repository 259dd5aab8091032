// The real-time clock of the system.
#include "platform/posix/posix_clock.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/timerfd.h>
#include <sys/timex.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// The signals that end a wait; they are blocked while it sleeps and read
// from a signalfd, so that none is lost between two system calls.
constexpr int endSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A file descriptor closed when it goes.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// The signal mask put back when it goes.
struct BlockedSignals {
  sigset_t saved{};
  bool blocked = false;
  explicit BlockedSignals(const sigset_t& set) {
    blocked = sigprocmask(SIG_BLOCK, &set, &saved) == 0;
  }
  ~BlockedSignals() {
    if (blocked) sigprocmask(SIG_SETMASK, &saved, nullptr);
  }
};

RealTimeClock::Wake failure(const char* what) {
  return {RealTimeClock::Wake::Kind::failed, 0, std::string(what) + ": " + std::strerror(errno)};
}

}  // namespace

std::chrono::system_clock::time_point PosixClock::now() {
  return std::chrono::system_clock::now() + shift_;
}

std::optional<ClockSync> PosixClock::synchronisation() {
  if (shift_ != std::chrono::system_clock::duration::zero()) return std::nullopt;
  timex reading{};  // modes 0: only read
  const int state = ntp_adjtime(&reading);
  if (state < 0) return std::nullopt;
  ClockSync sync;
  sync.synchronised = state != TIME_ERROR && (reading.status & STA_UNSYNC) == 0;
  sync.maximumErrorMicroseconds = reading.maxerror;
  sync.estimatedErrorMicroseconds = reading.esterror;
  return sync;
}

RealTimeClock::Wake PosixClock::sleepUntil(std::chrono::system_clock::time_point moment) {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : endSignals) sigaddset(&set, sig);
  const BlockedSignals blocked(set);
  if (!blocked.blocked) return failure("the signals cannot be blocked");
  Descriptor signals{signalfd(-1, &set, SFD_CLOEXEC)};
  if (signals.fd < 0) return failure("the signals cannot be read");
  Descriptor timer{timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC)};
  if (timer.fd < 0) return failure("the clock's timer cannot be made");

  const auto target = std::chrono::time_point_cast<std::chrono::nanoseconds>(moment - shift_);
  const std::int64_t nanoseconds = target.time_since_epoch().count();
  itimerspec at{};
  at.it_value.tv_sec = static_cast<time_t>(nanoseconds / 1000000000);
  at.it_value.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
  if (at.it_value.tv_nsec < 0) {
    at.it_value.tv_nsec += 1000000000;
    --at.it_value.tv_sec;
  }
  // A moment at or before the epoch would disarm the timer: it is due at once.
  if (at.it_value.tv_sec <= 0) return {};
  for (;;) {
    // Armed again after each setting of the clock: the moment stays the
    // same time of the clock, however far it was set.
    if (timerfd_settime(timer.fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &at, nullptr) != 0)
      return failure("the clock's timer cannot be set");
    pollfd ready[] = {{signals.fd, POLLIN, 0}, {timer.fd, POLLIN, 0}};
    if (poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return failure("the wait for the clock failed");
    }
    if ((ready[0].revents & POLLIN) != 0) {
      signalfd_siginfo info{};
      if (read(signals.fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
        return {Wake::Kind::ended, static_cast<int>(info.ssi_signo), {}};
    }
    if ((ready[1].revents & POLLIN) != 0) {
      std::uint64_t expirations = 0;
      if (read(timer.fd, &expirations, sizeof expirations) < 0 && errno != ECANCELED &&
          errno != EAGAIN && errno != EINTR)
        return failure("the clock's timer cannot be read");
      // Cancelled or not, the clock is read: the moment may have come.
      timespec clock{};
      clock_gettime(CLOCK_REALTIME, &clock);
      if (clock.tv_sec > at.it_value.tv_sec ||
          (clock.tv_sec == at.it_value.tv_sec && clock.tv_nsec >= at.it_value.tv_nsec))
        return {};
    }
  }
}

}  // namespace platform
