// Finding a saved town without the screen: the matches SEEK would offer, and
// the strict read of the town file that refuses a damaged one.
#include "towns/town_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "town_test_support.h"

namespace {

using towntest::record;

// Z\x9ARICH is ZÜRICH in code page 850; \x81 is the small ü.
const std::string townFile =
    record("BERLIN", "13.2400", "52.3100", "1") + record("Z\x9ARICH", "8.3200", "47.2200", "1") +
    record("BERLIN", "13.2401", "52.3101", "1") +
    record("BERLIN-MITTE", "13.2402", "52.3102", "1") + record("ZUG", "8.3100", "47.1000", "1");

TEST(TownLookup, MatchesAsSeekDoes) {
  platform::HeadlessPlatform p;
  p.files["Dataorte"] = townFile;
  ProgramState state;
  std::int16_t total = 0;
  std::string ignored;
  ASSERT_TRUE(readTownFile(p, "Dataorte", state.townList, total, ignored).ok);
  EXPECT_EQ(ignored, "");
  ASSERT_EQ(total, 5);
  struct Case {
    std::string name;
    bool exact;
    std::vector<std::int16_t> towns;
  };
  const Case cases[] = {
      {"z\x81rich", true, {2}},  // small letters, ü included
      {"BERLIN", true, {1, 3}},  // the exact ones only, not BERLIN-MITTE
      {"MITTE", false, {4}},     // a part
      {"Z", false, {2, 5}},      // every town containing it
      {"ERL", false, {1, 3, 4}},
      {"PARIS", false, {}},
      {"BERLIN-MITTE-OST-AND-MORE", false, {}},  // longer than a name
  };
  for (const Case& c : cases) {
    const TownMatches m = matchTowns(state.townList, total, c.name);
    EXPECT_EQ(m.exact, c.exact) << fixture::visible(c.name);
    EXPECT_EQ(m.towns, c.towns) << fixture::visible(c.name);
  }
  EXPECT_EQ(state.townList.townNames[2].str(), "Z\x9ARICH               ");
  EXPECT_EQ(state.townList.townLongitudes[2].str(), "8.3200    ");
}

// Only where the bytes find nothing, accents and case do not matter; where
// they find a town, the same town is found as before.
TEST(TownLookup, FallsBackToAMatchWithoutAccentsAndCase) {
  // In code page 850: \xe0 is Ó, \xd6 is Í, \x8e is Ä, \x84 is ä.
  const std::string file = record("Z\x9aRICH", "8.3200", "47.2200", "1") +
                           record(
                               "L\xe0"
                               "DZ",
                               "19.2736", "51.4612", "1") +
                           record("REYKJAV\xd6K", "-21.5700", "64.0900", "0") +
                           record("ZURICH", "8.3200", "47.2200", "1") +
                           record("BR\x8eUNLINGEN", "8.2700", "47.4600", "1") +
                           record("LODZKIE", "19.2700", "51.4600", "1");
  platform::HeadlessPlatform p;
  p.files["Dataorte"] = file;
  TownList list;
  std::int16_t total = 0;
  std::string ignored;
  ASSERT_TRUE(readTownFile(p, "Dataorte", list, total, ignored).ok);
  struct Case {
    std::string name;
    bool exact;
    std::vector<std::int16_t> towns;
  };
  const Case cases[] = {
      // The bytes find them: as before (ZURICH alone, not ZÜRICH).
      {"zurich", true, {4}},
      {"z\x81rich", true, {1}},
      {"LODZ", false, {6}},
      // Nothing found by the bytes: without accents and case.
      {"reykjavik", true, {3}},
      {"REYKJA", false, {3}},  // the bytes find it as a part
      {"javik", false, {3}},
      {"brau", false, {5}},
      {"br\x84unlingen", true, {5}},
      {"l\xa2"
       "dz",
       true,
       {2}},  // ó typed: LÓDZ itself, then not LODZKIE
      {"paris", false, {}},
  };
  for (const Case& c : cases) {
    const TownMatches m = matchTowns(list, total, c.name);
    EXPECT_EQ(m.exact, c.exact) << fixture::visible(c.name);
    EXPECT_EQ(m.towns, c.towns) << fixture::visible(c.name);
  }
}

TEST(TownLookup, RefusesADamagedFile) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  std::string control = townFile;
  control[46 * 3 + 5] = '\0';
  const Case cases[] = {
      {townFile + "BER",
       "the town file Dataorte is damaged: 233 bytes are no whole number of "
       "46-byte records"},
      {townFile.substr(0, 45),
       "the town file Dataorte is damaged: 45 bytes are no whole number "
       "of 46-byte records"},
      {control, "the town file Dataorte is damaged: town 4 holds control bytes"},
      {towntest::numberedTowns(3001),
       "the town file Dataorte is damaged: it holds 3001 towns, more than 3000"},
  };
  for (const Case& c : cases) {
    platform::HeadlessPlatform p;
    p.files["Dataorte"] = c.bytes;
    TownList list;
    std::int16_t total = 7;
    std::string ignored;
    const platform::Status s = readTownFile(p, "Dataorte", list, total, ignored);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, c.message);
    EXPECT_EQ(total, 0);
  }
  platform::HeadlessPlatform empty;
  empty.files["Dataorte"] = "";
  TownList list;
  std::int16_t total = 7;
  std::string ignored;
  EXPECT_TRUE(readTownFile(empty, "Dataorte", list, total, ignored).ok);
  EXPECT_EQ(total, 0);
}

}  // namespace
