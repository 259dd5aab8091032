// The four texts of a town, each a field of fixed width, as the window's
// boxes give them, the program holds them and the town file stores them
// (in this order, 46 bytes in all).
#pragma once

#include <cstddef>

#include "solar/fixed_text.h"

inline constexpr std::size_t townNameWidth = 21;
inline constexpr std::size_t longitudeWidth = 10;
inline constexpr std::size_t latitudeWidth = 10;
inline constexpr std::size_t timeZoneWidth = 5;

// The bytes of a town record of the town file: the four fields, no more.
inline constexpr int townRecordLength =
    static_cast<int>(townNameWidth + longitudeWidth + latitudeWidth + timeZoneWidth);

using TownNameText = FixedText<townNameWidth>;
using LongitudeText = FixedText<longitudeWidth>;
using LatitudeText = FixedText<latitudeWidth>;
using TimeZoneText = FixedText<timeZoneWidth>;
