// Typed town data far outside any sensible range still gives a whole
// computation, a screen and a printed table that are text throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/calculation.h"
#include "platform/headless/headless_platform.h"
#include "solar/numeric_value.h"
#include "solar/single.h"
#include "solar/year_computation.h"

namespace {

struct ExtremeCase {
  const char* longitude;
  const char* latitude;
  const char* timeZone;
  const char* altitude;
};

bool looksLikeText(const std::string& s) {
  return s.find("NaN") == std::string::npos && s.find("nan") == std::string::npos &&
         s.find("INF") == std::string::npos && s.find("inf") == std::string::npos;
}

TEST(ExtremeInput, ComputesAndPrintsWithoutNonNumbers) {
  const ExtremeCase cases[] = {
      {"1E39", "-1E39", "1", "0.002444"}, {"-1D300", "1D300", "1D308", "-1E300"},
      {"8.2359", "95", "-1E308", "0"},    {"abc", "&HFFFFFFFF", "x", "-90"},
      {"8.9999", "47.9999", "14", "90"},  {"-180.5999", "-90", "-12", "-18"},
  };
  for (const ExtremeCase& c : cases) {
    platform::HeadlessPlatform hp;
    ProgramState state;
    state.year = 2000;
    state.printerDriver = 5;
    state.sunAltitude = numericValue(c.altitude);
    state.townName = "EXTREME";
    state.longitudeText = c.longitude;
    state.latitudeText = c.latitude;
    state.timeZoneText = c.timeZone;
    ASSERT_TRUE(runCalculation(PeriodQuery{}, state, hp, hp, true).ok) << c.longitude;
    EXPECT_EQ(state.calcState, "aufgespannt");
    EXPECT_TRUE(looksLikeText(hp.printed)) << c.longitude << " " << c.latitude;
    std::string screen;
    for (const std::string& line : hp.transcript) screen += line + "\n";
    EXPECT_TRUE(looksLikeText(screen)) << screen;
    for (int key : {101, 621, 1231}) EXPECT_EQ(state.dayTable.at(key).str().size(), 13u);
  }
}

TEST(ExtremeInput, SingleHoldsValuesBeyondItsRangeAtTheLargestSingle) {
  EXPECT_EQ(single(1e39), 3.4028234663852886e38);
  EXPECT_EQ(single(-1e300), -3.4028234663852886e38);
  EXPECT_EQ(single(8.29), 8.289999961853027);
  EXPECT_TRUE(std::isfinite(degreesFromTyped(1e39)));
  EXPECT_TRUE(std::isfinite(degreesFromTyped(-1.7e308)));
}

}  // namespace
