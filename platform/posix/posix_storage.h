// The town file on a POSIX file system: records read with pread and written
// with pwrite, whole or not at all, under an advisory lock held while the
// file is open. A write beyond the file size limit fails with a message
// when the program ignores SIGXFSZ (see process_signals.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/record_file.h"

namespace platform {

class PosixStorage : public Storage {
 public:
  // A file that can only be read (write-protected, on a read-only medium)
  // is opened for reading; writing it then fails with a clear message.
  Status openRecordFile(std::string_view name, int recordLength,
                        std::unique_ptr<RecordFile>& file) override;
  // O_RDONLY with a shared lock: any number of readers at once, none while
  // the window or a command writes it.
  Status openRecordFileToRead(std::string_view name, int recordLength,
                              std::unique_ptr<RecordFile>& file) override;
};

}  // namespace platform
