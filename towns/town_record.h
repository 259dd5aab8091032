// The 46-byte town record, the upper-casing of names, the town file's name.
#pragma once

#include <string>
#include <string_view>

#include "solar/town_fields.h"

inline constexpr const char* townFileName = "Dataorte";
// The town file holds its names in code page 850; a name with a character
// it lacks is refused with the characters named after this.
inline constexpr std::string_view townFileCodePage = "the town file's code page";
// The record's length, townRecordLength, is that of the four fields
// (solar/town_fields.h).

struct TownRecord {
  TownNameText name;
  LongitudeText longitude;
  LatitudeText latitude;
  TimeZoneText timeZone;
};

std::string encodeTownRecord(const TownRecord& record);
// Fewer than 46 bytes are filled up with blanks.
TownRecord decodeTownRecord(std::string_view bytes);
// Code page 850 upper-casing, byte by byte; the length never changes.
std::string upperCaseName(std::string_view name);
