// The real-time clock's sleep on the system's clock: it ends at its moment,
// not before and not long after, also for a clock shifted as the tests'
// clock is; a moment passed ends it at once; SIGTERM sent to the sleeping
// thread ends it with that signal instead of ending the program.
#include "platform/posix/posix_clock.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono;

TEST(PosixClock, SleepsUntilItsMoment) {
  for (const system_clock::duration shift :
       {system_clock::duration{}, -duration_cast<system_clock::duration>(hours(30))}) {
    platform::PosixClock clock(shift);
    const system_clock::time_point moment = clock.now() + milliseconds(150);
    const platform::RealTimeClock::Wake wake = clock.sleepUntil(moment);
    const system_clock::time_point woke = clock.now();
    EXPECT_EQ(wake.kind, platform::RealTimeClock::Wake::Kind::due) << wake.fault;
    EXPECT_GE(woke, moment);
    EXPECT_LT(woke, moment + milliseconds(50));
  }
  // A shifted clock is not the system's: nothing is said of its synchronisation.
  EXPECT_FALSE(platform::PosixClock(hours(1)).synchronisation());
}

TEST(PosixClock, AMomentPassedIsDueAtOnce) {
  platform::PosixClock clock;
  const auto began = steady_clock::now();
  EXPECT_EQ(clock.sleepUntil(clock.now() - seconds(5)).kind,
            platform::RealTimeClock::Wake::Kind::due);
  EXPECT_LT(steady_clock::now() - began, milliseconds(50));
}

TEST(PosixClock, ASignalEndsTheSleep) {
  platform::PosixClock clock;
  const pthread_t sleeper = pthread_self();
  std::thread sender([sleeper] {
    std::this_thread::sleep_for(milliseconds(100));
    pthread_kill(sleeper, SIGTERM);
  });
  const platform::RealTimeClock::Wake wake = clock.sleepUntil(clock.now() + seconds(20));
  sender.join();
  EXPECT_EQ(wake.kind, platform::RealTimeClock::Wake::Kind::ended);
  EXPECT_EQ(wake.signal, SIGTERM);
}

}  // namespace
