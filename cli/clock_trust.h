// What the program says of the system clock beside a time to the second:
// synchronised and how far off it may be, or that it is not to be trusted.
#pragma once

#include <optional>
#include <string>

#include "cli/command_line.h"
#include "platform/real_time_clock.h"

// A clock synchronised and off by at most this is trusted; beyond it the
// times shown may be a second off because of the clock alone.
inline constexpr std::int64_t trustedErrorMicroseconds = 500000;

// "clock synchronised, off by at most 12 ms", "the system clock is not
// synchronised: the times shown are only as exact as it is", or for a large
// error "the system clock may be off by up to 2.5 s: the times shown are only
// as exact as it is". Empty when nothing is known of the clock.
std::string clockTrustText(const std::optional<platform::ClockSync>& sync);

// The same as a JSON object: {"synchronised": true, "trusted": true,
// "maximumErrorMicroseconds": 12000, "estimatedErrorMicroseconds": 800,
// "text": "..."}; null when nothing is known.
std::string clockTrustJson(const std::optional<platform::ClockSync>& sync);

// The synchronisation of the clock of `context`; nothing without one.
std::optional<platform::ClockSync> clockSync(const CliContext& context);
