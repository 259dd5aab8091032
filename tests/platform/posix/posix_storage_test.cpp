// The town file on disk: creation, records, a write-protected file, a write
// that does not fit, and the lock against a second running copy.
#include "platform/posix/posix_storage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/posix/process_signals.h"
#include "tests/platform/temp_folder.h"

namespace {

using platform::PosixStorage;
using platform::RecordFile;
using platform_test::fileBytes;
using platform_test::TempFolder;
using platform_test::writeFile;

const std::string recordA =
    std::string("ZUERICH") + std::string(14, ' ') + "8.3300    47.2200   1    ";
const std::string recordB =
    std::string("BERN") + std::string(17, ' ') + "7.2600    46.5700   1    ";

TEST(PosixStorage, CreatesReadsAndWritesRecords) {
  TempFolder dir;
  std::string path = dir / "Dataorte";
  PosixStorage storage;
  std::unique_ptr<RecordFile> file;
  ASSERT_TRUE(storage.openRecordFile(path, 46, file).ok);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  std::int64_t length = -1;
  EXPECT_TRUE(file->length(length).ok);
  EXPECT_EQ(length, 0);

  EXPECT_TRUE(file->write(1, recordA).ok);
  EXPECT_TRUE(file->write(2, recordB).ok);
  EXPECT_TRUE(file->write(1, recordB).ok);  // overwrite touches only its own record
  EXPECT_EQ(fileBytes(path), recordB + recordB);
  EXPECT_TRUE(file->length(length).ok);
  EXPECT_EQ(length, 92);

  struct Case {
    std::int64_t n;
    std::string record;
  };
  writeFile(path, recordA + recordB + "PARTIAL");
  const Case cases[] = {{1, recordA}, {2, recordB}, {3, "PARTIAL"}, {4, ""}};
  for (const Case& c : cases) {
    std::string got = "junk";
    EXPECT_TRUE(file->read(c.n, got).ok) << c.n;
    EXPECT_EQ(got, c.record) << c.n;
  }
  std::string got;
  EXPECT_FALSE(file->read(0, got).ok);
  EXPECT_FALSE(file->write(0, recordA).ok);
}

// Runs `check` as an ordinary user: root may write any file, so a
// write-protected file only shows what it is for someone else.
void runUnprivileged(const TempFolder& dir, const std::function<void()>& check) {
  if (geteuid() != 0) {
    check();
    return;
  }
  chmod(dir.path().c_str(), 0755);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    check();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged check failed (see above)";
}

// Opened to be read, as the server opens it: a missing file stays missing,
// two readers share the file, a writer is kept out while they read (and
// they while it writes), and a write through a reader is refused.
TEST(PosixStorage, ReadersShareTheFileAndKeepWritersOut) {
  TempFolder dir;
  const std::string path = dir / "Dataorte";
  PosixStorage storage;
  std::unique_ptr<RecordFile> first, second, writer;
  EXPECT_FALSE(storage.openRecordFileToRead(path, 46, first).ok);
  EXPECT_FALSE(std::filesystem::exists(path));
  writeFile(path, recordA);
  ASSERT_TRUE(storage.openRecordFileToRead(path, 46, first).ok);
  ASSERT_TRUE(storage.openRecordFileToRead(path, 46, second).ok);
  std::string got;
  EXPECT_TRUE(second->read(1, got).ok);
  EXPECT_EQ(got, recordA);
  EXPECT_FALSE(first->write(1, recordB).ok);
  // The lock as another copy of the program meets it (without its waits).
  const int other = open(path.c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(flock(other, LOCK_SH | LOCK_NB), 0);
  flock(other, LOCK_UN);
  first.reset();
  second.reset();
  ASSERT_TRUE(storage.openRecordFile(path, 46, writer).ok);
  EXPECT_NE(flock(other, LOCK_SH | LOCK_NB), 0);
  close(other);
  EXPECT_EQ(fileBytes(path), recordA);
}

// A file without any write permission is kept from changes for every
// user, the superuser too, who could write it; so is its companion.
TEST(PosixStorage, WriteProtectedFileLoadsButRefusesWrites) {
  for (const mode_t mode : {0444, 0555}) {
    SCOPED_TRACE(mode);
    TempFolder dir;
    std::string path = dir / "Dataorte";
    writeFile(path, recordA + recordB);
    chmod(path.c_str(), mode);
    const auto check = [&] {
      PosixStorage storage;
      std::unique_ptr<RecordFile> file;
      platform::Status opened = storage.openRecordFile(path, 46, file);
      ASSERT_TRUE(opened.ok) << opened.message;
      std::string got;
      EXPECT_TRUE(file->read(2, got).ok);
      EXPECT_EQ(got, recordB);
      platform::Status s = file->write(3, recordA);
      EXPECT_FALSE(s.ok);
      EXPECT_EQ(s.message,
                "The file \"" + path + "\" is write-protected: it can be read but not changed.");
      EXPECT_FALSE(file->write(1, recordB).ok);
      EXPECT_EQ(fileBytes(path), recordA + recordB);
    };
    check();
    runUnprivileged(dir, check);
  }
}

TEST(PosixStorage, MissingFileInWriteProtectedFolderIsAClearFault) {
  TempFolder dir;
  chmod(dir.path().c_str(), 0555);
  runUnprivileged(dir, [&] {
    PosixStorage storage;
    std::unique_ptr<RecordFile> file;
    platform::Status s = storage.openRecordFile(dir / "Dataorte", 46, file);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message,
              "The file \"" + (dir / "Dataorte") + "\" cannot be created: Permission denied");
    EXPECT_EQ(file, nullptr);
  });
}

// A file that is there but may not be read (mode 0200) is not one that
// cannot be created.
TEST(PosixStorage, FileThatMayNotBeReadIsNamedAsSuch) {
  TempFolder dir;
  std::string path = dir / "Dataorte";
  writeFile(path, recordA);
  chmod(path.c_str(), 0200);
  runUnprivileged(dir, [&] {
    PosixStorage storage;
    std::unique_ptr<RecordFile> file;
    platform::Status s = storage.openRecordFile(path, 46, file);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, "The file \"" + path + "\" cannot be read: Permission denied");
    EXPECT_EQ(file, nullptr);
  });
  EXPECT_EQ(fileBytes(path), recordA);
}

TEST(PosixStorage, WriteThatDoesNotFitLeavesTheFileAsItWas) {
  TempFolder dir;
  std::string path = dir / "Dataorte";
  writeFile(path, recordA);
  // Run in a child so the file size limit stays there.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::ignoreWriteSignals();  // as the program does at its start
    PosixStorage storage;
    std::unique_ptr<RecordFile> file;
    if (!storage.openRecordFile(path, 46, file).ok) _exit(2);
    rlimit limit{60, 60};  // room for 14 more bytes only
    setrlimit(RLIMIT_FSIZE, &limit);
    platform::Status s = file->write(2, recordB);
    if (s.ok) _exit(3);
    if (s.message != "Writing \"" + path + "\" failed, the file is unchanged: File too large")
      _exit(4);
    std::int64_t length = 0;
    if (!file->length(length).ok || length != 46) _exit(5);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fileBytes(path), recordA);
}

// A write of two records that starts over the end of the file (a stray
// piece filled up, then a new record) and does not fit: the piece is put
// back as it was and the file keeps its old length.
TEST(PosixStorage, WriteOverTheEndThatDoesNotFitPutsTheOldBytesBack) {
  TempFolder dir;
  std::string path = dir / "Dataorte";
  const std::string piece = recordB.substr(0, 30);
  writeFile(path, recordA + piece);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::ignoreWriteSignals();  // as the program does at its start
    PosixStorage storage;
    std::unique_ptr<RecordFile> file;
    if (!storage.openRecordFile(path, 46, file).ok) _exit(2);
    rlimit limit{120, 120};  // the filled-up piece fits, the new record does not
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string filled = piece + std::string(16, ' ');
    if (file->write(2, filled + recordA).ok) _exit(3);
    std::int64_t length = 0;
    if (!file->length(length).ok || length != 76) _exit(5);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fileBytes(path), recordA + piece);
}

TEST(PosixStorage, LockIsHeldWhileTheFileIsOpen) {
  TempFolder dir;
  std::string path = dir / "Dataorte";
  PosixStorage storage;
  std::unique_ptr<RecordFile> file;
  ASSERT_TRUE(storage.openRecordFile(path, 46, file).ok);
  auto lockedElsewhere = [&] {
    int fd = open(path.c_str(), O_RDONLY);
    bool locked = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return locked;
  };
  EXPECT_TRUE(lockedElsewhere());
  file.reset();
  EXPECT_FALSE(lockedElsewhere());
}

}  // namespace

namespace {

// The companion beside the town file: read whole, missing is normal,
// written whole or not at all, removed when it holds nothing.
TEST(PosixStorage, CompanionIsReadAndWrittenWholeBesideTheFile) {
  TempFolder dir;
  const std::string path = dir / "Dataorte";
  PosixStorage storage;
  std::unique_ptr<RecordFile> file;
  ASSERT_TRUE(storage.openRecordFile(path, 46, file).ok);
  std::string bytes = "left over";
  bool missing = false;
  ASSERT_TRUE(file->readCompanion(".zones", bytes, missing).ok);
  EXPECT_TRUE(missing);
  EXPECT_EQ(bytes, "");
  ASSERT_TRUE(file->writeCompanion(".zones", "1\tA\tEurope/Zurich\n").ok);
  EXPECT_EQ(fileBytes(path + ".zones"), "1\tA\tEurope/Zurich\n");
  ASSERT_TRUE(file->readCompanion(".zones", bytes, missing).ok);
  EXPECT_FALSE(missing);
  EXPECT_EQ(bytes, "1\tA\tEurope/Zurich\n");
  ASSERT_TRUE(file->writeCompanion(".zones", "").ok);
  EXPECT_FALSE(std::filesystem::exists(path + ".zones"));
  EXPECT_TRUE(file->writeCompanion(".zones", "").ok);  // nothing to remove
  // A companion that is a folder cannot be replaced: the fault is said.
  std::filesystem::create_directory(path + ".zones");
  EXPECT_FALSE(file->writeCompanion(".zones", "x\n").ok);
  EXPECT_FALSE(file->readCompanion(".zones", bytes, missing).ok);
}

TEST(PosixStorage, CompanionOfAWriteProtectedFileIsReadButNotWritten) {
  TempFolder dir;
  const std::string path = dir / "Dataorte";
  writeFile(path, recordA);
  writeFile(path + ".zones", "1\tA\tEurope/Zurich\n");
  chmod(path.c_str(), 0444);
  runUnprivileged(dir, [&] {
    PosixStorage storage;
    std::unique_ptr<RecordFile> file;
    ASSERT_TRUE(storage.openRecordFile(path, 46, file).ok);
    std::string bytes;
    bool missing = true;
    ASSERT_TRUE(file->readCompanion(".zones", bytes, missing).ok);
    EXPECT_EQ(bytes, "1\tA\tEurope/Zurich\n");
    const platform::Status s = file->writeCompanion(".zones", "2\tB\tEurope/Berlin\n");
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message,
              "The file \"" + path + "\" is write-protected: it can be read but not changed.");
    EXPECT_EQ(fileBytes(path + ".zones"), "1\tA\tEurope/Zurich\n");
  });
}

}  // namespace
