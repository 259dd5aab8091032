// The town file "Dataorte" and the town lists: load, append, overwrite.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "solar/program_state.h"

// Length of the town file in bytes; a missing file is created empty.
platform::Status townFileLength(platform::Storage& storage, std::int64_t& bytes);
