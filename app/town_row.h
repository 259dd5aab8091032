// The town row: one town in five columns placed by tab stops, on the text
// screen or on the printer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/printer.h"
#include "platform/text_screen.h"
#include "solar/program_state.h"

// Columns (from 1) of the number, name, longitude, latitude and time zone.
inline constexpr int townRowTabs[] = {1, 6, 32, 44, 56};

// The row of town n as the printer receives it, starting at print position
// 1 and ending with CR LF. A tab stop that the print position has passed
// starts a new line first, so towns from 1000 on take two lines. A number
// outside 1..3000 shows blank fields.
std::string townRowBytes(const TownList& list, std::int16_t n);

void showTownRow(const TownList& list, platform::TextScreen& screen, std::int16_t n);
platform::Status printTownRow(const TownList& list, platform::Printer& printer, std::int16_t n);
