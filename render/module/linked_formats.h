// The formats as linked into the module (and into the tests).
#pragma once

#include "render/formats.h"

namespace render {

const Formats& linkedFormats();

}  // namespace render
