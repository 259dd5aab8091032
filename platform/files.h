// The files a command reads and writes beside the town file: a data file
// read whole (the locations database), an output file written whole
// (an export, a chart, a sheet) or piece by piece (a booklet). Every output
// file is either complete or left as it was. The program's are the POSIX
// files (platform/posix/posix_files.h), the tests' an in-memory one that
// records what was touched (platform/headless/memory_files.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/output_file.h"
#include "platform/status.h"

namespace platform {

class Files {
 public:
  virtual ~Files() = default;
  // Reads the whole data file `path` into `bytes`; sets `missing` when
  // there is no such file.
  [[nodiscard]] virtual Status readWhole(const std::string& path, std::string& bytes,
                                         bool& missing) = 0;
  // Writes the output file `path` whole, completely or not at all.
  [[nodiscard]] virtual Status writeWhole(const std::string& path, std::string_view bytes) = 0;
  // Opens the output file `path` to be written piece by piece and put in
  // place when committed; null, with the reason in `status`, when it cannot
  // be made.
  virtual std::unique_ptr<OutputFile> openPieces(const std::string& path, Status& status) = 0;
};

}  // namespace platform
