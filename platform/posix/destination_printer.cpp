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
#include <vector>

#include "platform/posix/replace_file.h"

namespace platform {

namespace {

constexpr std::string_view spoolerName = "lp";
constexpr std::string_view spoolerPrefix = "lp:";
// How often a wait for the destination asks whether to stop.
constexpr int stopCheckMilliseconds = 100;

std::string errorText(int error) { return std::strerror(error); }
std::string quoted(std::string_view path) { return "\"" + std::string(path) + "\""; }

// A regular file, or none yet: written whole in replace mode.
bool isRegularOrMissing(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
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
  // does not wait: a named pipe that nothing reads from is a fault at once,
  // and a device that is not ready is waited for in writeAll(), where the
  // wait can be stopped.
  fd_ = open(destination_.path.c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd_ >= 0) return Status::success();
  if (errno == ENXIO)
    return Status::failure("Nothing is reading from " + quoted(destination_.path) + ".");
  return Status::failure("The printer " + quoted(destination_.path) +
                         " cannot be opened: " + errorText(errno));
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
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int input[2], output[2], report[2];
  if (pipe2(input, O_CLOEXEC) != 0)
    return Status::failure("The print spooler cannot be started: " + errorText(errno));
  if (pipe2(output, O_CLOEXEC) != 0) {
    int e = errno;
    close(input[0]);
    close(input[1]);
    return Status::failure("The print spooler cannot be started: " + errorText(e));
  }
  if (pipe2(report, O_CLOEXEC) != 0) {
    int e = errno;
    for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
    return Status::failure("The print spooler cannot be started: " + errorText(e));
  }
  pid_t child = fork();
  if (child < 0) {
    int e = errno;
    for (int fd : {input[0], input[1], output[0], output[1], report[0], report[1]}) close(fd);
    return Status::failure("The print spooler cannot be started: " + errorText(e));
  }
  if (child == 0) {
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
  close(input[0]);
  close(output[1]);
  close(report[1]);

  // The job is written while the spooler's messages are read, so neither
  // side can block the other; a spooler that stops reading ends the write
  // with EPIPE (SIGPIPE is ignored).
  std::string_view left = job_;
  std::string messages;
  int writeFd = input[1];
  int writeError = 0;
  if (left.empty()) {
    close(writeFd);
    writeFd = -1;
  }
  int readFd = output[0];
  bool stoppedByUser = false;
  while (writeFd >= 0 || readFd >= 0) {
    if (stopped()) {
      stoppedByUser = true;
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
      writeError = errno;
      break;
    }
    for (int i = 0; i < n; ++i) {
      if (p[i].fd == writeFd && p[i].revents) {
        ssize_t w = write(writeFd, left.data(), left.size() > 65536 ? 65536 : left.size());
        if (w < 0 && errno != EINTR && errno != EAGAIN) {
          writeError = errno;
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
          if (messages.size() < 4096) messages.append(buffer, static_cast<std::size_t>(r));
        } else if (r == 0 || (errno != EINTR && errno != EAGAIN)) {
          close(readFd);
          readFd = -1;
        }
      }
    }
  }
  if (writeFd >= 0) close(writeFd);
  if (readFd >= 0) close(readFd);

  int execError = 0;
  ssize_t got;
  do got = read(report[0], &execError, sizeof execError);
  while (got < 0 && errno == EINTR);
  close(report[0]);
  // A spooler that does not end is ended when the user stops the printing.
  int status = 0;
  for (;;) {
    pid_t r = waitpid(child, &status, WNOHANG);
    if (r == child || (r < 0 && errno != EINTR)) break;
    if (r == 0 && (stoppedByUser || stopped())) {
      stoppedByUser = true;
      kill(child, SIGTERM);
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    if (r == 0) poll(nullptr, 0, 10);
  }
  if (stoppedByUser) return Status::failure("Printing to the print spooler was stopped.");
  if (got == static_cast<ssize_t>(sizeof execError))
    return Status::failure("The print spooler \"lp\" cannot be started: " + errorText(execError));
  std::string said = messages.substr(0, messages.find('\n'));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return Status::failure("The print spooler \"lp\" refused the job" +
                           (said.empty() ? std::string(".") : ": " + said));
  if (writeError != 0)
    return Status::failure("The job could not be handed to the print spooler: " +
                           errorText(writeError));
  return Status::success();
}

}  // namespace platform
