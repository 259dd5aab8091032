// Decimal degrees to the typed D.MMSS form, and back through the window's
// own conversion within half a second of arc.
#include "places/typed_degrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "solar/program_state.h"
#include "solar/year_computation.h"
#include "tests/places/fixture_places.h"

namespace {

TEST(TypedDegrees, RoundsToTheSecondAndCarries) {
  const struct {
    double degrees;
    const char* typed;
  } cases[] = {
      {73.85, "73.5100"},     {-21.95, "-21.5700"},
      {8.399722, "8.2359"},    // 8 deg 23' 58.9992''
      {8.999861, "8.5959"},    // 59.4996'' rounds down
      {8.999862, "9.0000"},    // 59.5032'' rounds up, carried twice
      {10.983194, "10.5859"},  // 59' 59.4984''
      {10.983195, "10.5900"},  // 59.502'' carried into the minutes
      {-0.000138, "0.0000"},   // 0.4968'' west: no sign on nothing
      {-0.000139, "-0.0001"},  // 0.5004''
      {180, "180.0000"},      {-179.99999, "-180.0000"},
      {0, "0.0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(places::typedFromDegrees(c.degrees), c.typed) << c.degrees;
}

// Half a second from the rounding to whole seconds, and up to 0.0002''
// more from the window's reading of the text at single precision (a city
// lying exactly on a half second, as Chandler, Arizona at -111.841250 does,
// comes back 0.50002'' or 0.50009'' off, whichever second is typed).
constexpr double toleranceArcseconds = 0.5 + 0.0005;

// The longest error, in seconds of arc, of typing the cities' coordinates
// into the window: the text goes through the conversion a calculation uses.
double worstRoundTrip(const std::vector<places::Place>& all) {
  double worst = 0;
  for (const places::Place& p : all) {
    ProgramState state;
    state.longitudeText = places::typedFromDegrees(p.longitude);
    state.latitudeText = places::typedFromDegrees(p.latitude);
    convertCoordinates(state);
    const double longitudeError = std::fabs(state.longitudeDecimal - p.longitude) * 3600;
    const double latitudeError = std::fabs(state.latitudeDecimal - p.latitude) * 3600;
    EXPECT_LE(longitudeError, toleranceArcseconds) << p.name << " " << state.longitudeText.str();
    EXPECT_LE(latitudeError, toleranceArcseconds) << p.name << " " << state.latitudeText.str();
    worst = std::max({worst, longitudeError, latitudeError});
  }
  return worst;
}

TEST(TypedDegrees, TypedCoordinatesOfTheFixtureConvertBackWithinHalfASecond) {
  worstRoundTrip(fixturePlaces());
}

TEST(TypedDegrees, TypedCoordinatesOfEveryInstalledCityConvertBackWithinHalfASecond) {
  if (systemPlaces().empty()) GTEST_SKIP() << "no locations database installed";
  const double worst = worstRoundTrip(systemPlaces());
  std::printf("worst round trip of %zu cities: %.6f''\n", systemPlaces().size(), worst);
}

}  // namespace
