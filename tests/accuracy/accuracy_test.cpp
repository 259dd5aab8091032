// The accuracy tool: its ΔT, its reference sun against a published apparent
// place, the precision of its crossings, and the comparison on a tiny grid.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/accuracy/comparison.h"
#include "tools/accuracy/precise_comparison.h"
#include "tools/accuracy/reference_sun.h"

namespace {

using namespace accuracy;

// Values of the polynomials at their epochs and both sides of the joins
// between pieces (the pieces meet within 0.05 s).
TEST(DeltaT, GivesThePolynomialValues) {
  struct Case {
    double year;
    double seconds;
    double tolerance;
  };
  const Case cases[] = {
      {1900.0, -2.79, 1e-9},   {1950.0, 29.07, 1e-9},    {1975.0, 45.45, 1e-9},
      {2000.0, 63.86, 1e-9},   {2100.0, 202.74, 1e-9},   {1919.9999, 21.20, 0.05},
      {1920.0, 21.20, 1e-9},   {1940.9999, 24.77, 0.01}, {1941.0, 24.77, 0.01},
      {2049.9999, 93.0, 0.05}, {2050.0, 93.0, 1e-9},
  };
  for (const Case& c : cases) EXPECT_NEAR(deltaT(c.year), c.seconds, c.tolerance) << c.year;
}

// 1992 October 13, 0h TT: the apparent place of the worked example of a
// full planetary theory, 13h 13m 30.749s and -7 deg 47' 01.74''. The two
// theories and their nutations agree to a few hundredths of a second of arc.
TEST(ApparentSun, MatchesAPublishedApparentPlace) {
  const double tt = 48908.0;
  const double mjd = tt - deltaT(1992.78) / 86400;
  const ApparentSun sun = apparentSun(mjd);
  const double raSeconds = sun.rightAscension * 12 / M_PI * 3600;
  const double decArcsec = sun.declination * 180 / M_PI * 3600;
  EXPECT_NEAR(raSeconds, 13 * 3600 + 13 * 60 + 30.749, 0.02);
  EXPECT_NEAR(decArcsec, -(7 * 3600 + 47 * 60 + 1.74), 0.3);
}

// The crossings put the centre at the altitude to within a millisecond of
// its motion (at 47.8 degrees it climbs 0.003 degrees a second at most).
TEST(ReferenceCrossing, HitsTheAltitudeWithinAMillisecond) {
  const GeoPlace place{47.7664, 8.3997};
  const double mjd = 49869.0;  // 1995-06-01
  const Transit upper = transitNear(mjd + 0.5 - place.longitude / 360, place, true);
  const Transit lower = transitNear(upper.mjd - 0.5, place, false);
  const Transit next = transitNear(upper.mjd + 0.5, place, false);
  double hourAngle = 1;
  altitudeAt(apparentSun(upper.mjd), place, &hourAngle);
  EXPECT_NEAR(hourAngle, 0, 1e-7);  // 1.4 ms of the sun's motion
  for (const double altitude : {0.002444, -6.0, -12.0}) {
    for (const auto& [from, to] : {std::pair{lower, upper}, std::pair{upper, next}}) {
      const std::optional<double> t = crossingBetween(from, to, place, altitude);
      ASSERT_TRUE(t.has_value()) << altitude;
      EXPECT_NEAR(altitudeAt(apparentSun(*t), place), altitude, 3e-6) << altitude;
    }
  }
  // On 1 June the sun at 60.2 N sinks to -7.8 degrees and no further.
  const GeoPlace north{60.1699, 24.9384};
  const Transit northNoon = transitNear(mjd + 0.5 - north.longitude / 360, north, true);
  const Transit northMidnight = transitNear(northNoon.mjd + 0.5, north, false);
  EXPECT_NEAR(northMidnight.altitude, -7.8, 0.1);
  EXPECT_TRUE(crossingBetween(northNoon, northMidnight, north, -6).has_value());
  EXPECT_FALSE(crossingBetween(northNoon, northMidnight, north, -12).has_value());
}

// One place, one year, three altitudes: the horizon times agree to the
// second in the median, and the report carries their rows.
TEST(AccuracyGrid, TinyGridKeepsTheHorizonTimesWithinTwoSeconds) {
  Grid grid;
  grid.places = {{"reference town", 47.7664, 8.3997, 1}};
  grid.years = {1995};
  grid.altitudes = {0.002444, -6, -18};
  const Report report = measure(grid, 2);
  EXPECT_EQ(report.days, 365);
  ASSERT_EQ(report.summaries.size(), 6u);
  for (int e = 0; e < 2; ++e) {
    const Summary& horizon = report.summaries[e];
    EXPECT_EQ(horizon.altitude, 0.002444);
    EXPECT_EQ(horizon.compared, 365);
    EXPECT_LT(horizon.medianAbsolute, 2.0);
    EXPECT_EQ(horizon.programOnly + horizon.referenceOnly, 0);
  }
  const std::string text = markdownReport(grid, report, "sunrise_accuracy --tiny");
  EXPECT_NE(text.find("Measured with `sunrise_accuracy --tiny`."), std::string::npos);
  EXPECT_NE(text.find("\n| +0.002444° | rise | 365 | "), std::string::npos) << text;
  EXPECT_NE(text.find("\n| -18° | set | "), std::string::npos) << text;
}

// The precise model on one place and year north of the polar circle at the
// horizon and at -6 degrees: within a hundredth of a second of its full
// evaluation, every event of the one found by the other, and the classic
// late by up to two seconds (at this latitude the declination's share of
// the classic's lag makes the rise later and the set earlier).
TEST(AccuracyGrid, TinyGridHoldsThePreciseModelToItsFullEvaluation) {
  Grid grid;
  grid.places = {{"Kiruna", 67.8558, 20.2253, 1}};
  grid.years = {2050};
  grid.altitudes = {0.002444, -6};
  PreciseReport report;
  std::string error;
  ASSERT_TRUE(measurePrecise(grid, 2, report, error)) << error;
  EXPECT_EQ(report.days, 365);
  ASSERT_EQ(report.againstFull.size(), 4u);
  for (const Summary& s : report.againstFull) {
    EXPECT_GT(s.compared, 250) << s.altitude;
    EXPECT_LT(s.largest, 0.01) << s.altitude;
    EXPECT_EQ(s.programOnly + s.referenceOnly, 0) << s.altitude;
  }
  for (const Summary& s : report.classicAgainstPrecise) {
    EXPECT_GT(s.medianSigned, -0.5) << s.altitude;
    EXPECT_LT(s.medianSigned, 2.5) << s.altitude;
  }
  const std::string text = preciseMarkdownReport(grid, report, "sunrise_accuracy --tiny");
  EXPECT_NE(text.find("\n| -6° | set | "), std::string::npos) << text;
}

}  // namespace
