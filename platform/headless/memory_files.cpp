// The command's files in memory.
#include "platform/headless/memory_files.h"

#include <utility>

namespace platform {

namespace {

Status writeFault(const std::string& path) {
  return Status::failure("\"" + path + "\" could not be written");
}

Status diskFull(const std::string& path) {
  return Status::failure(path + " cannot be written: disk full");
}

// A file written piece by piece: its bytes reach the files when committed.
class MemoryOutputFile : public OutputFile {
 public:
  MemoryOutputFile(MemoryFiles& files, std::string path) : files_(files), path_(std::move(path)) {}
  ~MemoryOutputFile() override {
    if (!committed_) files_.touched.push_back("gave up " + path_);
  }
  Status write(std::string_view bytes) override {
    if (files_.diskFullFor.count(path_) != 0) return diskFull(path_);
    bytes_ += bytes;
    return Status::success();
  }
  Status commit() override {
    if (files_.writesFail) return writeFault(path_);
    files_.files[path_] = bytes_;
    files_.touched.push_back("committed " + path_);
    committed_ = true;
    return Status::success();
  }

 private:
  MemoryFiles& files_;
  std::string path_, bytes_;
  bool committed_ = false;
};

}  // namespace

Status MemoryFiles::readWhole(const std::string& path, std::string& bytes, bool& missing) {
  const auto found = files.find(path);
  missing = found == files.end();
  if (missing) {
    touched.push_back("missing " + path);
    return Status::failure(path + ": No such file or directory");
  }
  touched.push_back("read " + path);
  bytes = found->second;
  return Status::success();
}

Status MemoryFiles::writeWhole(const std::string& path, std::string_view bytes) {
  if (writesFail) return writeFault(path);
  if (diskFullFor.count(path) != 0) return diskFull(path);
  files[path] = std::string(bytes);
  touched.push_back("wrote " + path);
  return Status::success();
}

std::unique_ptr<OutputFile> MemoryFiles::openPieces(const std::string& path, Status& status) {
  status = Status::success();
  touched.push_back("opened " + path);
  return std::make_unique<MemoryOutputFile>(*this, path);
}

}  // namespace platform
