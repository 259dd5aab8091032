// The full evaluation of the apparent sun with ERFA.
#include "precise/apparent_sun.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace precise {

SunDirection apparentSun(double ttMjd) {
  // The Earth heliocentric and barycentric; the sun's barycentric velocity is
  // their difference.
  double earthHelio[2][3];
  double earthBary[2][3];
  eraEpv00(ERFA_DJM0, ttMjd, earthHelio, earthBary);
  double sunVelocity[3];
  eraPmp(earthBary[1], earthHelio[1], sunVelocity);

  // Light time: the sun where it was when the light left it, its motion over
  // those 8.3 minutes taken as straight.
  double toSun[3];
  eraSxp(-1, earthHelio[0], toSun);
  for (int i = 0; i < 2; ++i) {
    const double lightDays = std::sqrt(eraPdp(toSun, toSun)) / ERFA_DC;
    double back[3];
    eraSxp(-lightDays, sunVelocity, back);
    eraPmp(back, earthHelio[0], toSun);
  }
  double distance;
  double direction[3];
  eraPn(toSun, &distance, direction);

  // Annual aberration from the Earth's barycentric velocity.
  double v[3];
  eraSxp(1 / ERFA_DC, earthBary[1], v);
  const double bm1 = std::sqrt(1 - eraPdp(v, v));
  double proper[3];
  eraAb(direction, v, std::sqrt(eraPdp(earthHelio[0], earthHelio[0])), bm1, proper);

  // To the true equator and equinox of date, then from the equinox to the
  // intermediate origin.
  double rnpb[3][3];
  eraPnm06a(ERFA_DJM0, ttMjd, rnpb);
  double ofDate[3];
  eraRxp(rnpb, proper, ofDate);
  double ra;
  double dec;
  eraC2s(ofDate, &ra, &dec);
  double x;
  double y;
  eraBpn2xy(rnpb, &x, &y);
  const double equationOfOrigins = eraEors(rnpb, eraS06(ERFA_DJM0, ttMjd, x, y));
  return {eraAnp(ra + equationOfOrigins), dec};
}

double earthRotationAngle(double ut1Mjd) { return eraEra00(ERFA_DJM0, ut1Mjd); }

}  // namespace precise
