// The 46-byte town record and the upper-casing of names.
#include "towns/town_record.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/model/code_page.h"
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

// Upper-casing by what the bytes stand for in code page 850: a small letter
// whose capital the code page has becomes that capital, and the capital
// turns back into the same small letter; capitals, digits, signs, box lines
// and control bytes stay as they are. What the stored town files keep
// besides: the small eth stays small, and y with diaeresis and the two
// ordinal indicators, which have no capital in the code page, become the
// plain Y, A and O.
TEST(TownRecord, UpperCasesEveryCodePage850LetterIntoItsOwnCapital) {
  // Small and capital letters of ASCII and Latin-1, where the two cases are
  // 0x20 apart (the multiplication and division signs are no letters).
  auto capitalOf = [](char32_t c) -> std::optional<char32_t> {
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    return std::nullopt;
  };
  auto smallOf = [](char32_t c) -> std::optional<char32_t> {
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    return std::nullopt;
  };
  const std::map<int, unsigned char> plainLetters = {{0x98, 'Y'}, {0xA6, 'A'}, {0xA7, 'O'}};
  const int smallEth = 0xD0;
  int turned = 0;
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE("byte " + std::to_string(b));
    const char32_t c = platform::unicodeOf(static_cast<unsigned char>(b));
    const std::string up = upperCaseName(std::string(1, static_cast<char>(b)));
    ASSERT_EQ(up.size(), 1u);
    const auto u = static_cast<unsigned char>(up[0]);
    if (const auto plain = plainLetters.find(b); plain != plainLetters.end()) {
      EXPECT_EQ(u, plain->second);
      continue;
    }
    const std::optional<char32_t> capital = capitalOf(c);
    const std::optional<unsigned char> capitalByte =
        capital ? platform::byteOf(*capital) : std::nullopt;
    if (capitalByte && b != smallEth) {
      EXPECT_EQ(u, *capitalByte);
      EXPECT_EQ(smallOf(platform::unicodeOf(u)), c) << "the capital turns back";
      EXPECT_EQ(upperCaseName(up), up) << "a capital stays";
      ++turned;
    } else {
      EXPECT_EQ(u, b) << "no letter with a capital of its own";
    }
  }
  // a to z and the 29 small letters of Latin-1 besides the eth.
  EXPECT_EQ(turned, 26 + 29);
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
