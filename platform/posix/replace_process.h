// The program replaced by another (execvp, never through a shell), with
// more variables in its environment and the signals as a new program
// expects them: the ignored ones and the blocked ones put back to their
// defaults.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

// `command` is the program (sought on PATH when its name has no slash) and
// its arguments. Returns only when it cannot be run: the errno value, with
// the reason in `fault`.
int replaceProcess(const std::vector<std::string>& command,
                   const std::vector<std::pair<std::string, std::string>>& environment,
                   std::string& fault);

}  // namespace platform
