// Whole-file output: written beside the target, synced, renamed over it.
#include "platform/posix/replace_file.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

Status fault(const std::string& path, int error) {
  return Status::failure("\"" + path + "\" could not be written: " + strerror(error));
}

// Every byte, across short writes and interrupted calls. A device or a
// named pipe that takes no more for now is waited for, asking `stop`
// between the waits.
int writeAll(int fd, std::string_view bytes, const StopRequest& stop) {
  constexpr int stopCheckMilliseconds = 100;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) return errno;
      if (stop && stop()) return ECANCELED;
      pollfd p{fd, POLLOUT, 0};
      (void)poll(&p, 1, stopCheckMilliseconds);
      continue;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

Status writeInPlace(const std::string& path, std::string_view bytes, const StopRequest& stop) {
  // A named pipe that nothing reads from is a fault at once, not a wait
  // without end.
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0 && errno == ENXIO)
    return Status::failure("\"" + path + "\" could not be written: nothing is reading from it");
  if (fd < 0) return fault(path, errno);
  const int error = writeAll(fd, bytes, stop);
  const int closed = close(fd) == 0 ? 0 : errno;
  if (error != 0) return fault(path, error);
  if (closed != 0) return fault(path, closed);
  return Status::success();
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a symbolic link leads to, or `path` itself when it is no link.
std::string linkedFile(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string resolved(real);
  free(real);
  return resolved;
}

}  // namespace

Status replaceFile(const std::string& path, std::string_view bytes) {
  return replaceFileUnlessStopped(path, bytes, nullptr);
}

Status replaceFileUnlessStopped(const std::string& path, std::string_view bytes,
                                const StopRequest& stop) {
  if (path.empty()) return Status::failure("no output file was named");
  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return fault(path, EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) return writeInPlace(path, bytes, stop);

  // A symbolic link stays a link: the file it points to is the one replaced.
  const std::string target = exists ? linkedFile(path) : path;

  // The new file in the target's own folder, so the rename stays on one
  // file system; its name starts with a dot and cannot clash.
  const std::size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = folderOf(target) + "/." + base + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return fault(path, errno);

  mode_t mode = 0;
  if (exists) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  int error = fchmod(fd, mode) == 0 ? 0 : errno;
  if (error == 0) error = writeAll(fd, bytes, nullptr);
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    return fault(path, error);
  }
  return Status::success();
}

}  // namespace platform
