// Whole-file output: a file is either completely replaced or left as it was,
// and nothing is left beside it.
#include "platform/posix/replace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/process_signals.h"
#include "tests/platform/temp_folder.h"

namespace {

using platform::replaceFile;
using platform_test::fileBytes;
using platform_test::TempFolder;
using platform_test::writeFile;

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(ReplaceFile, WritesANewFileWithTheUmaskMode) {
  TempFolder dir;
  const mode_t old = umask(022);
  const platform::Status s = replaceFile(dir / "out.csv", "a,b\r\n");
  umask(old);
  ASSERT_TRUE(s.ok) << s.message;
  EXPECT_EQ(fileBytes(dir / "out.csv"), "a,b\r\n");
  EXPECT_EQ(modeOf(dir / "out.csv"), 0644u);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.csv"});
}

TEST(ReplaceFile, ReplacesAnExistingFileAndKeepsItsMode) {
  TempFolder dir;
  writeFile(dir / "out.csv", "a much longer old content\n");
  ASSERT_EQ(chmod((dir / "out.csv").c_str(), 0600), 0);
  ASSERT_TRUE(replaceFile(dir / "out.csv", "new").ok);
  EXPECT_EQ(fileBytes(dir / "out.csv"), "new");
  EXPECT_EQ(modeOf(dir / "out.csv"), 0600u);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.csv"});
}

// A symbolic link to the output stays a link, to the new contents.
TEST(ReplaceFile, ReplacesTheFileALinkLeadsTo) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "real");
  writeFile(dir / "real/out.prn", "old table\n");
  std::filesystem::create_symlink(dir / "real/out.prn", dir / "link.prn");
  ASSERT_TRUE(replaceFile(dir / "link.prn", "new table\n").ok);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.prn"));
  EXPECT_EQ(fileBytes(dir / "real/out.prn"), "new table\n");
  EXPECT_EQ(namesIn(dir / "real"), std::vector<std::string>{"out.prn"});
}

TEST(ReplaceFile, RefusesWhatCannotBeWrittenAndNamesIt) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {dir / "folder", "\"" + (dir / "folder") + "\" could not be written: Is a directory"},
      {dir / "missing/out.csv",
       "\"" + (dir / "missing/out.csv") + "\" could not be written: No such file or directory"},
      {"", "no output file was named"},
  };
  for (const Case& c : cases) {
    const platform::Status s = replaceFile(c.path, "bytes");
    EXPECT_FALSE(s.ok) << c.path;
    EXPECT_EQ(s.message, c.message);
  }
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"folder"});
}

// A disk that fills up half-way: the old file stays whole, and the
// unfinished new one is gone.
TEST(ReplaceFile, FullDiskLeavesTheOldFileAndNoPiece) {
  TempFolder dir;
  const std::string path = dir / "out.ics";
  writeFile(path, "old calendar\n");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::ignoreWriteSignals();  // as the program does at its start
    rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    const platform::Status s = replaceFile(path, std::string(1000, 'x'));
    if (s.ok) _exit(3);
    if (s.message != "\"" + path + "\" could not be written: File too large") _exit(4);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fileBytes(path), "old calendar\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.ics"});
}

// A named pipe is written in place: with nothing reading from it that is a
// fault at once, and a reader that stops taking bytes is waited for only
// until the stop request says so.
TEST(ReplaceFile, NamedPipeIsNeverAWaitWithoutEnd) {
  TempFolder dir;
  const std::string path = dir / "pipe";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(10);  // without the fix the open waits: the test fails, it does not hang
    platform::Status s = replaceFile(path, "bytes");
    if (s.ok) _exit(3);
    if (s.message != "\"" + path + "\" could not be written: nothing is reading from it") _exit(4);
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    fcntl(reader, F_SETPIPE_SZ, 4096);
    int asked = 0;
    s = platform::replaceFileUnlessStopped(path, std::string(100000, 'x'),
                                           [&asked] { return ++asked > 2; });
    if (s.ok) _exit(5);
    if (s.message != "\"" + path + "\" could not be written: Operation canceled") _exit(6);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A device cannot be renamed over: it is written as it is.
TEST(ReplaceFile, WritesADeviceInPlace) {
  EXPECT_TRUE(replaceFile("/dev/null", "bytes").ok);
  EXPECT_EQ(modeOf("/dev/null") & 0666u, 0666u);
}

}  // namespace

namespace {

// A file written piece by piece: the target keeps its old bytes until the
// commit, a file given up leaves nothing beside it, a full disk is reported
// by the commit and leaves the old file.
TEST(Replacement, TakesTheTargetsPlaceOnlyWhenCommitted) {
  TempFolder dir;
  const std::string path = dir / "booklet.pdf";
  writeFile(path, "old booklet\n");
  chmod(path.c_str(), 0640);
  platform::Status status;
  {
    auto file = platform::openReplacement(path, status);
    ASSERT_TRUE(file) << status.message;
    ASSERT_TRUE(file->write("page 1\n"));
    EXPECT_EQ(fileBytes(path), "old booklet\n");
  }  // given up
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"booklet.pdf"});
  EXPECT_EQ(fileBytes(path), "old booklet\n");
  auto file = platform::openReplacement(path, status);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->write("page 1\n"));
  ASSERT_TRUE(file->write("page 2\n"));
  EXPECT_EQ(fileBytes(path), "old booklet\n");
  ASSERT_TRUE(file->commit());
  EXPECT_EQ(fileBytes(path), "page 1\npage 2\n");
  EXPECT_EQ(modeOf(path), 0640u);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"booklet.pdf"});

  struct Case {
    std::string path;
    std::string message;
  };
  std::filesystem::create_directory(dir / "folder");
  const Case refused[] = {
      {dir / "folder", "\"" + (dir / "folder") + "\" could not be written: Is a directory"},
      {dir / "missing/out.pdf",
       "\"" + (dir / "missing/out.pdf") + "\" could not be written: No such file or directory"},
      {"/dev/null", "\"/dev/null\" could not be written: it is no regular file"},
      {"", "no output file was named"},
  };
  for (const Case& c : refused) {
    EXPECT_FALSE(platform::openReplacement(c.path, status)) << c.path;
    EXPECT_EQ(status.message, c.message);
  }

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::ignoreWriteSignals();
    rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    platform::Status opened;
    auto full = platform::openReplacement(path, opened);
    if (!full) _exit(3);
    (void)full->write(std::string(60, 'x'));
    (void)full->write(std::string(60, 'y'));  // past the limit: the fault stays
    const platform::Status s = full->commit();
    if (s.ok) _exit(4);
    if (s.message != "\"" + path + "\" could not be written: File too large") _exit(5);
    _exit(0);
  }
  int exit = 0;
  waitpid(child, &exit, 0);
  ASSERT_TRUE(WIFEXITED(exit));
  EXPECT_EQ(WEXITSTATUS(exit), 0);
  EXPECT_EQ(fileBytes(path), "page 1\npage 2\n");
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"booklet.pdf", "folder"}));
}

}  // namespace
