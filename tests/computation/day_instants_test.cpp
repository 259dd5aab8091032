// The unrounded instants of a year's days, against the year as the step
// computes it for the same place.
#include "computation/day_instants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "computation/period.h"

namespace {

// Every day's crossing, printed seconds and settledness are those of the
// year the step computes, and the unrounded times round to the printed
// second (the rounding holds minutes and seconds at single precision, which
// moves a time by far less than a millisecond).
TEST(ComputeYearInstants, AreTheDaysOfTheComputedYearBeforeTheirRounding) {
  struct Case {
    std::string latitude, longitude, timeZone, altitude, year;
  };
  const Case cases[] = {
      {"47.2200", "8.3300", "1", "-0.833333", "2024"},  // a leap year
      {"69.3000", "18.5700", "1", "0.002444", "2026"},  // midnight sun and polar night
      {"-33.5200", "151.1300", "10", "-18", "2100"},    // south, a twilight depth
      {"40.4300", "-74.0000", "-5", "-6", "1900"},      // west, a common centennial year
      {"64.0900", "-21.5600", "0", "-12", "2026"},      // light nights that never get dark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.latitude + " " + c.longitude + " " + c.altitude + " " + c.year);
    PeriodQuery query;
    query.output = PeriodOutput::exports;
    query.name = "Somewhere";
    query.latitude = c.latitude;
    query.longitude = c.longitude;
    query.timeZone = c.timeZone;
    query.altitude = c.altitude;
    query.year = c.year;
    auto engine = std::make_unique<ProgramState>();
    const PeriodOutcome computed = computePeriod(query, *engine);
    ASSERT_TRUE(computed.ok()) << computed.refusal->message;
    // The place as the computation read it from the typed texts.
    const DayPlace place{engine->calcLatitude, engine->calcLongitude, engine->calcTimeZone,
                         engine->sunAltitude};
    const std::vector<DayInstants> days = computeYearInstants(place, std::stoi(c.year));
    const std::vector<ExportDay>& expected = computed.period.table.days;
    ASSERT_EQ(days.size(), expected.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
      const DayTimes& times = expected[i].times;
      const DayInstants& d = days[i];
      SCOPED_TRACE("day " + std::to_string(i + 1));
      ASSERT_EQ(d.crossing, times.crossing);
      EXPECT_EQ(d.riseSeconds, times.riseSeconds);
      EXPECT_EQ(d.setSeconds, times.setSeconds);
      EXPECT_EQ(d.settled, times.settled);
      if (d.crossing != SunCrossing::crosses) continue;
      EXPECT_LE(std::fabs(d.riseHours * 3600 - d.riseSeconds), 0.5001);
      EXPECT_LE(std::fabs(d.setHours * 3600 - d.setSeconds), 0.5001);
    }
  }
}

TEST(ComputeYearInstants, CoversTheGregorianYearsOnly) {
  const DayPlace zurich{47.3667, 8.55, 1, -0.833333};
  EXPECT_TRUE(computeYearInstants(zurich, 1582).empty());
  EXPECT_TRUE(computeYearInstants(zurich, 10000).empty());
  EXPECT_TRUE(computeYearInstants(zurich, 0).empty());
  EXPECT_EQ(computeYearInstants(zurich, 1583).size(), 365U);
  EXPECT_EQ(computeYearInstants(zurich, 2000).size(), 366U);
  EXPECT_EQ(computeYearInstants(zurich, 9999).size(), 365U);
}

}  // namespace
