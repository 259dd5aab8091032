// A stream (standard output) as a printer.
#pragma once

#include <ostream>

#include "platform/printer.h"

namespace platform {

// The bytes go to the stream as they come; a stream that failed is a fault.
class StreamPrinter : public Printer {
 public:
  explicit StreamPrinter(std::ostream& out) : out_(out) {}
  Status send(std::string_view bytes) override;
  Status finishJob() override;

 private:
  Status check();
  std::ostream& out_;
};

}  // namespace platform
