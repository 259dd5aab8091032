// The geocentric apparent sun of the precise model, evaluated in full with
// ERFA: the Earth's position and velocity from eraEpv00, light time, annual
// aberration (eraAb), the IAU 2006/2000A bias-precession-nutation
// (eraPnm06a) and the equation of the origins, so that the Greenwich hour
// angle is the Earth rotation angle less the sun's right ascension from the
// celestial intermediate origin.
#pragma once

namespace precise {

// Radians: the right ascension of the sun's centre counted from the
// celestial intermediate origin (the apparent right ascension plus the
// equation of the origins), 0..2 pi, and the apparent declination, -pi/2..pi/2.
struct SunDirection {
  double rightAscension;
  double declination;
};

// ttMjd: TT as a Modified Julian Date (TDB taken as TT: they differ by less
// than 2 ms). The full evaluation, about 80 microseconds.
SunDirection apparentSun(double ttMjd);

// ut1Mjd: UT1 as a Modified Julian Date. The Earth rotation angle, radians
// 0..2 pi (eraEra00).
double earthRotationAngle(double ut1Mjd);

}  // namespace precise
