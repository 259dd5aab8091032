// The sun's position and the local sidereal time: the single-precision
// constants, the angle reduction, and check values with stated tolerances.
#include "solar/sun_position.h"

#include <gtest/gtest.h>

#include <cmath>

#include "solar/single.h"

namespace {

// Checks the solar functions against tables of known values, by exact equality where the
// arithmetic allows it and by tolerance elsewhere. The sun position is asked for by Julian
// centuries from J2000.0, first at two known dates and then in a long sweep that tests ranges
// only. Sidereal time is tested by comparing two program states that differ only in calcLongitude.
TEST(SolarConstants, SinglePrecisionValuesAreTheOnesTheTablesUse) {
  struct Case {
    double rounded;
    double exact;
  } cases[] = {
      {125.045f, 125.04499816894531},   {1934.136f, 1934.135986328125},
      {-46.815f, -46.814998626708984},  {279.6966f, 279.69659423828125},
      {0.0003f, 0.0003000000142492354}, {6910.057f, 6910.05712890625},
      {17.24f, 17.239999771118164},     {6.454f, 6.453999996185303},
      {-17.2f, -17.200000762939453},    {0.093104f, 0.09310399740934372},
      {6.2e-6f, 6.199999916134402e-06}, {single(6.283185307179586), 6.2831854820251465},
  };
  // Each float literal is widened to double unchanged, so 0.0003f arrives as
  // 0.0003000000142492354, and exact equality tells it from the double 0.0003.
  for (const Case& c : cases) EXPECT_EQ(c.rounded, c.exact);
  EXPECT_EQ(360 / single(6.283185307179586), 57.29577791868205);
}

TEST(Reduce360, IntoZeroTo360) {
  struct Case {
    double a, reduced;
  } cases[] = {
      {-10, 350}, {720, 0}, {0, 0}, {360, 0}, {-720, 0}, {359.5, 359.5}, {1000.25, 280.25},
  };
  // Exact comparison holds because these angles have no rounding error: 1000.25 less two turns is
  // 280.25. A full turn gives 0, not 360.
  for (const Case& c : cases) EXPECT_EQ(reduce360(c.a), c.reduced) << c.a;
}

TEST(SunPosition, CheckValues) {
  struct Case {
    double julianDate;
    double alpha, delta;  // hours, degrees
    double alphaTolerance, deltaTolerance;
  } cases[] = {
      {2451545.0, 18.752, -23.032, 0.001, 0.001},  // J2000.0
      {2449890.0, 6.0, 23.437, 0.1, 0.001},        // near the June solstice of 1995
  };
  for (const Case& c : cases) {
    const SunPosition p = sunPosition((c.julianDate - 2451545.0) / 36525);
    EXPECT_NEAR(p.alpha, c.alpha, c.alphaTolerance) << c.julianDate;
    EXPECT_NEAR(p.delta, c.delta, c.deltaTolerance) << c.julianDate;
  }
}

TEST(SunPosition, RightAscensionStaysInRangeOverCenturies) {
  // T counts centuries, so the sweep covers 40000 years either side of J2000.0.
  for (double T = -400; T <= 400; T += 0.37) {
    const SunPosition p = sunPosition(T);
    ASSERT_GE(p.alpha, 0) << T;
    ASSERT_LT(p.alpha, 24) << T;
    ASSERT_LE(std::fabs(p.delta), 90) << T;
  }
}

TEST(LocalSiderealTime, GreenwichAndEastShift) {
  ProgramState greenwich;
  // 1 January 2000, 0h UT: Greenwich mean sidereal time 6.6645 h, the
  // equation of the equinoxes about -0.0002 h.
  EXPECT_NEAR(localSiderealTime(greenwich, 51544.0), 6.6643, 0.0005);
  struct Case {
    double longitude, shiftHours;
  } cases[] = {{15, 1}, {8.399722226460774, 8.399722226460774 / 15}, {-150, -10}, {180, 12}};
  for (const Case& c : cases) {
    ProgramState east;
    east.calcLongitude = c.longitude;
    for (double mjd : {51544.0, 49890.25, 60000.9}) {
      // Both times lie within one day, so their difference can be a whole day off: 0.5 h less 23.5
      // h gives -23, which becomes 1.
      double shift = localSiderealTime(east, mjd) - localSiderealTime(greenwich, mjd);
      if (shift < -12) shift += 24;
      if (shift > 12) shift -= 24;
      // At 180 degrees rounding may leave the shift near -12 instead of 12; both mean the same
      // half turn.
      if (c.shiftHours == 12 && shift < 0) shift += 24;
      EXPECT_NEAR(shift, c.shiftHours, 1e-12) << c.longitude << " at " << mjd;
      const double lst = localSiderealTime(east, mjd);
      EXPECT_GE(lst, 0);
      EXPECT_LT(lst, 24);
    }
  }
}

}  // namespace
