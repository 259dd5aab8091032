// Reading a whole regular file with open, fstat and read.
#include "platform/posix/read_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace platform {

namespace {

// Closes the descriptor when reading ends, however it ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

Status fault(const std::string& path, const std::string& why) {
  return Status::failure(path + ": " + why);
}

}  // namespace

Status readWholeFile(const std::string& path, std::size_t limit, std::string& bytes,
                     bool& missing) {
  bytes.clear();
  missing = false;
  // O_NONBLOCK: opening a named pipe must not wait for a writer.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) {
    missing = errno == ENOENT;
    return fault(path, std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return fault(path, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return fault(path, "not a regular file");
  if (static_cast<unsigned long long>(info.st_size) > limit)
    return fault(path, "longer than " + std::to_string(limit) + " bytes");
  // One byte more, for the zero a parser may put after the text.
  bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || bytes.size() + static_cast<std::size_t>(got) > limit) {
      const Status failed = fault(
          path, got < 0 ? std::strerror(errno) : "longer than " + std::to_string(limit) + " bytes");
      bytes.clear();
      return failed;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return Status::success();
}

}  // namespace platform
