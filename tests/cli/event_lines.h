// What the tests of the commands that act at the moment (today, next, wait,
// schedule) share: their two places as options with a typed clock, a line
// with more options, and an instant of the tests' clock.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace clitest {

// The reference town (with summertime) and Tromsø (a polar day and night)
// as the options of `command`.
inline std::vector<std::string> referenceTownLine(const std::string& command) {
  return {command,         "--town=REFERENCE TOWN", "--longitude=8.2359", "--latitude=47.4559",
          "--time-zone=1", "--summertime=yes"};
}
inline std::vector<std::string> tromsoLine(const std::string& command) {
  return {command, "--town=TROMSO", "--longitude=18.57", "--latitude=69.39", "--time-zone=1"};
}

// `line` with `more` after it.
inline std::vector<std::string> with(std::vector<std::string> line,
                                     const std::vector<std::string>& more) {
  line.insert(line.end(), more.begin(), more.end());
  return line;
}

// The instant written YYYY, MM, DD, hh, mm, ss in UTC.
inline std::chrono::system_clock::time_point utc(int y, unsigned m, unsigned d, int hh, int mm,
                                                 int ss) {
  using namespace std::chrono;
  return sys_days{year{y} / m / d} + hours(hh) + minutes(mm) + seconds(ss);
}

}  // namespace clitest
