// Reading a whole data file (the locations database) into memory.
#pragma once

#include <cstddef>
#include <string>

#include "platform/status.h"

namespace platform {

// Reads the regular file `path` into `bytes`. Fails, saying why, when the
// file is missing, cannot be read, is not a regular file (a folder, a
// device, a named pipe that would never end) or is longer than `limit`.
// `missing` is set when the file does not exist.
Status readWholeFile(const std::string& path, std::size_t limit, std::string& bytes, bool& missing);

}  // namespace platform
