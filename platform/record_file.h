// Random-access files of fixed-size records (the town file). A file is
// opened for one operation and closed again when the object goes; while it
// is open an advisory lock keeps a second running copy of the program out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "status.h"

namespace platform {

class RecordFile {
 public:
  virtual ~RecordFile() = default;
  virtual Status length(std::int64_t& bytes) = 0;
  // Record n (from 1) at offset recordLength * (n - 1). Near the end of the
  // file `record` receives only the bytes there are (possibly none).
  virtual Status read(std::int64_t n, std::string& record) = 0;
  // Writes the bytes from the start of record n on (one record, or a few
  // records back to back) whole or not at all: a failed write leaves the
  // file as it was.
  virtual Status write(std::int64_t n, std::string_view record) = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Opens `name` in the current directory for reading and writing; a missing
  // file is created empty (mode 0644).
  virtual Status openRecordFile(std::string_view name, int recordLength,
                                std::unique_ptr<RecordFile>& file) = 0;
};

}  // namespace platform
