// Prints, for each TT Modified Julian Date read from standard input, the
// direction of the sun as the precise model's Earth series (eraEpv00) puts
// it: the opposite of the Earth's heliocentric position, right ascension and
// declination in radians in the frame of J2000. tests/scripts/precise_span.py
// holds it against a planetary theory made for millennia. With --years:
// the first and the last year the precise model computes.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "precise/apparent_sun.h"
#include "precise/precise_year.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--years") == 0) {
    std::printf("%d %d\n", precise::firstPreciseYear, precise::lastPreciseYear);
    return 0;
  }
  double tt = 0;
  while (std::scanf("%lf", &tt) == 1) {
    const precise::EarthVectors earth = precise::earthVectors(tt);
    const double x = -earth.helioPosition[0];
    const double y = -earth.helioPosition[1];
    const double z = -earth.helioPosition[2];
    double ra = std::atan2(y, x);
    if (ra < 0) ra += 2 * M_PI;
    const double dec = std::atan2(z, std::hypot(x, y));
    std::printf("%.6f %.12f %.12f\n", tt, ra, dec);
  }
  return 0;
}
