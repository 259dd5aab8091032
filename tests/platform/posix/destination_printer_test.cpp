// The printer destinations: a file that is appended to, never truncated, and
// the spooler, here a stand-in "lp" first on PATH that records what it got.
#include "platform/posix/destination_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/posix/process_signals.h"
#include "tests/platform/temp_folder.h"

namespace {

using platform::DestinationPrinter;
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

// Runs `body` in a child process, which SIGALRM ends after ten seconds: a
// wait without end fails the test instead of hanging it, and a signal that
// would end the program ends only the child. `body` returns what went
// wrong, or nothing.
void expectInChild(const std::function<std::string()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(10);
    const std::string wrong = body();
    if (!wrong.empty()) std::fprintf(stderr, "in the child: %s\n", wrong.c_str());
    std::fflush(nullptr);
    _exit(wrong.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "the child was ended by signal " << WTERMSIG(status)
                  << (WTERMSIG(status) == SIGALRM ? " (it waited without end)" : "");
    return;
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Keeps a named pipe open for reading, reading nothing, with room for
// `capacity` bytes, until closed.
class PipeReader {
 public:
  explicit PipeReader(const std::string& path, int capacity = 0)
      : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    if (capacity > 0) fcntl(fd_, F_SETPIPE_SZ, capacity);
  }
  ~PipeReader() { close(); }
  bool opened() const { return fd_ >= 0; }
  std::string readAll() {
    std::string got;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd_, buffer, sizeof buffer)) > 0)
      got.append(buffer, static_cast<std::size_t>(n));
    return got;
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST(DestinationPrinter, ParsesTheDestination) {
  struct Case {
    std::string text;
    bool spooler;
    std::string path, queue;
  };
  const Case cases[] = {
      {"lp", true, "", ""},
      {"lp:office", true, "", "office"},
      {"lp:", true, "", ""},
      {"/dev/usb/lp0", false, "/dev/usb/lp0", ""},
      {"lpt.prn", false, "lpt.prn", ""},
      {"", false, "printer.prn", ""},
  };
  for (const Case& c : cases) {
    platform::PrinterDestination d = platform::parsePrinterDestination(c.text);
    EXPECT_EQ(d.spooler, c.spooler) << c.text;
    EXPECT_EQ(d.path, c.path) << c.text;
    EXPECT_EQ(d.queue, c.queue) << c.text;
  }
  EXPECT_EQ(DestinationPrinter().destination().path, "printer.prn");
}

TEST(DestinationPrinter, FileIsAppendedNeverTruncated) {
  TempFolder dir;
  std::string path = dir / "out.prn";
  writeFile(path, "earlier job\r\n");
  DestinationPrinter printer(path);
  std::string sent = std::string(
                         "\x1b"
                         "&l0O",
                         5) +
                     std::string("\x00\x0c", 2) + "line\r\n";
  EXPECT_TRUE(printer.send(sent).ok);
  EXPECT_EQ(fileBytes(path), "earlier job\r\n" + sent);  // at once, before the job ends
  EXPECT_TRUE(printer.finishJob().ok);
  EXPECT_TRUE(printer.send("second\r\n").ok);
  EXPECT_TRUE(printer.finishJob().ok);
  EXPECT_EQ(fileBytes(path), "earlier job\r\n" + sent + "second\r\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// The table written without the window replaces a file whole, only once
// every job is printed: until then, and after a failed write, the old file
// stays as it was.
TEST(DestinationPrinter, ReplaceModeWritesTheFileWholeAtTheEnd) {
  TempFolder dir;
  std::string path = dir / "table.prn";
  writeFile(path, "an older table\r\n");
  DestinationPrinter printer(path, platform::FileMode::replace);
  EXPECT_TRUE(printer.send("sheet 1\r\n").ok);
  EXPECT_TRUE(printer.finishJob().ok);
  EXPECT_TRUE(printer.send("sheet 2\r\n").ok);
  EXPECT_TRUE(printer.finishJob().ok);
  EXPECT_EQ(fileBytes(path), "an older table\r\n");
  EXPECT_TRUE(printer.finishOutput().ok);
  EXPECT_EQ(fileBytes(path), "sheet 1\r\nsheet 2\r\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"table.prn"});

  // A disk that fills up half-way: the old table survives, nothing is left beside it.
  expectInChild([&]() -> std::string {
    platform::ignoreWriteSignals();  // as the program does at its start
    DestinationPrinter again(path, platform::FileMode::replace);
    if (!again.send(std::string(1000, 'x')).ok || !again.finishJob().ok) return "a job failed";
    rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    const platform::Status s = again.finishOutput();
    if (s.ok) return "a cut file was reported as written";
    if (s.message != "\"" + path + "\" could not be written: File too large")
      return "message: " + s.message;
    return std::string();
  });
  EXPECT_EQ(fileBytes(path), "sheet 1\r\nsheet 2\r\n");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"table.prn"});
}

TEST(DestinationPrinter, FaultsAreReported) {
  TempFolder dir;
  struct Case {
    std::string destination;
    std::string messageStart;
  };
  const Case cases[] = {
      {dir / "no-such-folder/out.prn", "The printer \"" + (dir / "no-such-folder/out.prn") +
                                           "\" cannot be opened: No such file or directory"},
      {"/dev/full", "Printing to \"/dev/full\" failed: No space left on device"},
      {dir.path(), "The printer \"" + dir.path() + "\" cannot be opened: Is a directory"},
  };
  for (const Case& c : cases) {
    DestinationPrinter printer(c.destination);
    platform::Status s = printer.send("page\r\n");
    EXPECT_FALSE(s.ok) << c.destination;
    EXPECT_EQ(s.message, c.messageStart) << c.destination;
    // The job stays failed: nothing after a fault is reported as printed.
    EXPECT_FALSE(printer.send("more").ok);
    platform::Status end = printer.finishJob();
    EXPECT_FALSE(end.ok);
    EXPECT_EQ(end.message, c.messageStart);
  }
}

// A job that failed on its way is abandoned; the next one starts clean and
// prints once the fault is gone (here the missing folder is made).
TEST(DestinationPrinter, NextJobStartsCleanAfterAFault) {
  TempFolder dir;
  const std::string path = dir / "later/out.prn";
  DestinationPrinter printer(path);
  EXPECT_FALSE(printer.send("first\r\n").ok);
  printer.abandonJob();
  ASSERT_TRUE(std::filesystem::create_directory(dir / "later"));
  const platform::Status s = printer.send("second\r\n");
  EXPECT_TRUE(s.ok) << s.message;
  EXPECT_TRUE(printer.finishJob().ok);
  EXPECT_EQ(fileBytes(path), "second\r\n");
  printer.abandonJob();  // with no job under way: nothing happens
  EXPECT_EQ(fileBytes(path), "second\r\n");
}

// A named pipe that nothing reads from is a fault at once, never a wait,
// in the window's printer and in the table written without the window.
TEST(DestinationPrinter, NamedPipeWithoutReaderIsAFault) {
  TempFolder dir;
  const std::string path = dir / "pipe";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  for (platform::FileMode mode : {platform::FileMode::append, platform::FileMode::replace}) {
    expectInChild([&]() -> std::string {
      DestinationPrinter printer(path, mode);
      platform::Status s = printer.send("page\r\n");
      if (s.ok) return "printed with nothing reading";
      if (s.message != "Nothing is reading from \"" + path + "\".") return "message: " + s.message;
      printer.abandonJob();
      // Once something reads, the next job goes through, byte by byte as it comes.
      PipeReader reader(path);
      s = printer.send("page\r\n");
      if (s) s = printer.finishJob();
      if (!s) return "with a reader: " + s.message;
      if (reader.readAll() != "page\r\n") return "not received";
      return std::string();
    });
  }
}

// A reader that takes each job to its end and opens the pipe again for the
// next one (a loop of "cat PIPE") is not there for a moment between two
// jobs: a reader that opens the pipe a tenth of a second after the job
// began still gets every job.
TEST(DestinationPrinter, ReaderThatOpensAMomentLaterGetsEveryJob) {
  TempFolder dir;
  const std::string path = dir / "pipe";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  expectInChild([&]() -> std::string {
    DestinationPrinter printer(path);
    for (const char* job : {"sheet 1\r\n", "sheet 2\r\n"}) {
      std::fflush(nullptr);
      const pid_t reader = fork();
      if (reader < 0) return "no reader";
      if (reader == 0) {
        usleep(100000);
        const int fd = open(path.c_str(), O_RDONLY);  // waits for the printer
        std::string got;
        char buffer[64];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
          got.append(buffer, static_cast<std::size_t>(n));
        _exit(got == job ? 0 : 1);
      }
      platform::Status s = printer.send(job);
      if (s) s = printer.finishJob();
      if (!s) kill(reader, SIGKILL);  // still waiting for a printer that gave up
      int status = 0;
      waitpid(reader, &status, 0);
      if (!s) return std::string(job) + s.message;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string(job) + "not received";
    }
    return std::string();
  });
}

// A reader that goes away is a printer fault, not the end of the program.
TEST(DestinationPrinter, ReaderThatGoesAwayIsAFault) {
  TempFolder dir;
  const std::string path = dir / "pipe";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  expectInChild([&]() -> std::string {
    platform::ignoreWriteSignals();  // as the program does at its start
    PipeReader reader(path);
    DestinationPrinter printer(path);
    if (!printer.send("first line\r\n").ok) return "the first line failed";
    reader.close();
    const platform::Status s = printer.send("second line\r\n");
    if (s.ok) return "printed with the reader gone";
    if (s.message != "Printing to \"" + path + "\" failed: Broken pipe")
      return "message: " + s.message;
    return std::string();
  });
}

// A destination that takes no more bytes (a pipe nobody empties, a spooler
// that does not read) is waited for only as long as nobody asks to stop.
TEST(DestinationPrinter, WaitForTheDestinationCanBeStopped) {
  TempFolder dir;
  const std::string path = dir / "pipe";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  writeFile(dir / "lp", "#!/bin/sh\nexec sleep 30\n");
  chmod((dir / "lp").c_str(), 0755);
  struct Case {
    std::string destination;
    std::string message;
  };
  const Case cases[] = {
      {path, "Printing to \"" + path + "\" was stopped."},
      {"lp", "Printing to the print spooler was stopped."},
  };
  for (const Case& c : cases) {
    expectInChild([&]() -> std::string {
      platform::ignoreWriteSignals();
      setenv("PATH", (dir.path() + ":" + std::getenv("PATH")).c_str(), 1);
      PipeReader reader(path, 4096);
      int asked = 0;
      DestinationPrinter printer(c.destination, platform::FileMode::append,
                                 [&asked] { return ++asked > 3; });
      const auto start = std::chrono::steady_clock::now();
      platform::Status s = printer.send(std::string(256 * 1024, 'x'));
      if (s) s = printer.finishJob();
      if (s.ok) return "reported as printed";
      if (s.message != c.message) return "message: " + s.message;
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return "stopped late";
      return std::string();
    });
  }
}

// Puts a stand-in "lp" first on PATH for the life of the object.
class FakeSpooler {
 public:
  FakeSpooler(const TempFolder& dir, int exitStatus) : dir_(dir) {
    old_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::string script =
        "#!/bin/sh\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
        (dir / "args") + "'\ncat > '" + (dir / "job") + "'\n" +
        (exitStatus ? "echo 'lp: The printer or class does not exist.' >&2\n" : "") + "exit " +
        std::to_string(exitStatus) + "\n";
    writeFile(dir / "lp", script);
    chmod((dir / "lp").c_str(), 0755);
    setenv("PATH", (dir.path() + ":" + old_).c_str(), 1);
  }
  ~FakeSpooler() { setenv("PATH", old_.c_str(), 1); }

 private:
  const TempFolder& dir_;
  std::string old_;
};

TEST(DestinationPrinter, SpoolerGetsTheWholeJobAtTheEnd) {
  platform::ignoreWriteSignals();  // as the program does at its start
  struct Case {
    std::string destination;
    std::string arguments;
  };
  const Case cases[] = {
      {"lp", "-s\n-o\nraw\n"},
      {"lp:office 2; rm -rf x", "-s\n-d\noffice 2; rm -rf x\n-o\nraw\n"},  // no shell between
  };
  for (const Case& c : cases) {
    TempFolder dir;
    FakeSpooler lp(dir, 0);
    DestinationPrinter printer(c.destination);
    std::string page = std::string("\x1c@\x1bx\x00", 5) + "line\r\n\x0c";
    EXPECT_TRUE(printer.send(page).ok);
    EXPECT_TRUE(printer.send("tail\r\n").ok);
    EXPECT_EQ(fileBytes(dir / "job"), "");  // nothing before the job is finished
    platform::Status s = printer.finishJob();
    EXPECT_TRUE(s.ok) << s.message;
    EXPECT_EQ(fileBytes(dir / "args"), c.arguments) << c.destination;
    EXPECT_EQ(fileBytes(dir / "job"), page + "tail\r\n");
    // The next job starts empty.
    EXPECT_TRUE(printer.send("next").ok);
    EXPECT_TRUE(printer.finishJob().ok);
    EXPECT_EQ(fileBytes(dir / "job"), "next");
  }
}

TEST(DestinationPrinter, SpoolerFailureIsNeverReportedAsPrinted) {
  platform::ignoreWriteSignals();  // as the program does at its start
  TempFolder dir;
  {
    FakeSpooler lp(dir, 1);
    DestinationPrinter printer("lp:nowhere");
    EXPECT_TRUE(printer.send("page\r\n").ok);
    platform::Status s = printer.finishJob();
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message,
              "The print spooler \"lp\" refused the job: lp: The printer or class does not exist.");
  }
  std::string old = std::getenv("PATH");
  setenv("PATH", dir.path().c_str(), 1);
  std::remove((dir / "lp").c_str());
  DestinationPrinter missing("lp");
  EXPECT_TRUE(missing.send("page").ok);
  platform::Status s = missing.finishJob();
  setenv("PATH", old.c_str(), 1);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.message, "The print spooler \"lp\" cannot be started: No such file or directory");
}

}  // namespace
