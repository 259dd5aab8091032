// Record files on POSIX: open, lock, read, write all or nothing, sync.
#include "platform/posix/posix_storage.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#include "platform/posix/read_file.h"
#include "platform/posix/replace_file.h"

namespace platform {

namespace {

// Another running copy holds the file only for one operation: wait that long.
constexpr int lockAttempts = 30;
constexpr long lockRetryNanoseconds = 100'000'000;
// A companion holds a line or two per town: far beyond that it is not one.
constexpr std::size_t companionLimit = std::size_t{4} << 20;

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }
std::string errorText(int error) { return std::strerror(error); }

class PosixRecordFile : public RecordFile {
 public:
  PosixRecordFile(int fd, std::string name, int recordLength, bool readOnly)
      : fd_(fd), name_(std::move(name)), recordLength_(recordLength), readOnly_(readOnly) {}
  ~PosixRecordFile() override { close(fd_); }  // closing releases the lock

  Status length(std::int64_t& bytes) override {
    struct stat st {};
    if (fstat(fd_, &st) != 0) {
      bytes = 0;
      return Status::failure("The length of " + quoted(name_) +
                             " cannot be read: " + errorText(errno));
    }
    bytes = st.st_size;
    return Status::success();
  }

  Status read(std::int64_t n, std::string& record) override {
    record.clear();
    if (n < 1) return Status::failure("There is no record " + std::to_string(n) + ".");
    return readAt(static_cast<off_t>(recordLength_ * (n - 1)),
                  static_cast<std::size_t>(recordLength_), record);
  }

  Status readCompanion(std::string_view suffix, std::string& bytes, bool& missing) override {
    const Status read = readWholeFile(name_ + std::string(suffix), companionLimit, bytes, missing);
    if (missing) return Status::success();
    return read;
  }

  Status writeCompanion(std::string_view suffix, std::string_view bytes) override {
    const std::string path = name_ + std::string(suffix);
    if (readOnly_)
      return Status::failure("The file " + quoted(name_) +
                             " is write-protected: it can be read but not changed.");
    if (!bytes.empty()) return replaceFile(path, bytes);
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
      return Status::failure("The file " + quoted(path) +
                             " cannot be removed: " + errorText(errno));
    return Status::success();
  }

  Status write(std::int64_t n, std::string_view record) override {
    if (n < 1) return Status::failure("There is no record " + std::to_string(n) + ".");
    if (readOnly_)
      return Status::failure("The file " + quoted(name_) +
                             " is write-protected: it can be read but not changed.");
    std::int64_t oldLength = 0;
    if (Status s = length(oldLength); !s) return s;
    off_t offset = static_cast<off_t>(recordLength_ * (n - 1));
    off_t end = offset + static_cast<off_t>(record.size());
    // The bytes about to be overwritten, to put back if the write fails.
    std::string before;
    if (offset < oldLength)
      if (Status s = readAt(offset, record.size(), before); !s) return s;
    int e = 0;
    if (!writeAt(offset, record, e) || fsync(fd_) != 0) {
      if (e == 0) e = errno;
      int ignored = 0;
      if (!before.empty()) writeAt(offset, before, ignored);
      if (end > oldLength) {
        int r = ftruncate(fd_, static_cast<off_t>(oldLength));
        (void)r;
      }
      (void)fsync(fd_);
      return Status::failure("Writing " + quoted(name_) +
                             " failed, the file is unchanged: " + errorText(e));
    }
    return Status::success();
  }

 private:
  // Up to `size` bytes from `offset`; fewer at the end of the file.
  Status readAt(off_t offset, std::size_t size, std::string& bytes) {
    bytes.resize(size);
    std::size_t got = 0;
    while (got < bytes.size()) {
      ssize_t r =
          pread(fd_, bytes.data() + got, bytes.size() - got, offset + static_cast<off_t>(got));
      if (r < 0) {
        if (errno == EINTR) continue;
        int e = errno;
        bytes.clear();
        return Status::failure("Reading " + quoted(name_) + " failed: " + errorText(e));
      }
      if (r == 0) break;  // the end of the file
      got += static_cast<std::size_t>(r);
    }
    bytes.resize(got);
    return Status::success();
  }

  bool writeAt(off_t offset, std::string_view bytes, int& error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t w =
          pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
      if (w < 0) {
        if (errno == EINTR) continue;
        error = errno;
        return false;
      }
      if (w == 0) {
        error = ENOSPC;
        return false;
      }
      done += static_cast<std::size_t>(w);
    }
    return true;
  }

  int fd_;
  std::string name_;
  std::int64_t recordLength_;
  bool readOnly_;
};

// Takes the file's advisory lock (shared to read, exclusive to write),
// trying a few times while another copy of the program holds it; closes
// `fd` when it cannot be had.
Status lockRecordFile(int fd, std::string_view name, bool readOnly) {
  int attempt = 0;
  while (flock(fd, (readOnly ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    int e = errno;
    if (e == EINTR) continue;
    if (e != EWOULDBLOCK || ++attempt >= lockAttempts) {
      close(fd);
      return Status::failure(
          e == EWOULDBLOCK
              ? "The file " + quoted(name) + " is in use by another running copy of the program."
              : "The file " + quoted(name) + " cannot be locked: " + errorText(e));
    }
    timespec t{0, lockRetryNanoseconds};
    nanosleep(&t, nullptr);
  }
  return Status::success();
}

}  // namespace

Status PosixStorage::openRecordFile(std::string_view name, int recordLength,
                                    std::unique_ptr<RecordFile>& file) {
  file.reset();
  if (recordLength < 1) return Status::failure("A record length must be at least 1.");
  std::string path(name);
  // A file without any write permission is kept from changes, also for the
  // superuser, who could open it for writing: it is opened to be read.
  struct stat before {};
  bool readOnly =
      stat(path.c_str(), &before) == 0 && S_ISREG(before.st_mode) && (before.st_mode & 0222) == 0;
  int fd = readOnly ? -1 : open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (readOnly) {
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
      return Status::failure("The file " + quoted(name) + " cannot be read: " + errorText(errno));
  }
  if (!readOnly && fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    int first = errno;
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      // A missing file in a write-protected folder: say why it cannot be made.
      if (errno == ENOENT)
        return Status::failure("The file " + quoted(name) +
                               " cannot be created: " + errorText(first));
      // The file is there but may not be read (for example mode 0200).
      return Status::failure("The file " + quoted(name) + " cannot be read: " + errorText(errno));
    }
    readOnly = true;
  }
  if (fd < 0)
    return Status::failure("The file " + quoted(name) + " cannot be opened: " + errorText(errno));
  if (Status locked = lockRecordFile(fd, name, readOnly); !locked) return locked;
  file = std::make_unique<PosixRecordFile>(fd, path, recordLength, readOnly);
  return Status::success();
}

Status PosixStorage::openRecordFileToRead(std::string_view name, int recordLength,
                                          std::unique_ptr<RecordFile>& file) {
  file.reset();
  if (recordLength < 1) return Status::failure("A record length must be at least 1.");
  const std::string path(name);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return Status::failure("The file " + quoted(name) + " cannot be read: " + errorText(errno));
  if (Status locked = lockRecordFile(fd, name, true); !locked) return locked;
  file = std::make_unique<PosixRecordFile>(fd, path, recordLength, true);
  return Status::success();
}

}  // namespace platform
