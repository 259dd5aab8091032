// The apparent sun with ERFA.
#include "precise/apparent_sun.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace precise {

EarthVectors earthVectors(double ttMjd) {
  double helio[2][3];
  double bary[2][3];
  eraEpv00(ERFA_DJM0, ttMjd, helio, bary);
  EarthVectors e;
  for (int i = 0; i < 3; ++i) {
    e.helioPosition[i] = helio[0][i];
    e.helioVelocity[i] = helio[1][i];
    e.baryVelocity[i] = bary[1][i];
  }
  return e;
}

Nutation nutation2000A(double ttMjd) {
  Nutation n;
  eraNut06a(ERFA_DJM0, ttMjd, &n.longitude, &n.obliquity);
  return n;
}

Nutation nutation2000B(double ttMjd) {
  Nutation n;
  eraNut00b(ERFA_DJM0, ttMjd, &n.longitude, &n.obliquity);
  return n;
}

SunDirection apparentSunOf(double ttMjd, const EarthVectors& earth, const Nutation& nutation) {
  // The sun's barycentric velocity: the Earth's barycentric less its
  // heliocentric.
  double helio[3];
  double bary[3];
  double position[3];
  for (int i = 0; i < 3; ++i) {
    helio[i] = earth.helioVelocity[i];
    bary[i] = earth.baryVelocity[i];
    position[i] = earth.helioPosition[i];
  }
  double sunVelocity[3];
  eraPmp(bary, helio, sunVelocity);

  // Light time: the sun where it was when the light left it, its motion over
  // those 8.3 minutes taken as straight.
  double toSun[3];
  eraSxp(-1, position, toSun);
  for (int i = 0; i < 2; ++i) {
    const double lightDays = std::sqrt(eraPdp(toSun, toSun)) / ERFA_DC;
    double back[3];
    eraSxp(-lightDays, sunVelocity, back);
    eraPmp(back, position, toSun);
  }
  double distance;
  double direction[3];
  eraPn(toSun, &distance, direction);

  // Annual aberration from the Earth's barycentric velocity.
  double v[3];
  eraSxp(1 / ERFA_DC, bary, v);
  const double bm1 = std::sqrt(1 - eraPdp(v, v));
  double proper[3];
  eraAb(direction, v, std::sqrt(eraPdp(position, position)), bm1, proper);

  // To the true equator and equinox of date (eraPnm06a's steps with the
  // given nutation), then from the equinox to the intermediate origin.
  double gamb;
  double phib;
  double psib;
  double epsa;
  eraPfw06(ERFA_DJM0, ttMjd, &gamb, &phib, &psib, &epsa);
  double rnpb[3][3];
  eraFw2m(gamb, phib, psib + nutation.longitude, epsa + nutation.obliquity, rnpb);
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

SunDirection apparentSun(double ttMjd) {
  return apparentSunOf(ttMjd, earthVectors(ttMjd), nutation2000A(ttMjd));
}

double earthRotationAngle(double ut1Mjd) { return eraEra00(ERFA_DJM0, ut1Mjd); }

}  // namespace precise
