// The built program run as a user runs it, for the benchmarks of whole
// processes: its time and its peak memory.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench_run {

// The high-water mark of a running process's memory, kB; 0 when it has
// ended.
inline long highWaterMark(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// The built program (or another) as a user runs it; returns its peak memory in kB, or
// -1 when it did not end with status 0. The peak is the program's own
// high-water mark, read every few milliseconds while it runs: the rusage
// of a child counts the memory of this process at the spawn too.
inline long runProgram(const std::vector<std::string>& arguments,
                       const char* program = SUNRISE_PROGRAM) {
  std::vector<std::string> copy = {program};
  copy.insert(copy.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  long peak = 0;
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0) return -1;
    peak = std::max(peak, highWaterMark(child));
    usleep(2000);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return peak;
}

// The built program, its standard output thrown away, waited for without
// looking at it (for its time alone); false when it did not end with status 0.
inline bool timeProgram(const std::vector<std::string>& arguments,
                        const char* program = SUNRISE_PROGRAM) {
  std::vector<std::string> copy = {program};
  copy.insert(copy.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::string benchFolder() {
  const std::string folder = (std::filesystem::temp_directory_path() / "sunrise-bench").string();
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace bench_run
