// The program replaced by a command.
#include "platform/posix/replace_process.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

int replaceProcess(const std::vector<std::string>& command,
                   const std::vector<std::pair<std::string, std::string>>& environment,
                   std::string& fault) {
  if (command.empty()) {
    fault = "no command";
    return EINVAL;
  }
  for (const auto& [name, value] : environment) {
    if (setenv(name.c_str(), value.c_str(), 1) != 0) {
      const int error = errno;
      fault = "the environment cannot be set: " + std::string(std::strerror(error));
      return error;
    }
  }
  // This program ignores SIGPIPE and SIGXFSZ; the command gets the defaults,
  // and no blocked signal.
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(SIGPIPE, &standard, nullptr);
  sigaction(SIGXFSZ, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);

  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  const int error = errno;
  fault = std::strerror(error);
  return error;
}

}  // namespace platform
