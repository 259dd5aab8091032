// Reading a whole data file (the locations database) into memory.
#pragma once

#include <cstddef>
#include <string>

#include "platform/status.h"

namespace platform {

// The longest data file read: the locations database is 1.7 MB, so a file
// far beyond that is not it.
inline constexpr std::size_t dataFileLimit = std::size_t{64} << 20;

// Reads the regular file `path` into `bytes`. Fails, saying why, when the
// file is missing, cannot be read, is not a regular file (a folder, a
// device, a named pipe that would never end) or is longer than `limit`.
// `missing` is set when the file does not exist.
Status readWholeFile(const std::string& path, std::size_t limit, std::string& bytes, bool& missing);

}  // namespace platform
