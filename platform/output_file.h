// An output file written piece by piece and put in its place only when it is
// complete (a booklet of many pages): until then the target is left as it
// was, and a file given up leaves nothing behind.
#pragma once

#include <string_view>

#include "platform/status.h"

namespace platform {

class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Adds bytes at the end; a fault stays, and commit then reports it.
  virtual Status write(std::string_view bytes) = 0;
  // Makes the file the target. Without it (the object destroyed first) the
  // bytes written are thrown away.
  virtual Status commit() = 0;
};

}  // namespace platform
