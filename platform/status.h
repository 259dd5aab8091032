// The result of an operation on the outside world (a file, the printer):
// the caller must look at it and turn a fault into a clear message.
#pragma once

#include <string>

namespace platform {

struct [[nodiscard]] Status {
  bool ok = true;
  std::string message;  // what went wrong, in words a user understands

  static Status success() { return {}; }
  static Status failure(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace platform
