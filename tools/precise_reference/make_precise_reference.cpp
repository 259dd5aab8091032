// Makes tests/fixtures/precise-reference.txt: the rises and sets of a few
// dozen days, each found with the full evaluation of the apparent sun at
// every step (no fitted pieces), on the same clocks as the precise model.
// The precise model's test holds its fitted times against them.
//
//   build/tools/precise_reference/make_precise_reference > tests/fixtures/precise-reference.txt
#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>

#include "precise/sun_events.h"
#include "precise/time_scales.h"

namespace {

struct Case {
  const char* name;
  double latitude;
  double longitude;
  double altitude;
  int year, month, day;
};

// Places, altitudes and dates chosen for what they try: the middle
// latitudes, the tropics and the south, the twilights, the edges of polar
// night and midnight sun, a day before 1962 (ΔT), a day of the 1960s' UTC, a
// leap second's day and a day after the UT1 table.
constexpr Case cases[] = {
    {"reference-town", 47.76638889, 8.39972222, 0.002444, 1995, 6, 21},
    {"reference-town", 47.76638889, 8.39972222, 0.002444, 1995, 12, 21},
    {"reference-town", 47.76638889, 8.39972222, -0.833333, 1995, 3, 20},
    {"reference-town", 47.76638889, 8.39972222, -18, 1995, 9, 23},
    {"quito", -0.22, -78.51, 0.002444, 2010, 7, 4},
    {"sydney", -33.87, 151.21, -6, 2025, 1, 1},
    {"anchorage", 61.22, -149.9, 0, 1996, 11, 15},
    {"new-york", 40.71, -74.01, -12, 1955, 5, 1},
    {"berlin", 52.52, 13.40, 0.002444, 1968, 8, 10},
    {"reykjavik", 64.15, -21.94, -6, 2015, 6, 30},
    {"reykjavik", 64.15, -21.94, 0.002444, 2016, 12, 31},
    {"longyearbyen", 78.22, 15.65, 0.002444, 2001, 4, 19},
    {"longyearbyen", 78.22, 15.65, 0.002444, 2001, 4, 20},
    {"longyearbyen", 78.22, 15.65, 0, 2001, 4, 20},
    {"longyearbyen", 78.22, 15.65, 0.002444, 2001, 4, 21},
    {"murmansk", 68.97, 33.08, 0.002444, 2012, 1, 15},
    {"murmansk", 68.97, 33.08, 0.002444, 2012, 1, 16},
    {"murmansk", 68.97, 33.08, 0.002444, 2012, 1, 17},
    {"kiruna", 67.86, 20.23, -6, 2050, 8, 8},
    {"55s-68w", -55.0, -68.0, -18, 2100, 12, 21},
};

void writeEvent(const char* event, const std::optional<double>& mjd) {
  if (!mjd) {
    std::printf(" %s none", event);
    return;
  }
  std::printf(" %s %.10f", event, *mjd);
}

}  // namespace

int main() {
  const precise::LoadedLeapSeconds leap = precise::loadLeapSecondList();
  if (!leap.list) {
    std::fprintf(stderr, "%s\n", leap.error.c_str());
    return 1;
  }
  const precise::TimeScales scales(*leap.list, precise::shippedUt1Table());
  const precise::SunTrack full = precise::SunTrack::fullEvaluation();
  std::printf(
      "# Rises and sets (UTC, Modified Julian Date) of the full evaluation, made by\n"
      "# tools/precise_reference/make_precise_reference.\n"
      "# name latitude longitude altitude date rise MJD|none set MJD|none crossing\n");
  for (const Case& c : cases) {
    double djm0;
    double mjd;
    if (eraCal2jd(c.year, c.month, c.day, &djm0, &mjd) != 0) return 1;
    const precise::SunAltitude sun(scales, full, {c.latitude, c.longitude});
    const precise::SolarDay day = precise::solarDays(sun, c.altitude, mjd, 1).front();
    std::printf("%s %.8f %.8f %.6f %04d-%02d-%02d", c.name, c.latitude, c.longitude, c.altitude,
                c.year, c.month, c.day);
    writeEvent("rise", day.rise);
    writeEvent("set", day.set);
    const char* crossing = day.crossing == SunCrossing::crosses      ? "crosses"
                           : day.crossing == SunCrossing::staysBelow ? "below"
                                                                     : "above";
    std::printf(" %s\n", crossing);
  }
  return 0;
}
