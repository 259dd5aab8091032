// Whole-file output: written beside the target, synced, renamed over it.
#include "platform/posix/replace_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/unfinished_file.h"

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

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// As the system itself follows links: a chain longer than this is a loop.
constexpr int longestLinkChain = 40;

// A link in a folder that everybody may write to and that keeps its files
// to their owners (/tmp) is followed only when it is the user's own or the
// folder owner's: another user's link there could aim the write at any of
// the user's files.
bool mayFollow(const std::string& link, const struct stat& linkStat) {
  struct stat folder {};
  if (stat(folderOf(link).c_str(), &folder) != 0) return false;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || linkStat.st_uid == geteuid() || linkStat.st_uid == folder.st_uid;
}

// The file a write to `path` lands in: `path` itself, or the file at the
// end of its chain of symbolic links, also when that file does not exist
// yet (a dangling link: the file is made where it points). A relative link
// is read from the link's own folder. 0, or the errno of a chain that is a
// loop (ELOOP) or may not be followed (EACCES).
int fileWrittenFor(const std::string& path, std::string& file) {
  file = path;
  for (int links = 0;; ++links) {
    struct stat st {};
    // Not there (or its folder is not): the file is made, or the making
    // says why not.
    if (lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    // A link to a pipe or a device (/dev/stdout, whose link names
    // "pipe:[...]" and no path) is written through, as the system opens it.
    struct stat target {};
    if (stat(file.c_str(), &target) == 0 && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode))
      return 0;
    if (links == longestLinkChain) return ELOOP;
    if (!mayFollow(file, st)) return EACCES;
    std::string to(PATH_MAX, '\0');
    const ssize_t n = readlink(file.c_str(), to.data(), to.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= to.size()) return ENAMETOOLONG;
    to.resize(static_cast<std::size_t>(n));
    file = to.starts_with('/') ? to : folderOf(file) + "/" + to;
  }
}

// Write protection as the town file has it: a file without any write
// permission is kept from changes, also for the superuser, who could
// write it, and so is one this user may not write.
bool writeProtected(const std::string& file, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) return true;
  if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0) return false;
  return errno == EACCES || errno == EPERM || errno == EROFS;
}

// The name of the new file beside `file`: ".NAME.XXXXXX", the name cut short
// (at a character's start) when it would be longer than the folder's file
// system allows, so that every name it takes can be written.
std::string temporaryPattern(const std::string& file) {
  const std::string folder = folderOf(file);
  std::string base = nameOf(file);
  const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
  const std::size_t limit = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
  const std::string_view added = "..XXXXXX";
  if (base.size() + added.size() > limit) {
    std::size_t keep = limit > added.size() ? limit - added.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
    base.resize(keep);
  }
  return folder + "/." + base + ".XXXXXX";
}

// Keeps the signals that end the program from coming between making the
// unfinished file and holding its name, or renaming it and letting go.
class EndSignalsHeld {
 public:
  EndSignalsHeld() {
    sigset_t end;
    sigemptyset(&end);
    for (int sig :
         {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU})
      sigaddset(&end, sig);
    sigprocmask(SIG_BLOCK, &end, &before_);
  }
  ~EndSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  EndSignalsHeld(const EndSignalsHeld&) = delete;
  EndSignalsHeld& operator=(const EndSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// The new file beside the target, with the target's mode (or the umask's).
struct Replacement {
  std::string target;
  std::string temporary;
  int fd = -1;
  int error = 0;
};

// `target` is the file written (the end of a chain of links), `existing`
// its state when it is there.
Replacement startReplacement(const std::string& target, const struct stat* existing) {
  Replacement r;
  r.target = target;
  // The new file in the target's own folder, so the rename stays on one
  // file system; its name starts with a dot and cannot clash.
  r.temporary = temporaryPattern(r.target);
  {
    const EndSignalsHeld held;
    r.fd = mkostemp(r.temporary.data(), O_CLOEXEC);
    if (r.fd < 0) {
      r.error = errno;
      return r;
    }
    holdUnfinishedFile(r.temporary);
  }
  mode_t mode = 0;
  if (existing != nullptr) {
    // The file's permissions, without setuid and setgid: the new contents
    // are not the program the owner once marked to run as them.
    mode = existing->st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(r.fd, mode) != 0) r.error = errno;
  return r;
}

// Removes the new file of a replacement that is given up.
void abandonReplacement(Replacement& r) {
  if (r.fd < 0) return;
  close(r.fd);
  r.fd = -1;
  const EndSignalsHeld held;
  unlink(r.temporary.c_str());
  releaseUnfinishedFile();
}

// Syncs, closes and renames; on a fault removes the new file. Returns the
// fault's errno or 0.
int finishReplacement(Replacement& r) {
  int error = r.error;
  if (error == 0 && fsync(r.fd) != 0) error = errno;
  if (close(r.fd) != 0 && error == 0) error = errno;
  r.fd = -1;
  const EndSignalsHeld held;
  if (error == 0 && rename(r.temporary.c_str(), r.target.c_str()) != 0) error = errno;
  if (error != 0) unlink(r.temporary.c_str());
  releaseUnfinishedFile();
  return error;
}

class ReplacementFile : public OutputFile {
 public:
  ReplacementFile(std::string path, Replacement r) : path_(std::move(path)), r_(std::move(r)) {}
  ~ReplacementFile() override { abandonReplacement(r_); }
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

// A device or a named pipe written as the pieces come: it cannot be
// renamed over, and what it has taken cannot be taken back.
class InPlaceFile : public OutputFile {
 public:
  InPlaceFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  ~InPlaceFile() override {
    if (fd_ >= 0) close(fd_);
  }
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;

  Status write(std::string_view bytes) override {
    if (fd_ < 0) return fault(path_, EBADF);
    if (error_ == 0) error_ = writeAll(fd_, bytes, nullptr);
    return error_ == 0 ? Status::success() : fault(path_, error_);
  }

  Status commit() override {
    if (fd_ < 0) return fault(path_, EBADF);
    const int closed = close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (error_ == 0) error_ = closed;
    return error_ == 0 ? Status::success() : fault(path_, error_);
  }

 private:
  std::string path_;
  int fd_;
  int error_ = 0;
};

}  // namespace

namespace {

// The file a write to `path` lands in, and its state: 0, or the fault's
// errno; `writeProtected` when it is there and may not be replaced.
struct Landing {
  std::string file;
  struct stat existing {};
  bool exists = false;
  int error = 0;
  bool writeProtected = false;
};

Landing landingOf(const std::string& path) {
  Landing l;
  l.error = fileWrittenFor(path, l.file);
  if (l.error != 0) return l;
  l.exists = stat(l.file.c_str(), &l.existing) == 0;
  l.writeProtected = l.exists && S_ISREG(l.existing.st_mode) && writeProtected(l.file, l.existing);
  return l;
}

Status writeProtection(const std::string& path) {
  return Status::failure("The file \"" + path + "\" is write-protected: it is not replaced.");
}

}  // namespace

std::unique_ptr<OutputFile> openReplacement(const std::string& path, Status& status) {
  status = Status::success();
  if (path.empty()) {
    status = Status::failure("no output file was named");
    return nullptr;
  }
  const Landing l = landingOf(path);
  if (l.error != 0) {
    status = fault(path, l.error);
    return nullptr;
  }
  if (l.exists && S_ISDIR(l.existing.st_mode)) {
    status = fault(path, EISDIR);
    return nullptr;
  }
  if (l.exists && !S_ISREG(l.existing.st_mode)) {
    // A named pipe that nothing reads from is a fault at once, not a wait
    // without end.
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
      status =
          errno == ENXIO
              ? Status::failure("\"" + path + "\" could not be written: nothing is reading from it")
              : fault(path, errno);
      return nullptr;
    }
    return std::make_unique<InPlaceFile>(path, fd);
  }
  if (l.writeProtected) {
    status = writeProtection(path);
    return nullptr;
  }
  Replacement r = startReplacement(l.file, l.exists ? &l.existing : nullptr);
  if (r.fd < 0 || r.error != 0) {
    status = fault(path, r.error);
    abandonReplacement(r);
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
  // A symbolic link stays a link: the file it leads to is the one written.
  const Landing l = landingOf(path);
  if (l.error != 0) return fault(path, l.error);
  if (l.exists && S_ISDIR(l.existing.st_mode)) return fault(path, EISDIR);
  if (l.exists && !S_ISREG(l.existing.st_mode)) return writeInPlace(path, bytes, stop);
  if (l.writeProtected) return writeProtection(path);

  Replacement r = startReplacement(l.file, l.exists ? &l.existing : nullptr);
  if (r.fd < 0) return fault(path, r.error);
  if (r.error == 0) r.error = writeAll(r.fd, bytes, nullptr);
  if (const int error = finishReplacement(r); error != 0) return fault(path, error);
  return Status::success();
}

}  // namespace platform
