// The matching of typed zone names over a fixed list, and the lookup in the
// system's database.
#include "zones/zone_names.h"

#include <gtest/gtest.h>

#include "zones/zone_clock.h"

namespace {

// Checks how typed text becomes a time zone, first against the short list below and then against
// the system's zone database. The matching cases pass the list in, so their results do not depend
// on the installed data. The later tests go through findTypedZone, findZone and isZoneName, so
// they need a database that holds the zones they name. A lookup yields either a clock or a fault
// with its message, and the tests check the clock before they use it.
const std::vector<std::string> names = {
    "America/Argentina/Buenos_Aires",
    "America/New_York",
    "America/North_Dakota/New_Salem",
    "Asia/Kolkata",
    "Europe/Zurich",
    "Etc/GMT",
    "Etc/GMT+1",
};

// An empty meant covers two outcomes: with candidates the text fits several names, without them it
// fits none. Candidates stay empty when one name is found.
struct Case {
  std::string_view typed;
  std::string_view meant;  // empty: none
  std::vector<std::string> candidates;
};

TEST(ZoneNames, FindsTheWholeNameOrTheOnlyNameThatHoldsThePart) {
  const Case cases[] = {
      {"America/New_York", "America/New_York", {}},
      {"america/new_york", "America/New_York", {}},
      {"AMERICA/NEW_YORK", "America/New_York", {}},
      {"new_york", "America/New_York", {}},
      {"new york", "America/New_York", {}},
      {"  New York ", "America/New_York", {}},
      {"kolkata", "Asia/Kolkata", {}},
      {"buenos aires", "America/Argentina/Buenos_Aires", {}},
      {"zurich", "Europe/Zurich", {}},
      // The whole name wins over the longer names that hold it.
      {"etc/gmt", "Etc/GMT", {}},
      {"new", "", {"America/New_York", "America/North_Dakota/New_Salem"}},
      {"america/n", "", {"America/New_York", "America/North_Dakota/New_Salem"}},
      {"gmt", "", {"Etc/GMT", "Etc/GMT+1"}},
      {"bombay", "", {}},
      {"zürich", "", {}},
      {"newyork", "", {}},
      {"", "", {}},
      {"   ", "", {}},
  };
  // Candidates are compared as whole vectors, so their order counts too: it is the order of the
  // list.
  for (const Case& c : cases) {
    const ZoneNameMatch match = matchZoneName(c.typed, names);
    EXPECT_EQ(match.name, c.meant) << c.typed;
    EXPECT_EQ(match.candidates, c.candidates) << c.typed;
  }
}

TEST(ZoneNames, KeysAndParts) {
  // Outer blanks go, inner ones become underscores and letters become small. A blank is not
  // dropped, which is why "losangeles" below is not held.
  EXPECT_EQ(zoneNameKey("  Los Angeles  "), "los_angeles");
  EXPECT_EQ(zoneNameKey("America/Los_Angeles"), "america/los_angeles");
  EXPECT_TRUE(zoneNameHolds("America/Los_Angeles", "los angeles"));
  EXPECT_TRUE(zoneNameHolds("America/Los_Angeles", "ANGEL"));
  // Every name holds the empty part, yet matchZoneName must find nothing for an empty text, as the
  // cases above require.
  EXPECT_TRUE(zoneNameHolds("America/Los_Angeles", ""));
  EXPECT_FALSE(zoneNameHolds("America/Los_Angeles", "losangeles"));
}

TEST(ZoneNames, FindsTheTypedZoneInTheSystemsDatabase) {
  for (const auto& [typed, meant] :
       {std::pair{"America/New_York", "America/New_York"},
        std::pair{"new york", "America/New_York"}, std::pair{"kolkata", "Asia/Kolkata"},
        std::pair{"ZURICH", "Europe/Zurich"}}) {
    const ZoneFound found = findTypedZone(typed);
    ASSERT_TRUE(found.clock) << typed << ": " << found.message;
    EXPECT_EQ(found.clock->name(), meant);
  }
  const ZoneFound none = findTypedZone("bombay");
  EXPECT_FALSE(none.clock);
  EXPECT_EQ(none.fault, ZoneFault::unknownName);
  EXPECT_EQ(none.message,
            "'bombay' is no time zone of the zone database. 'sunrise zones TEXT' lists the zones "
            "whose names hold TEXT.");
  // Which names hold this part depends on the installed database, so only the start of the message
  // and one sure name are checked.
  const ZoneFound several = findTypedZone("america/ar");
  EXPECT_FALSE(several.clock);
  EXPECT_EQ(several.message.rfind("'america/ar' is part of ", 0), 0u) << several.message;
  EXPECT_NE(several.message.find("America/Argentina/Buenos_Aires"), std::string::npos);
}

}  // namespace

namespace {

TEST(ZoneNames, OnlyATextThatBeginsWithALetterIsMeantAsAZone) {
  // Leading blanks are skipped and the first character decides: "e5" counts as a name, " 10" does
  // not.
  for (const auto& [typed, zone] :
       {std::pair{"1", false}, std::pair{"-5", false}, std::pair{"5.5", false},
        std::pair{" 10", false}, std::pair{"+1", false}, std::pair{"&H1", false},
        std::pair{".5", false}, std::pair{"", false}, std::pair{"   ", false},
        std::pair{"Europe/Zurich", true}, std::pair{" kolkata", true}, std::pair{"e5", true}}) {
    EXPECT_EQ(looksLikeZoneName(typed), zone) << typed;
  }
}

TEST(ZoneNames, StandardTimeAsTheTimeZoneIsTyped) {
  for (const auto& [name, text] :
       {std::pair{"America/New_York", "-5"}, std::pair{"Asia/Kolkata", "5.5"},
        std::pair{"Asia/Kathmandu", "5.75"}, std::pair{"Europe/Zurich", "1"}}) {
    const ZoneFound found = findZone(name);
    ASSERT_TRUE(found.clock) << name;
    // New York gives -5 although its clocks show -4 in summer: the text leaves summertime out.
    // Quarter hours are kept, 5 h 45 min as 5.75.
    EXPECT_EQ(standardTimeZoneText(*found.clock, 2026), text) << name;
  }
  EXPECT_TRUE(isZoneName("Asia/Kolkata"));
  // Unlike findTypedZone, this wants the exact spelling, capitals included.
  EXPECT_FALSE(isZoneName("asia/kolkata"));
  EXPECT_FALSE(isZoneName("Mars/Olympus"));
}

}  // namespace
