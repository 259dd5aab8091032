// The document of one run, kept apart from the one an earlier run left.
#include "platform/posix/run_document.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Numbered names tried before the destination is taken to be crowded.
constexpr int highestNumber = 9999;

// Whether `path` holds a document that replacing it would lose.
bool holdsEarlierDocument(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

bool isThere(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// A path as it may be shown on a terminal: control characters (C0, DEL and
// the C1 ones in UTF-8) as '?'.
std::string shown(const std::string& path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    const bool c1 = c == 0xC2 && i + 1 < path.size() &&
                    static_cast<unsigned char>(path[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(path[i + 1]) <= 0x9F;
    if (c1) ++i;
    out += c < 0x20 || c == 0x7F || c1 ? '?' : path[i];
  }
  return out;
}

}  // namespace

std::string numberedName(const std::string& path, int number) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > 0;
  std::string stem = hasExtension ? name.substr(0, dot) : name;
  const std::string extension = hasExtension ? name.substr(dot) : "";
  const std::string suffix = "-" + std::to_string(number) + extension;
  const long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  const std::size_t limit = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
  if (stem.size() + suffix.size() > limit) {
    std::size_t keep = limit > suffix.size() ? limit - suffix.size() : 0;
    while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80) --keep;
    stem.resize(keep);
  }
  return folder + stem + suffix;
}

RunDocument::RunDocument(std::string destination, StopRequest stop)
    : destination_(std::move(destination)), stop_(std::move(stop)) {}

Status RunDocument::write(const std::string& document) {
  if (writtenTo_.empty()) {
    std::string chosen = destination_;
    if (holdsEarlierDocument(destination_)) {
      chosen.clear();
      for (int n = 2; n <= highestNumber && chosen.empty(); ++n)
        if (const std::string name = numberedName(destination_, n); !isThere(name)) chosen = name;
      if (chosen.empty())
        return Status::failure("\"" + shown(destination_) +
                               "\" holds an earlier document, and so do its numbered names to " +
                               shown(numberedName(destination_, highestNumber)) +
                               ": none of them is replaced");
    }
    // Written once, the file is this run's own: chosen for good.
    const Status s = replaceFileUnlessStopped(chosen, document, stop_);
    if (s) writtenTo_ = chosen;
    return s;
  }
  return replaceFileUnlessStopped(writtenTo_, document, stop_);
}

std::string RunDocument::note() const {
  if (writtenTo_.empty() || writtenTo_ == destination_) return "";
  return "The pages printed are in \"" + shown(writtenTo_) + "\": \"" + shown(destination_) +
         "\" holds those of an earlier run, and is kept.";
}

}  // namespace platform
