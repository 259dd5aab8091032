// Random-access files of fixed-size records (the town file) and the small
// text file beside each. A file is opened for one operation and closed
// again when the object goes; while it is open an advisory lock keeps a
// second running copy of the program out of both.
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

  // The companion of the file: a small text file beside it, named as it is
  // with `suffix` added ("Dataorte" and "Dataorte.zones"), read and written
  // whole while this file's lock is held. A missing companion reads as
  // `missing` and no bytes.
  virtual Status readCompanion(std::string_view suffix, std::string& bytes, bool& missing) = 0;
  // Puts `bytes` in the companion's place all or nothing: on a fault the old
  // companion is left as it was. No bytes remove it.
  virtual Status writeCompanion(std::string_view suffix, std::string_view bytes) = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Opens `name` in the current directory for reading and writing; a missing
  // file is created empty (mode 0644).
  virtual Status openRecordFile(std::string_view name, int recordLength,
                                std::unique_ptr<RecordFile>& file) = 0;
  // Opens `name` to be read only, beside other readers (a server's threads
  // at once); a missing file is not created. Where a storage has no such
  // mode, it opens the file as above.
  virtual Status openRecordFileToRead(std::string_view name, int recordLength,
                                      std::unique_ptr<RecordFile>& file) {
    return openRecordFile(name, recordLength, file);
  }
};

}  // namespace platform
