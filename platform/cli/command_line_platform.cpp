// The command-line platform's window in memory, its boxes on the error
// stream and its printer on a stream.
#include "platform/cli/command_line_platform.h"

namespace platform {

void MemoryWindow::create(std::string_view, int, const std::vector<ControlSpec>& controls) {
  texts_.clear();
  for (const ControlSpec& c : controls) {
    texts_[c.name] = c.text;
    if (c.kind == ControlKind::OptionButton) options_[c.name] = false;
  }
}

std::string MemoryWindow::text(std::string_view control) const {
  auto it = texts_.find(control);
  return it == texts_.end() ? std::string() : it->second;
}

void MemoryWindow::setText(std::string_view control, std::string_view text) {
  texts_[std::string(control)] = std::string(text);
}

bool MemoryWindow::selected(std::string_view control) const {
  auto it = options_.find(control);
  return it != options_.end() && it->second;
}

void MemoryWindow::setSelected(std::string_view control, bool on) {
  if (on)
    for (auto& [name, state] : options_) state = false;
  options_[std::string(control)] = on;
}

Answer StreamDialogs::messageBox(std::string_view message, std::string_view, Buttons) {
  err_ << programName_ << ": ";
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message.compare(i, messageLineBreak.size(), messageLineBreak) == 0) {
      err_ << '\n';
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
