// Memory figures from /proc and the first-start marker file.
#include "platform/posix/posix_system.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform {

namespace {

constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr char markerFolder[] = "sunrise";
constexpr char markerName[] = "started";
constexpr char markerText[] = "The first-start hints have been shown.\n";

std::int32_t capped(std::int64_t v) {
  return static_cast<std::int32_t>(v < 0 ? 0 : v > int32Max ? int32Max : v);
}

std::string fileText(const char* path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::int64_t procFigure(const std::string& text, const std::string& name) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
    std::istringstream fields(line.substr(name.size() + 1));
    std::int64_t value = 0;
    std::string unit;
    if (!(fields >> value)) return -1;
    fields >> unit;
    return unit == "kB" ? value * 1024 : value;
  }
  return -1;
}

// The stack limit less the stack this process has touched: the kernel's
// VmStk is the size of the stack mapping, which grows as the stack deepens
// and never shrinks, so it is the high-water mark.
std::int32_t PosixSystem::stackNeverUsed() {
  rlimit limit{};
  std::int64_t total = int32Max;
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur < static_cast<rlim_t>(int32Max))
    total = static_cast<std::int64_t>(limit.rlim_cur);
  std::int64_t used = procFigure(fileText("/proc/self/status"), "VmStk");
  return capped(total - (used < 0 ? 0 : used));
}

// What the system reports as available for new programs and data, in full:
// no cap at the 32-bit limit.
std::int64_t PosixSystem::freeDataMemory() {
  const std::int64_t available = procFigure(fileText("/proc/meminfo"), "MemAvailable");
  return available < 0 ? 0 : available;
}

std::string PosixSystem::markerPath() {
  std::string base;
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
      const passwd* pw = getpwuid(getuid());
      home = pw != nullptr ? pw->pw_dir : "/";
    }
    base = std::string(home) + "/.local/state";
  }
  return base + "/" + markerFolder + "/" + markerName;
}

bool PosixSystem::isFirstStart() {
  struct stat st {};
  return stat(markerPath().c_str(), &st) != 0;
}

Status PosixSystem::markStarted() {
  std::string path = markerPath();
  // Every missing folder on the way, private to the user.
  for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    std::string folder = path.substr(0, at);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
      return Status::failure("The folder \"" + folder +
                             "\" cannot be created: " + std::strerror(errno));
  }
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return Status::failure("The file \"" + path + "\" cannot be created: " + std::strerror(errno));
  ssize_t n = write(fd, markerText, sizeof markerText - 1);
  int e = errno;
  if (close(fd) != 0 && n >= 0) {
    n = -1;
    e = errno;
  }
  if (n != static_cast<ssize_t>(sizeof markerText - 1))
    return Status::failure("The file \"" + path + "\" cannot be written: " + std::strerror(e));
  return Status::success();
}

}  // namespace platform
