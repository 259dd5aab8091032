// Whole-file output: a file is either completely replaced or left as it was,
// and nothing is left beside it.
#include "platform/posix/replace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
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

// An existing file keeps its permissions, but no longer runs as its
// owner or group: the setuid and setgid bits go, as with install.
TEST(ReplaceFile, ReplacesAnExistingFileAndKeepsItsMode) {
  const struct {
    mode_t before, after;
  } cases[] = {{0600, 0600},  {0644, 0644},  {04755, 0755},
               {02750, 0750}, {06711, 0711}, {01644, 01644}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    for (const bool whole : {true, false}) {
      TempFolder dir;
      writeFile(dir / "out.csv", "a much longer old content\n");
      ASSERT_EQ(chmod((dir / "out.csv").c_str(), c.before), 0);
      ASSERT_EQ(modeOf(dir / "out.csv"), c.before);
      if (whole) {
        ASSERT_TRUE(replaceFile(dir / "out.csv", "new").ok);
      } else {
        platform::Status status;
        auto file = platform::openReplacement(dir / "out.csv", status);
        ASSERT_TRUE(file) << status.message;
        ASSERT_TRUE(file->write("new"));
        ASSERT_TRUE(file->commit());
      }
      EXPECT_EQ(fileBytes(dir / "out.csv"), "new");
      EXPECT_EQ(modeOf(dir / "out.csv"), c.after);
      EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.csv"});
    }
  }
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

// A file written piece by piece to a device or a named pipe goes there as
// the pieces come: /dev/null takes them all, a pipe's reader gets every
// byte, and a pipe nothing reads from is refused at once.
TEST(Replacement, WritesADeviceOrANamedPipeInPlace) {
  platform::Status status;
  auto null = platform::openReplacement("/dev/null", status);
  ASSERT_TRUE(null) << status.message;
  ASSERT_TRUE(null->write("page 1\n"));
  EXPECT_TRUE(null->commit());

  TempFolder dir;
  const std::string path = dir / "booklet.pdf";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_FALSE(platform::openReplacement(path, status));
  EXPECT_EQ(status.message, "\"" + path + "\" could not be written: nothing is reading from it");
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto piped = platform::openReplacement(path, status);
  ASSERT_TRUE(piped) << status.message;
  ASSERT_TRUE(piped->write("page 1\n"));
  ASSERT_TRUE(piped->write("page 2\n"));
  ASSERT_TRUE(piped->commit());
  std::string got(64, '\0');
  const ssize_t n = read(reader, got.data(), got.size());
  close(reader);
  ASSERT_GE(n, 0);
  got.resize(static_cast<std::size_t>(n));
  EXPECT_EQ(got, "page 1\npage 2\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"booklet.pdf"});

  // /dev/stdout on a pipe: a link whose text names no path ("pipe:[...]").
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string link = dir / "stdout";
  std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(ends[1]), link);
  ASSERT_TRUE(replaceFile(link, "whole\n").ok);
  auto linked = platform::openReplacement(link, status);
  ASSERT_TRUE(linked) << status.message;
  ASSERT_TRUE(linked->write("piece\n"));
  ASSERT_TRUE(linked->commit());
  close(ends[1]);
  got.assign(64, '\0');
  const ssize_t m = read(ends[0], got.data(), got.size());
  close(ends[0]);
  ASSERT_GE(m, 0);
  got.resize(static_cast<std::size_t>(m));
  EXPECT_EQ(got, "whole\npiece\n");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// A link that leads nowhere yet makes the file it names and stays a link,
// however it is written: absolute, relative to its own folder, through
// another link.
TEST(ReplaceFile, ADanglingLinkMakesTheFileItNames) {
  struct Case {
    std::string link;    // made in the test's folder
    std::string points;  // what the link holds
    std::string made;    // the file that must then be there
  };
  TempFolder dir;
  for (const char* folder : {"real", "sub", "other"})
    std::filesystem::create_directory(dir / folder);
  const Case cases[] = {
      {"absolute.csv", dir / "real/absolute.csv", "real/absolute.csv"},
      {"relative.csv", "real/relative.csv", "real/relative.csv"},
      {"sub/up.csv", "../other/up.csv", "other/up.csv"},
      {"sub/here.csv", "here-made.csv", "sub/here-made.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    std::filesystem::create_symlink(c.points, dir / c.link);
    const platform::Status s = replaceFile(dir / c.link, "a,b\r\n");
    ASSERT_TRUE(s.ok) << s.message;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / c.link));
    EXPECT_EQ(std::filesystem::read_symlink(dir / c.link), c.points);
    EXPECT_EQ(fileBytes(dir / c.made), "a,b\r\n");
  }
  // A chain of links: the last one names the file.
  std::filesystem::create_symlink("second.ics", dir / "first.ics");
  std::filesystem::create_symlink("real/end.ics", dir / "second.ics");
  ASSERT_TRUE(replaceFile(dir / "first.ics", "calendar").ok);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "first.ics"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "second.ics"));
  EXPECT_EQ(fileBytes(dir / "real/end.ics"), "calendar");
  EXPECT_EQ(namesIn(dir / "real"),
            (std::vector<std::string>{"absolute.csv", "end.ics", "relative.csv"}));
  EXPECT_EQ(namesIn(dir / "sub"),
            (std::vector<std::string>{"here-made.csv", "here.csv", "up.csv"}));
}

// Links that lead round in a circle are a fault, and stay as they were.
TEST(ReplaceFile, ALoopOfLinksIsRefused) {
  TempFolder dir;
  std::filesystem::create_symlink("self.csv", dir / "self.csv");
  std::filesystem::create_symlink("b.csv", dir / "a.csv");
  std::filesystem::create_symlink("a.csv", dir / "b.csv");
  for (const char* name : {"self.csv", "a.csv"}) {
    const platform::Status s = replaceFile(dir / name, "bytes");
    EXPECT_FALSE(s.ok) << name;
    EXPECT_EQ(s.message,
              "\"" + (dir / name) + "\" could not be written: Too many levels of symbolic links");
  }
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv", "self.csv"}));
  EXPECT_EQ(std::filesystem::read_symlink(dir / "a.csv"), "b.csv");
}

// In a folder everyone writes to (/tmp), another user's link is not
// followed: it could lead the write to any of this user's files.
TEST(ReplaceFile, AnotherUsersLinkInASharedFolderIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a link to another user";
  TempFolder dir;
  const std::string shared = dir / "shared";
  std::filesystem::create_directory(shared);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  std::filesystem::create_symlink(dir / "victim.txt", shared + "/out.csv");
  ASSERT_EQ(lchown((shared + "/out.csv").c_str(), 12345, 12345), 0);
  const platform::Status s = replaceFile(shared + "/out.csv", "bytes");
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.message, "\"" + shared + "/out.csv\" could not be written: Permission denied");
  EXPECT_FALSE(std::filesystem::exists(dir / "victim.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(shared + "/out.csv"));
}

// A write-protected file is left as it is, as the town file is; the
// superuser too is kept from a file without any write permission.
TEST(ReplaceFile, AWriteProtectedFileIsRefusedAndKept) {
  struct Case {
    mode_t mode;
    bool refused;
  };
  const Case cases[] = {{0444, true}, {0400, true},  {0000, true},
                        {0555, true}, {0644, false}, {0200, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TempFolder dir;
    const std::string path = dir / "r.csv";
    writeFile(path, "old\n");
    std::filesystem::create_symlink("r.csv", dir / "link.csv");
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    for (const std::string& written : {path, dir / "link.csv"}) {
      const platform::Status s = replaceFile(written, "new\n");
      EXPECT_EQ(s.ok, !c.refused) << written;
      if (c.refused) {
        EXPECT_EQ(s.message,
                  "The file \"" + written + "\" is write-protected: it is not replaced.");
      }
    }
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(fileBytes(path), c.refused ? "old\n" : "new\n");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"link.csv", "r.csv"}));
  }
}

// An ordinary user may not replace another user's file, even in a folder
// open to all, where the rename alone would be allowed.
TEST(ReplaceFile, AnotherUsersFileIsWriteProtected) {
  if (geteuid() != 0) GTEST_SKIP() << "the test gives the file to another user as the superuser";
  TempFolder dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  const std::string path = dir / "r.csv";
  writeFile(path, "old\n");
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(5);
    const platform::Status s = replaceFile(path, "new\n");
    if (s.ok) _exit(3);
    if (s.message != "The file \"" + path + "\" is write-protected: it is not replaced.") _exit(4);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(fileBytes(path), "old\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"r.csv"});
}

// Every name the file system takes can be written, also one too long for
// the file beside it to be named after it in full.
TEST(ReplaceFile, EveryNameTheFileSystemTakesCanBeWritten) {
  struct Case {
    std::string name;
    bool written;
  };
  std::string accented;  // 254 bytes of two-byte letters, and one more letter
  while (accented.size() < 254) accented += "\xc3\xa9";
  accented += "x";
  const Case cases[] = {
      {std::string(247, 'a'), true},
      {std::string(248, 'b'), true},
      {std::string(250, 'c'), true},
      {std::string(251, 'd') + ".csv", true},
      {accented, true},
      {std::string(256, 'e'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    TempFolder dir;
    for (const char* content : {"first", "second"}) {
      const platform::Status s = replaceFile(dir / c.name, content);
      EXPECT_EQ(s.ok, c.written) << s.message;
      if (c.written) {
        EXPECT_EQ(fileBytes(dir / c.name), content);
      } else {
        EXPECT_EQ(s.message, "\"" + (dir / c.name) + "\" could not be written: File name too long");
      }
    }
    EXPECT_EQ(namesIn(dir.path()),
              c.written ? std::vector<std::string>{c.name} : std::vector<std::string>{});
  }
}

// A signal that ends the program half-way through a write leaves neither
// the unfinished file nor a changed target. The child writes a file large
// enough to be caught in the middle; one that was done before the signal
// came writes a larger one.
TEST(ReplaceFile, AnEndSignalRemovesTheUnfinishedFile) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    TempFolder dir;
    const std::string path = dir / "out.ics";
    writeFile(path, "old calendar\n");
    bool caught = false;
    for (std::size_t bytes = 32 << 20; !caught && bytes <= (512u << 20); bytes *= 2) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        platform::ignoreWriteSignals();  // as the program does at its start
        platform::removeUnfinishedFileOnEndSignals();
        const std::string calendar(bytes, 'x');
        const platform::Status s = replaceFile(path, calendar);
        _exit(s.ok ? 0 : 3);
      }
      // Waits for the unfinished file to appear, then sends the signal.
      bool seen = false;
      for (int wait = 0; !seen && wait < 100000; ++wait) {
        seen = namesIn(dir.path()).size() > 1;
        if (!seen) usleep(100);
      }
      kill(child, sig);
      int status = 0;
      waitpid(child, &status, 0);
      if (WIFSIGNALED(status)) {
        caught = true;
        EXPECT_EQ(WTERMSIG(status), sig);
      } else {
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        writeFile(path, "old calendar\n");  // done before the signal: once more, larger
      }
    }
    ASSERT_TRUE(caught);
    EXPECT_EQ(fileBytes(path), "old calendar\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"out.ics"});
  }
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

// Written piece by piece, an output is what it is written whole: a
// dangling link makes the file it names, a write-protected file is
// refused, the longest names can be written.
TEST(Replacement, TakesLinksProtectionAndLongNamesAsAWholeFileDoes) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "real");
  std::filesystem::create_symlink("real/made.pdf", dir / "link.pdf");
  platform::Status status;
  auto linked = platform::openReplacement(dir / "link.pdf", status);
  ASSERT_TRUE(linked) << status.message;
  ASSERT_TRUE(linked->write("page"));
  ASSERT_TRUE(linked->commit());
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.pdf"));
  EXPECT_EQ(fileBytes(dir / "real/made.pdf"), "page");

  writeFile(dir / "kept.pdf", "old");
  ASSERT_EQ(chmod((dir / "kept.pdf").c_str(), 0444), 0);
  EXPECT_FALSE(platform::openReplacement(dir / "kept.pdf", status));
  EXPECT_EQ(status.message,
            "The file \"" + (dir / "kept.pdf") + "\" is write-protected: it is not replaced.");
  EXPECT_EQ(fileBytes(dir / "kept.pdf"), "old");

  const std::string longest = std::string(251, 'l') + ".pdf";
  auto named = platform::openReplacement(dir / longest, status);
  ASSERT_TRUE(named) << status.message;
  ASSERT_TRUE(named->write("page"));
  ASSERT_TRUE(named->commit());
  EXPECT_EQ(fileBytes(dir / longest), "page");
  EXPECT_EQ(namesIn(dir.path()),
            (std::vector<std::string>{"kept.pdf", "link.pdf", longest, "real"}));
}

// A signal that ends the program while an output is written piece by piece
// removes the new file: the old one stays as it was, and nothing is left
// beside it.
TEST(Replacement, AnEndSignalInTheMiddleLeavesNothingBeside) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    TempFolder dir;
    const std::string path = dir / "long.ics";
    writeFile(path, "old calendar\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::ignoreWriteSignals();  // as the program does at its start
      platform::removeUnfinishedFileOnEndSignals();
      platform::Status opened;
      auto file = platform::openReplacement(path, opened);
      if (!file || !file->write("BEGIN:VCALENDAR\r\n")) _exit(3);
      kill(getpid(), sig);
      _exit(4);  // not reached: the signal ends the program
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(fileBytes(path), "old calendar\n");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"long.ics"});
  }
}

}  // namespace
