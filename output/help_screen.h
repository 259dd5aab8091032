// The two help screens of HELP.
#pragma once

#include <cstdint>

#include "platform/text_screen.h"

// townCount: town file length / 46, not rounded.
void showHelpScreen(platform::TextScreen& screen, double townCount, std::int32_t stackNeverUsed,
                    std::int64_t freeDataMemory);
