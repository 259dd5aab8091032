// A few real cities of the installed locations database.
#include <gtest/gtest.h>

#include "places/place_search.h"
#include "places/standard_offset.h"
#include "places/typed_degrees.h"
#include "solar/clock_rule.h"
#include "tests/places/fixture_places.h"

namespace {

// Runs the whole path on the installed database: choosePlace finds the city by name, its
// coordinates are written as typed degrees, and its zone gives the standard offset in hours.
// Without a database the test is skipped, since the machine need not have one. The expected values
// depend on the installed data, so an update of it can change them.
TEST(SystemDatabase, FindsWellKnownCities) {
  const auto& all = systemPlaces();
  if (all.empty()) GTEST_SKIP() << "no locations database installed";
  const struct {
    const char* name;
    const char* city;
    const char* country;
    const char* longitude;
    const char* latitude;
    const char* zone;
    const char* hours;
  } cases[] = {
      {"Pune", "Pune", "India", "73.5100", "18.3148", "Asia/Kolkata", "5.5"},
      {"zurich", "Zürich", "Switzerland", "8.3300", "47.2200", "Europe/Zurich", "1"},
      {"reykjavik", "Reykjavík", "Iceland", "-21.5700", "64.0900", "Atlantic/Reykjavik", "0"},
      {"New York", "New York", "United States", "-74.0022", "40.4251", "America/New_York", "-5"},
      {"Sydney, Australia", "Sydney", "Australia", "151.1300", "-33.5300", "Australia/Sydney",
       "10"},
      {"Sydney, Nova Scotia", "Sydney", "Canada", "-60.1000", "46.0900", "America/Halifax", "-4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const places::PlaceChoice choice = places::choosePlace(all, c.name);
    // Ends the test unless a city was chosen, as the index below means nothing otherwise.
    ASSERT_EQ(choice.outcome, places::PlaceChoice::Outcome::chosen);
    const places::Place& p = all[choice.chosen];
    EXPECT_EQ(p.name, c.city);
    EXPECT_EQ(p.country, c.country);
    EXPECT_EQ(places::typedFromDegrees(p.longitude), c.longitude);
    EXPECT_EQ(places::typedFromDegrees(p.latitude), c.latitude);
    EXPECT_EQ(p.zone, c.zone);
    EXPECT_EQ(typedHoursText(*places::standardOffsetMinutes(p.zone, 2026)), c.hours);
  }
  // The bare name fits two cities, which is why the rows above add a country or a state.
  EXPECT_EQ(places::choosePlace(all, "Sydney").candidates.size(), 2u);
}

}  // namespace
