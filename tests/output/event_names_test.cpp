// The names of the crossings: sunrise and sunset within a degree of the
// horizon, dawn and dusk below it, the twilights by their kind.
#include "output/event_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EventNames, TheHorizonRisesAndSetsTheTwilightsDawnAndDusk) {
  struct Case {
    double altitude;
    bool horizon;
    std::string rise, set, noRise, noSet, below;
  };
  const Case cases[] = {
      {0.002444, true, "sunrise", "sunset", "no sunrise", "no sunset", "night"},
      {0, true, "sunrise", "sunset", "no sunrise", "no sunset", "night"},
      {-0.833333, true, "sunrise", "sunset", "no sunrise", "no sunset", "night"},
      {-6, false, "civil dawn", "civil dusk", "no civil dawn", "no civil dusk",
       "sun below \u22126\u00b0"},
      {-12, false, "nautical dawn", "nautical dusk", "no nautical dawn", "no nautical dusk",
       "sun below \u221212\u00b0"},
      {-18, false, "astronomical dawn", "astronomical dusk", "no astronomical dawn",
       "no astronomical dusk", "sun below \u221218\u00b0"},
      {-3, false, "dawn", "dusk", "no dawn", "no dusk", "sun below \u22123\u00b0"},
      {10, false, "sun up to 10\u00b0", "sun down to 10\u00b0", "sun not up to 10\u00b0",
       "sun not down to 10\u00b0", "sun below 10\u00b0"},
  };
  for (const Case& c : cases) {
    const EventNames n = eventNames(c.altitude);
    EXPECT_EQ(n.horizon, c.horizon) << c.altitude;
    EXPECT_EQ(n.rise, c.rise) << c.altitude;
    EXPECT_EQ(n.set, c.set) << c.altitude;
    EXPECT_EQ(n.noRise, c.noRise) << c.altitude;
    EXPECT_EQ(n.noSet, c.noSet) << c.altitude;
    EXPECT_EQ(n.below, c.below) << c.altitude;
  }
  EXPECT_EQ(eventNames(0.002444).staysBelow, "the sun stays below the horizon all day");
  EXPECT_EQ(eventNames(0.002444).staysAbove, "the sun stays above the horizon all day");
  EXPECT_EQ(eventNames(-6).staysAbove,
            "the sun never sinks 6\u00b0 below the horizon (no civil dusk)");
  EXPECT_EQ(capitalized("civil dawn"), "Civil dawn");
  EXPECT_EQ(capitalized(""), "");
}

}  // namespace
