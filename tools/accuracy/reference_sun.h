// The reference the program's times are measured against: the geocentric
// apparent sun of a modern ephemeris (ERFA, the IAU SOFA routines), its
// altitude at a place, the transits of a day and the instants the centre
// crosses a chosen altitude, refined to below a millisecond.
#pragma once

#include <optional>
#include <string_view>

namespace accuracy {

// How the reference is made, for the head of every report.
inline constexpr std::string_view referenceModel =
    "geocentric apparent position of the sun's centre from ERFA: the Earth from eraEpv00, "
    "light time and aberration (eraAb), bias-precession-nutation eraPnm06a, Greenwich "
    "apparent sidereal time eraGst06; UT1 = the program's UT, TT = UT1 + ΔT, TDB taken as TT; "
    "no refraction, no parallax (the altitude is the geocentric one, as in the program)";

// decimalYear: year + (month - 0.5) / 12 or any finer fraction, 1860 to 2150
// and beyond (before 1860 and after 2150 the long-term parabola). Returns
// ΔT = TT - UT1 in seconds, from the polynomial expressions of Espenak and
// Meeus (their Five Millennium Canon): 1900 gives -2.8 s, 2000 63.9 s,
// 2100 203 s (an extrapolation).
double deltaT(double decimalYear);
inline constexpr std::string_view deltaTModel =
    "ΔT from the Espenak–Meeus polynomials (Five Millennium Canon; an extrapolation after the "
    "measured years)";

// Latitude north and longitude east positive, degrees (geodetic; the
// horizon is the plane normal to the geodetic vertical).
struct GeoPlace {
  double latitude;
  double longitude;
};

// Radians: right ascension 0..2 pi and declination on the true equator and
// equinox of date, Greenwich apparent sidereal time 0..2 pi.
struct ApparentSun {
  double rightAscension;
  double declination;
  double siderealTime;
};

// mjd: UT1 as Modified Julian Date (51544.5 is 1 January 2000, 12h UT1).
ApparentSun apparentSun(double mjd);
// Degrees, -90..90: the geocentric altitude of the sun's centre, no
// refraction. hourAngle, if given, receives the local hour angle, radians
// -pi..pi.
double altitudeAt(const ApparentSun& sun, const GeoPlace& place, double* hourAngle = nullptr);

struct Transit {
  double mjd;          // UT1
  double altitude;     // degrees
  double declination;  // radians
};
// The upper (upper = true) or lower transit nearest to the guess (MJD UT1,
// within 6 hours of it), to below a millisecond.
Transit transitNear(double guess, const GeoPlace& place, bool upper);

// One solar day: the lower transit before, the upper transit, the lower
// transit after. Between two transits the altitude moves one way (the
// declination's own motion shifts the extremes by seconds and their
// altitude by micro-degrees), so each half holds at most one crossing.
struct SolarDay {
  Transit lowerBefore;
  Transit upper;
  Transit lowerAfter;
};

// The instant (MJD UT1) in [from.mjd, to.mjd] at which the centre passes
// altitude (degrees), found by bracketed secant steps until a step is below
// 0.1 ms; none when the altitude does not lie between the two transits'.
std::optional<double> crossingBetween(const Transit& from, const Transit& to, const GeoPlace& place,
                                      double altitude);

}  // namespace accuracy
