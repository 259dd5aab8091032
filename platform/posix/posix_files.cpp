// The command line's files on the POSIX file system.
#include "platform/posix/posix_files.h"

#include "platform/posix/read_file.h"
#include "platform/posix/replace_file.h"

namespace platform {

Status PosixFiles::readWhole(const std::string& path, std::string& bytes, bool& missing) {
  return readWholeFile(path, dataFileLimit, bytes, missing);
}

Status PosixFiles::writeWhole(const std::string& path, std::string_view bytes) {
  return replaceFile(path, bytes);
}

std::unique_ptr<OutputFile> PosixFiles::openPieces(const std::string& path, Status& status) {
  return openReplacement(path, status);
}

}  // namespace platform
