// The command line's files on the POSIX file system: a data file read
// within the data file limit, an output file replaced whole or piece by
// piece beside its target.
#pragma once

#include "platform/files.h"

namespace platform {

class PosixFiles : public Files {
 public:
  Status readWhole(const std::string& path, std::string& bytes, bool& missing) override;
  Status writeWhole(const std::string& path, std::string_view bytes) override;
  std::unique_ptr<OutputFile> openPieces(const std::string& path, Status& status) override;
};

}  // namespace platform
