// The 46-byte town record and the code page 850 upper-casing of names.
#include "towns/town_record.h"

#include <array>
#include <cstdint>

namespace {

// Lower-case letter -> capital for the bytes from 0x80 on; 0 leaves a byte
// as it is. A few small letters have no capital of their own in code page
// 850 (y with diaeresis, the ordinal indicators) and become the plain letter.
constexpr std::array<std::uint8_t, 128> upperHighTable = [] {
  std::array<std::uint8_t, 128> t{};
  const std::uint8_t pairs[][2] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0xB6}, {0x84, 0x8E}, {0x85, 0xB7}, {0x86, 0x8F},
      {0x87, 0x80}, {0x88, 0xD2}, {0x89, 0xD3}, {0x8A, 0xD4}, {0x8B, 0xD8}, {0x8C, 0xD7},
      {0x8D, 0xDE}, {0x91, 0x92}, {0x93, 0xE2}, {0x94, 0x99}, {0x95, 0xE3}, {0x96, 0xEA},
      {0x97, 0xEB}, {0x98, 0x59}, {0x9B, 0x9D}, {0xA0, 0xB5}, {0xA1, 0xD6}, {0xA2, 0xE0},
      {0xA3, 0xE9}, {0xA4, 0xA5}, {0xA6, 0x41}, {0xA7, 0x4F}, {0xC6, 0xC7}, {0xE4, 0xE5},
      {0xE7, 0xE8}, {0xEC, 0xED},
  };
  for (const auto& p : pairs) t[p[0] - 0x80] = p[1];
  return t;
}();

std::uint8_t upperByte(std::uint8_t b) {
  if (b >= 'a' && b <= 'z') return static_cast<std::uint8_t>(b - 'a' + 'A');
  if (b >= 0x80 && upperHighTable[b - 0x80] != 0) return upperHighTable[b - 0x80];
  return b;
}

}  // namespace

std::string encodeTownRecord(const TownRecord& record) {
  std::string bytes;
  bytes.reserve(townRecordLength);
  bytes += record.name.str();
  bytes += record.longitude.str();
  bytes += record.latitude.str();
  bytes += record.timeZone.str();
  return bytes;
}

TownRecord decodeTownRecord(std::string_view bytes) {
  // A short record (the end of a damaged file) reads as if blank-filled;
  // nothing past the given bytes is touched.
  auto field = [&](std::size_t offset, std::size_t width) {
    if (offset >= bytes.size()) return std::string_view();
    return bytes.substr(offset, width);
  };
  TownRecord r;
  constexpr std::size_t longitudeAt = townNameWidth;
  constexpr std::size_t latitudeAt = longitudeAt + longitudeWidth;
  constexpr std::size_t timeZoneAt = latitudeAt + latitudeWidth;
  r.name = field(0, townNameWidth);
  r.longitude = field(longitudeAt, longitudeWidth);
  r.latitude = field(latitudeAt, latitudeWidth);
  r.timeZone = field(timeZoneAt, timeZoneWidth);
  return r;
}

std::string upperCaseName(std::string_view name) {
  std::string out(name);
  for (char& ch : out) ch = static_cast<char>(upperByte(static_cast<std::uint8_t>(ch)));
  return out;
}
