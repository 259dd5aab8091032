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

// The new file beside the target, with the target's mode (or the umask's).
struct Replacement {
  std::string target;
  std::string temporary;
  int fd = -1;
  int error = 0;
};

Replacement startReplacement(const std::string& path, const struct stat* existing) {
  Replacement r;
  // A symbolic link stays a link: the file it points to is the one replaced.
  r.target = existing != nullptr ? linkedFile(path) : path;
  // The new file in the target's own folder, so the rename stays on one
  // file system; its name starts with a dot and cannot clash.
  const std::size_t slash = r.target.rfind('/');
  const std::string base = slash == std::string::npos ? r.target : r.target.substr(slash + 1);
  r.temporary = folderOf(r.target) + "/." + base + ".XXXXXX";
  r.fd = mkostemp(r.temporary.data(), O_CLOEXEC);
  if (r.fd < 0) {
    r.error = errno;
    return r;
  }
  mode_t mode = 0;
  if (existing != nullptr) {
    mode = existing->st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(r.fd, mode) != 0) r.error = errno;
  return r;
}

// Syncs, closes and renames; on a fault removes the new file. Returns the
// fault's errno or 0.
int finishReplacement(Replacement& r) {
  int error = r.error;
  if (error == 0 && fsync(r.fd) != 0) error = errno;
  if (close(r.fd) != 0 && error == 0) error = errno;
  r.fd = -1;
  if (error == 0 && rename(r.temporary.c_str(), r.target.c_str()) != 0) error = errno;
  if (error != 0) unlink(r.temporary.c_str());
  return error;
}

class ReplacementFile : public OutputFile {
 public:
  ReplacementFile(std::string path, Replacement r) : path_(std::move(path)), r_(std::move(r)) {}
  ~ReplacementFile() override {
    if (r_.fd >= 0) {
      close(r_.fd);
      unlink(r_.temporary.c_str());
    }
  }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  Status write(std::string_view bytes) override {
    if (r_.fd < 0) return fault(path_, EBADF);
    if (r_.error == 0) r_.error = writeAll(r_.fd, bytes, nullptr);
    return r_.error == 0 ? Status::success() : fault(path_, r_.error);
  }

  Status commit() override {
    if (r_.fd < 0) return fault(path_, EBADF);
    const int error = finishReplacement(r_);
    return error == 0 ? Status::success() : fault(path_, error);
  }

 private:
  std::string path_;
  Replacement r_;
};

}  // namespace

std::unique_ptr<OutputFile> openReplacement(const std::string& path, Status& status) {
  status = Status::success();
  if (path.empty()) {
    status = Status::failure("no output file was named");
    return nullptr;
  }
  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    status = S_ISDIR(existing.st_mode)
                 ? fault(path, EISDIR)
                 : Status::failure("\"" + path + "\" could not be written: it is no regular file");
    return nullptr;
  }
  Replacement r = startReplacement(path, exists ? &existing : nullptr);
  if (r.fd < 0 || r.error != 0) {
    status = fault(path, r.error);
    if (r.fd >= 0) {
      close(r.fd);
      unlink(r.temporary.c_str());
    }
    return nullptr;
  }
  return std::make_unique<ReplacementFile>(path, std::move(r));
}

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

  Replacement r = startReplacement(path, exists ? &existing : nullptr);
  if (r.fd < 0) return fault(path, r.error);
  if (r.error == 0) r.error = writeAll(r.fd, bytes, nullptr);
  if (const int error = finishReplacement(r); error != 0) return fault(path, error);
  return Status::success();
}

}  // namespace platform
