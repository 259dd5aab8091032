// The command-line platform's boxes on the error stream and its printer on
// a stream.
#include "platform/cli/command_line_platform.h"

namespace platform {

// Carries boxes and print jobs over to streams and refuses storage. The title and buttons are
// ignored and the answer is Ok, so an OkCancel question counts as confirmed.
Answer StreamDialogs::messageBox(std::string_view message, std::string_view, Buttons) {
  err_ << programName_ << ": ";
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message.compare(i, messageLineBreak.size(), messageLineBreak) == 0) {
      err_ << '\n';
      // Skips the line feed of the pair; a lone carriage return or line feed is copied as it is.
      ++i;
    } else {
      err_ << message[i];
    }
  }
  err_ << '\n';
  return Answer::Ok;
}

Status StreamPrinter::send(std::string_view bytes) {
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return check();
}

// Flushes before checking, since buffered bytes may fail only now.
Status StreamPrinter::finishJob() {
  out_.flush();
  return check();
}

Status StreamPrinter::check() {
  if (out_) return Status::success();
  return Status::failure("the standard output could not be written");
}

Status NoStorage::openRecordFile(std::string_view, int, std::unique_ptr<RecordFile>& file) {
  file.reset();
  return Status::failure("no files are used when printing from the command line");
}

}  // namespace platform
