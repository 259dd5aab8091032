// Decimal degrees to the typed degrees.minutesseconds form.
#include "places/typed_degrees.h"

#include <cmath>
#include <cstdio>

namespace places {

std::string typedFromDegrees(double degrees) {
  // Whole seconds first, so the carry into minutes and degrees is exact.
  const long long seconds = std::llround(std::fabs(degrees) * 3600);
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld%02lld", degrees < 0 && seconds > 0 ? "-" : "",
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace places
