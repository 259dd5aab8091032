// The 46-byte town record and the upper-casing of names.
#include "towns/town_record.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/towns/town_test_support.h"

TEST(TownRecord, EncodesFieldsCutAndFilledWithBlanks) {
  struct Case {
    const char* name;
    const char* longitude;
    const char* latitude;
    const char* timeZone;
    std::string bytes;
  } cases[] = {
      {"ULM", "9.59", "48.24", "1", "ULM                  9.59      48.24     1    "},
      {"", "", "", "", std::string(46, ' ')},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", "-149.540012", "61.13000001", "-10.25",
       "ABCDEFGHIJKLMNOPQRSTU-149.5400161.1300000-10.2"},
      {"\x81\x84\x94", "8.2359", "47.5930", "5.5",
       "\x81\x84\x94                  8.2359    47.5930   5.5  "},
  };
  for (const Case& c : cases) {
    TownRecord r;
    r.name = c.name;
    r.longitude = c.longitude;
    r.latitude = c.latitude;
    r.timeZone = c.timeZone;
    std::string bytes = encodeTownRecord(r);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fixture::firstDifference(bytes, c.bytes), "");
    TownRecord back = decodeTownRecord(bytes);
    EXPECT_EQ(back.name.str(), r.name.str());
    EXPECT_EQ(back.longitude.str(), r.longitude.str());
    EXPECT_EQ(back.latitude.str(), r.latitude.str());
    EXPECT_EQ(back.timeZone.str(), r.timeZone.str());
    EXPECT_EQ(fixture::firstDifference(encodeTownRecord(back), bytes), "");
  }
}

TEST(TownRecord, DecodesShortAndLongByteRuns) {
  const std::string full = "HEIDELBERG           8.4200    49.2500   1    ";
  struct Case {
    std::size_t length;
    std::string expected;  // the record as it reads, blank-filled
  } cases[] = {
      {0, std::string(46, ' ')},
      {3, "HEI" + std::string(43, ' ')},
      {21, "HEIDELBERG           " + std::string(25, ' ')},
      {25, "HEIDELBERG           8.42" + std::string(21, ' ')},
      {45, "HEIDELBERG           8.4200    49.2500   1   " + std::string(1, ' ')},
      {46, full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(fixture::firstDifference(encodeTownRecord(decodeTownRecord(full.substr(0, c.length))),
                                       c.expected),
              "");
  }
  // Bytes past the 46 of a record are not part of it.
  EXPECT_EQ(fixture::firstDifference(encodeTownRecord(decodeTownRecord(full + "XYZ")), full), "");
  // Control bytes stay what they are.
  std::string odd = full;
  odd[3] = '\0';
  odd[30] = '\x1B';
  EXPECT_EQ(fixture::firstDifference(encodeTownRecord(decodeTownRecord(odd)), odd), "");
}

TEST(TownRecord, UpperCasesEveryByteByTheCodePage850Table) {
  const unsigned char pairs[][2] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0xB6}, {0x84, 0x8E}, {0x85, 0xB7}, {0x86, 0x8F},
      {0x87, 0x80}, {0x88, 0xD2}, {0x89, 0xD3}, {0x8A, 0xD4}, {0x8B, 0xD8}, {0x8C, 0xD7},
      {0x8D, 0xDE}, {0x91, 0x92}, {0x93, 0xE2}, {0x94, 0x99}, {0x95, 0xE3}, {0x96, 0xEA},
      {0x97, 0xEB}, {0x98, 0x59}, {0x9B, 0x9D}, {0xA0, 0xB5}, {0xA1, 0xD6}, {0xA2, 0xE0},
      {0xA3, 0xE9}, {0xA4, 0xA5}, {0xA6, 0x41}, {0xA7, 0x4F}, {0xC6, 0xC7}, {0xE4, 0xE5},
      {0xE7, 0xE8}, {0xEC, 0xED},
  };
  std::string all, expected;
  for (int b = 0; b < 256; ++b) {
    all.push_back(static_cast<char>(b));
    int up = b;
    if (b >= 'a' && b <= 'z') up = b - 32;
    for (const auto& p : pairs)
      if (p[0] == b) up = p[1];
    expected.push_back(static_cast<char>(up));
  }
  EXPECT_EQ(fixture::firstDifference(upperCaseName(all), expected), "");
}

TEST(TownRecord, UpperCasesNames) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"ulm", "ULM"},
      {"m\x81nchen", "M\x9ANCHEN"},
      {"k\x94ln", "K\x99LN"},
      {"g\x84rtringen", "G\x8ERTRINGEN"},
      {" bad s\x84"
       "ckingen 2",
       " BAD S\x8E"
       "CKINGEN 2"},
      {"ULM", "ULM"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(upperCaseName(c.typed), c.stored) << c.typed;
}
