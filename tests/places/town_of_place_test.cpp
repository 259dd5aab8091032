// A city's fields in the town file, and the standard offset of its zone.
#include "places/town_of_place.h"

#include <gtest/gtest.h>

#include "places/standard_offset.h"
#include "solar/clock_rule.h"
#include "tests/places/fixture_places.h"

namespace {

// Covers the way from a city to the fields of the town file. The zone gives its standard offset in
// minutes for a year, the minutes become a text of hours, and townFieldsOf joins that with the
// name and the typed coordinates. Hours that do not come out even are cut to two decimals: 20
// minutes are written 0.33.
TEST(StandardOffset, WritesHoursInTheShortestExactText) {
  const struct {
    int minutes;
    const char* text;
  } cases[] = {
      {330, "5.5"}, {-210, "-3.5"}, {765, "12.75"}, {345, "5.75"}, {-570, "-9.5"},
      {60, "1"},    {0, "0"},       {840, "14"},    {-720, "-12"}, {20, "0.33"},
  };
  for (const auto& c : cases) EXPECT_EQ(typedHoursText(c.minutes), c.text) << c.minutes;
}

TEST(StandardOffset, LeavesSummertimeOut) {
  // Summertime falls around January in Sydney and around July in Zurich, so the offset on one
  // fixed date would be wrong for one of them. An unknown zone gives no value rather than 0, which
  // is a real offset, as Dublin shows.
  const struct {
    const char* zone;
    int year;
    std::optional<int> minutes;
  } cases[] = {
      {"Asia/Kolkata", 2026, 330},
      {"Europe/Zurich", 2026, 60},
      {"Australia/Sydney", 2026, 600},
      {"America/St_Johns", 2026, -210},
      {"Europe/Dublin", 2026, 0},
      {"Pacific/Chatham", 2026, 765},
      {"America/Godthab", 2026, -120},
      {"Asia/Kathmandu", 2026, 345},
      {"Mars/Olympus_Mons", 2026, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(places::standardOffsetMinutes(c.zone, c.year), c.minutes) << c.zone;
}

TEST(TownOfPlace, WritesTheFieldsAsTheWindowWouldHaveThemTyped) {
  const auto& all = fixturePlaces();
  // The city is an index into the fixture, so the rows depend on its order. Names are upper case
  // with one byte for each letter; the literal for Łódź is split because the D would otherwise
  // join the hex escape. Its longitude 19.46 is 19 degrees 27' 36'', typed 19.2736.
  const struct {
    std::size_t city;
    int minutes;
    const char* name;
    const char* longitude;
    const char* latitude;
    const char* timeZone;
  } cases[] = {
      {0, 60, "Z\x9aRICH", "8.3300", "47.2200", "1"},
      {1, 0, "REYKJAV\xd6K", "-21.5700", "64.0900", "0"},
      {2, 60,
       "L\xe0"
       "DZ",
       "19.2736", "51.4612", "1"},  // L and z written plainly
      {3, 330, "PUNE", "73.5100", "18.3148", "5.5"},
      {7, 765, "WAITANGI", "-176.3300", "-43.5700", "12.75"},
      {9, -210, "ST. JOHN'S", "-52.4245", "47.3341", "-3.5"},
      {10, -180, "BUENOS AIRES", "-58.2350", "-34.3520", "-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(all[c.city].name);
    const auto fields = places::townFieldsOf(all[c.city], c.minutes);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->name, c.name);
    EXPECT_EQ(fields->longitude, c.longitude);
    EXPECT_EQ(fields->latitude, c.latitude);
    EXPECT_EQ(fields->timeZone, c.timeZone);
  }
}

TEST(TownOfPlace, CutsLongNamesAndRefusesAnOffsetTheFieldCannotHold) {
  places::Place p;
  p.name = "Santa Cruz de la Sierra Airport";
  // The name is cut after 21 characters, even in the middle of a word.
  EXPECT_EQ(places::townFieldsOf(p, 0)->name, "SANTA CRUZ DE LA SIER");
  // 765 minutes, "12.75", fit the field for Waitangi; the minus sign makes the text one character
  // too long.
  EXPECT_FALSE(places::townFieldsOf(p, -765));  // "-12.75": six characters
}

}  // namespace
