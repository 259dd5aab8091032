// Printer control sequences of the six drivers, byte for byte. ESC is 27,
// FS 28, NUL 0, FF 12; the sequences carry no line end unless they say so.
#pragma once

#include <string_view>

#include "platform/printer.h"

namespace printerCode {
using namespace std::string_view_literals;

// Every printed line ends with carriage return and line feed.
inline constexpr std::string_view lineEnd = platform::printerLineEnd;
inline constexpr std::string_view formFeed = "\f"sv;

// ESC is written \033 and FS \034: an octal escape ends after three digits,
// so the letters behind it stay letters.

// NEC P6 (ESC/P).
inline constexpr std::string_view necFirstCommand = "\034@"sv;
inline constexpr std::string_view escpDraftQuality = "\033x\0"sv;
inline constexpr std::string_view escpMasterSelectPlain = "\033!\0"sv;
inline constexpr std::string_view escpPageLength12Inches = "\033C\0\f"sv;

// HP Deskjet (PCL).
inline constexpr std::string_view pclPortrait = "\033&l0O"sv;
inline constexpr std::string_view pclSymbolSetPc8 = "\033(10U"sv;
// Fixed spacing, 10 cpi, 12 point, upright, medium, Courier, letter quality.
inline constexpr std::string_view pclCourier10 = "\033(s0p10h12v0s0b3t2Q"sv;
inline constexpr std::string_view pclPaperFromTray = "\033&l1H"sv;
inline constexpr std::string_view pclEjectSheet = "\033&l0H"sv;

// Driver 3 moves a single sheet out of the printer with empty lines.
inline constexpr int sheetFeedLines = 21;

}  // namespace printerCode
