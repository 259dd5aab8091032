// A stream as a printer.
#include "platform/posix/stream_printer.h"

namespace platform {

Status StreamPrinter::send(std::string_view bytes) {
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return check();
}

Status StreamPrinter::finishJob() {
  out_.flush();
  return check();
}

Status StreamPrinter::check() {
  if (out_) return Status::success();
  return Status::failure("the standard output could not be written");
}

}  // namespace platform
