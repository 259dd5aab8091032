// The geocentric apparent sun of the precise model with ERFA: the Earth's
// position and velocity from eraEpv00, light time, annual aberration
// (eraAb), the IAU 2006/2000A bias-precession-nutation (eraPfw06, eraNut06a,
// eraFw2m, as eraPnm06a makes it) and the equation of the origins, so that
// the Greenwich hour angle is the Earth rotation angle less the sun's right
// ascension from the celestial intermediate origin.
#pragma once

namespace precise {

// Radians: the right ascension of the sun's centre counted from the
// celestial intermediate origin (the apparent right ascension plus the
// equation of the origins), 0..2 pi, and the apparent declination, -pi/2..pi/2.
struct SunDirection {
  double rightAscension;
  double declination;
};

// The Earth from eraEpv00: heliocentric position (au) and velocity (au a
// day), barycentric velocity; nine numbers, so that they can be fitted.
struct EarthVectors {
  double helioPosition[3];
  double helioVelocity[3];
  double baryVelocity[3];
};
EarthVectors earthVectors(double ttMjd);

// The nutation in longitude and in obliquity, radians.
struct Nutation {
  double longitude;
  double obliquity;
};
// IAU 2000A with the IAU 2006 adjustments (eraNut06a), about 40
// microseconds; and IAU 2000B (eraNut00b, within a milli-arcsecond of it,
// 2 microseconds).
Nutation nutation2000A(double ttMjd);
Nutation nutation2000B(double ttMjd);

// ttMjd: TT as a Modified Julian Date (TDB taken as TT: they differ by less
// than 2 ms). The apparent sun from the Earth's vectors and the nutation of
// that instant.
SunDirection apparentSunOf(double ttMjd, const EarthVectors& earth, const Nutation& nutation);
// The full evaluation: apparentSunOf with eraEpv00 and IAU 2000A, about 85
// microseconds.
SunDirection apparentSun(double ttMjd);

// ut1Mjd: UT1 as a Modified Julian Date. The Earth rotation angle, radians
// 0..2 pi (eraEra00).
double earthRotationAngle(double ut1Mjd);

}  // namespace precise
