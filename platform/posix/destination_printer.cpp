// Sending print jobs to a file, a device or the spooler.
#include "platform/posix/destination_printer.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/posix/replace_file.h"

namespace platform {

namespace {

constexpr std::string_view spoolerName = "lp";
constexpr std::string_view spoolerPrefix = "lp:";
// How often a wait for the destination asks whether to stop.
constexpr int stopCheckMilliseconds = 100;
// How long a named pipe may be without a reader before that is a fault.
constexpr int readerGraceMilliseconds = 500;

std::string errorText(int error) { return std::strerror(error); }
std::string quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

// A regular file, or none yet: written whole in replace mode.
bool isRegularOrMissing(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

// The spooler as a child process and the three pipes to it.
struct SpoolerChild {
  pid_t pid = -1;
  int input = -1;   // the job, to its standard input
  int output = -1;  // its standard output and error: its messages
  int report = -1;  // the errno of an exec that failed; end of file once it runs
};

void closeAll(std::initializer_list<int> fds) {
  for (int fd : fds)
    if (fd >= 0) close(fd);
}

Status cannotStart(int error) {
  return Status::failure("The print spooler cannot be started: " + errorText(error));
}

// Spawn: starts the spooler with `args`. On a failure no pipe stays open.
Status spawnSpooler(std::vector<std::string> args, SpoolerChild& child) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int input[2] = {-1, -1}, output[2] = {-1, -1}, report[2] = {-1, -1};
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0 ||
      pipe2(report, O_CLOEXEC) != 0) {
    const int e = errno;
    closeAll({input[0], input[1], output[0], output[1], report[0], report[1]});
    return cannotStart(e);
  }
  const pid_t pid = fork();
  if (pid < 0) {
    const int e = errno;
    closeAll({input[0], input[1], output[0], output[1], report[0], report[1]});
    return cannotStart(e);
  }
  if (pid == 0) {
    // Its messages are caught so that they never land on the window.
    dup2(input[0], STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    dup2(output[1], STDERR_FILENO);
    // The signals this program ignores are the spooler's own business.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    execvp(argv[0], argv.data());
    int e = errno;
    ssize_t ignored = write(report[1], &e, sizeof e);
    (void)ignored;
    _exit(127);
  }
  closeAll({input[0], output[1], report[1]});
  child = {pid, input[1], output[0], report[0]};
  return Status::success();
}

// What the hand-over leaves for the verdict.
struct Handover {
  std::string messages;  // the spooler's first 4096 bytes or so
  int writeError = 0;    // errno of the write of the job
  bool stopped = false;  // by the user
  bool execFailed = false;
  int execError = 0;
  int waitStatus = 0;  // as waitpid gives it
};

// Pump: writes the job while it reads the spooler's messages, so neither
// side can block the other (a spooler that stops reading ends the write
// with EPIPE: SIGPIPE is ignored), then waits for the spooler to end. A
// stop request ends the hand-over, and a spooler that does not end is ended.
// Closes every pipe and reaps the child.
Handover pumpSpooler(SpoolerChild& child, std::string_view job, const StopRequest& stopRequested) {
  Handover h;
  std::string_view left = job;
  int writeFd = child.input;
  if (left.empty()) {
    close(writeFd);
    writeFd = -1;
  }
  int readFd = child.output;
  while (writeFd >= 0 || readFd >= 0) {
    if (stopRequested()) {
      h.stopped = true;
      break;
    }
    pollfd p[2];
    int n = 0;
    if (writeFd >= 0) p[n++] = {writeFd, POLLOUT, 0};
    if (readFd >= 0) p[n++] = {readFd, POLLIN, 0};
    int ready = poll(p, n, stopCheckMilliseconds);
    if (ready == 0) continue;
    if (ready < 0) {
      if (errno == EINTR) continue;
      h.writeError = errno;
      break;
    }
    for (int i = 0; i < n; ++i) {
      if (p[i].fd == writeFd && p[i].revents) {
        ssize_t w = write(writeFd, left.data(), left.size() > 65536 ? 65536 : left.size());
        if (w < 0 && errno != EINTR && errno != EAGAIN) {
          h.writeError = errno;
          left = {};
        } else if (w > 0) {
          left.remove_prefix(static_cast<std::size_t>(w));
        }
        if (left.empty()) {
          close(writeFd);
          writeFd = -1;
        }
      } else if (p[i].fd == readFd && p[i].revents) {
        char buffer[4096];
        ssize_t r = read(readFd, buffer, sizeof buffer);
        if (r > 0) {
          if (h.messages.size() < 4096) h.messages.append(buffer, static_cast<std::size_t>(r));
        } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
          close(readFd);
          readFd = -1;
        }
      }
    }
  }
  closeAll({writeFd, readFd});

  ssize_t got;
  do got = read(child.report, &h.execError, sizeof h.execError);
  while (got < 0 && errno == EINTR);
  h.execFailed = got == static_cast<ssize_t>(sizeof h.execError);
  close(child.report);
  for (;;) {
    pid_t r = waitpid(child.pid, &h.waitStatus, WNOHANG);
    if (r == child.pid || (r < 0 && errno != EINTR)) break;
    if (r == 0 && (h.stopped || stopRequested())) {
      h.stopped = true;
      kill(child.pid, SIGTERM);
      while (waitpid(child.pid, &h.waitStatus, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    if (r == 0) poll(nullptr, 0, 10);
  }
  child = {};
  return h;
}

// Verdict: what the hand-over means for the user, the first fault first.
Status spoolerVerdict(const Handover& h) {
  if (h.stopped) return Status::failure("Printing to the print spooler was stopped.");
  if (h.execFailed)
    return Status::failure("The print spooler \"lp\" cannot be started: " + errorText(h.execError));
  std::string said = h.messages.substr(0, h.messages.find('\n'));
  if (!WIFEXITED(h.waitStatus) || WEXITSTATUS(h.waitStatus) != 0)
    return Status::failure("The print spooler \"lp\" refused the job" +
                           (said.empty() ? std::string(".") : ": " + said));
  if (h.writeError != 0)
    return Status::failure("The job could not be handed to the print spooler: " +
                           errorText(h.writeError));
  return Status::success();
}

}  // namespace

PrinterDestination parsePrinterDestination(std::string_view destination) {
  PrinterDestination d;
  if (destination == spoolerName) {
    d.spooler = true;
  } else if (destination.starts_with(spoolerPrefix)) {
    d.spooler = true;
    d.queue = std::string(destination.substr(spoolerPrefix.size()));
  } else {
    d.path = std::string(destination.empty() ? defaultPrinterDestination : destination);
  }
  return d;
}

DestinationPrinter::DestinationPrinter(std::string_view destination, FileMode mode,
                                       StopRequest stop)
    : destination_(parsePrinterDestination(destination)), mode_(mode), stop_(std::move(stop)) {}

DestinationPrinter::~DestinationPrinter() { closeFile(); }

void DestinationPrinter::closeFile() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

Status DestinationPrinter::openFile() {
  // Appends, never truncates: an earlier job in the file is kept. The open
  // does not wait: a named pipe that nothing reads from is a fault, and a
  // device that is not ready is waited for in writeAll(), where the wait
  // can be stopped. A reader that takes each job to its end (a loop of
  // "cat PIPE") opens the pipe again after every job, so it gets a moment
  // before nothing reading is a fault.
  for (int waited = 0;; waited += stopCheckMilliseconds) {
    fd_ = open(destination_.path.c_str(),
               O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd_ >= 0) return Status::success();
    if (errno != ENXIO)
      return Status::failure("The printer " + quoted(destination_.path) +
                             " cannot be opened: " + errorText(errno));
    if (waited >= readerGraceMilliseconds || stopped())
      return Status::failure("Nothing is reading from " + quoted(destination_.path) + ".");
    (void)poll(nullptr, 0, stopCheckMilliseconds);
  }
}

// Writes all of `bytes`, waiting for a destination that takes them slowly
// and asking between the waits whether to stop.
Status DestinationPrinter::writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    int e = n == 0 ? EIO : errno;
    if (n < 0 && (e == EAGAIN || e == EWOULDBLOCK || e == EINTR)) {
      if (stopped())
        return Status::failure("Printing to " + quoted(destination_.path) + " was stopped.");
      pollfd p{fd_, POLLOUT, 0};
      (void)poll(&p, 1, stopCheckMilliseconds);
      continue;
    }
    return Status::failure("Printing to " + quoted(destination_.path) + " failed: " + errorText(e));
  }
  return Status::success();
}

Status DestinationPrinter::send(std::string_view bytes) {
  if (!jobFault_.empty()) return Status::failure(jobFault_);
  if (destination_.spooler) {
    job_.append(bytes);
    return Status::success();
  }
  // A regular file (or none yet) written whole: kept until finishOutput().
  if (mode_ == FileMode::replace && !wholeFile_ && fd_ < 0)
    wholeFile_ = isRegularOrMissing(destination_.path);
  if (wholeFile_) {
    document_.append(bytes);
    return Status::success();
  }
  Status s = fd_ < 0 ? openFile() : Status::success();
  if (s) s = writeAll(bytes);
  if (!s) {
    jobFault_ = s.message;
    closeFile();
  }
  return s;
}

Status DestinationPrinter::finishJob() {
  // The job ends here, also one that failed: the next one starts clean.
  std::string fault;
  fault.swap(jobFault_);
  if (destination_.spooler) {
    Status s = fault.empty() ? runSpooler() : Status::failure(fault);
    job_.clear();
    return s;
  }
  if (fd_ >= 0) {
    int r = close(fd_);
    fd_ = -1;
    if (r != 0 && fault.empty())
      fault = "Printing to " + quoted(destination_.path) + " failed: " + errorText(errno);
  }
  return fault.empty() ? Status::success() : Status::failure(fault);
}

void DestinationPrinter::abandonJob() {
  jobFault_.clear();
  job_.clear();
  closeFile();
}

Status DestinationPrinter::finishOutput() {
  if (!wholeFile_) return Status::success();
  std::string document;
  document.swap(document_);
  wholeFile_ = false;
  return replaceFile(destination_.path, document);
}

Status DestinationPrinter::runSpooler() {
  // The arguments go to lp directly, never through a shell.
  std::vector<std::string> args = {std::string(spoolerName), "-s"};
  if (!destination_.queue.empty()) {
    args.push_back("-d");
    args.push_back(destination_.queue);
  }
  args.push_back("-o");
  args.push_back("raw");
  SpoolerChild child;
  if (Status started = spawnSpooler(args, child); !started) return started;
  return spoolerVerdict(pumpSpooler(child, job_, [this] { return stopped(); }));
}

}  // namespace platform
