// The sun's apparent right ascension and declination from an analytic series
// (mean elements counted from 1900, equation of the centre, perturbations by
// Venus, Mars, Jupiter and the Moon, nutation), and the local apparent
// sidereal time.
//
// Coefficients written as float literals are held at single precision on
// purpose: the tables were computed with those roundings, and they move
// rise and set times across second boundaries. The many-digit phases and
// rates in radians, and the plain rates in degrees, are doubles.
#include "solar/sun_position.h"

#include <cmath>

#include "solar/single.h"

namespace {

// 2 pi held at single precision (6.2831854820251465): the factors 360 / twoPi
// and 48 / twoPi are therefore not exactly 180 / pi and 24 / pi.
constexpr double twoPi = single(6.283185307179586);

// Longitude of the Moon's ascending node, degrees, not reduced.
double ascendingNode(double centuries) { return 125.045f - 1934.136f * centuries; }

}  // namespace

double reduce360(double a) { return a - std::floor(a / 360) * 360; }

SunPosition sunPosition(double T) {
  const double omega = ascendingNode(T);
  const double eps = (-46.815f * T + 9.2f * std::cos(omega * rad)) / 3600 + 23.43929111;
  const double cosEps = std::cos(eps * rad);
  const double sinEps = std::sin(eps * rad);

  // From here on the elements count from 1900 (JD 2415020.0).
  const double T1 = T + 1;
  // Long-period term; arguments in radians (150.27 deg/century + 57.24 deg,
  // 20.2 deg/century + 231.19 deg).
  const double P = (1.882f * std::sin(2.6227063415489105 * T1 + 0.999026493139572) +
                    6.4f * std::sin(0.35255652221980543 * T1 + 4.035026740309378)) /
                   3600;
  const double L = reduce360((36000.7689 * T1 + 279.6966f) + 0.0003f * T1 * T1 + P);
  const double M = reduce360(35999.0497 * T1 + 358.4758f);
  const double V = reduce360(58517.493 * T1 + 212.45f);
  const double R = reduce360(19139.977 * T1 + 319.58f);
  // Jupiter's great-inequality term: 39.804 deg/century + 133.775 deg, in radians.
  const double J = reduce360((3034.583f * T1 + 225.28f) +
                             0.361f * std::sin(0.6947108703797821 * T1 + 2.3348141003365566));
  const double D = reduce360(445267.114 * T1 + 350.73f);

  // Seconds of arc from here to the apparent longitude. The factors of M
  // are 2 * rad and 3 * rad as written.
  const double C = (6910.057f - 17.24f * T1) * std::sin(M * rad) +
                   72.338f * std::sin(M * 0.03490658504) +
                   1.054f * std::sin(M * 0.052359877560000004);
  // Venus; phases 299.102, 148.313, 315.943, 345.253 and 318.15 degrees.
  const double venus = 4.838f * std::cos((V - M) * rad + 5.2203145203526145) +
                       5.526f * std::cos((2 * V - 2 * M) * rad + 2.5885502353040972) +
                       2.497f * std::cos((2 * V - 3 * M) * rad + 5.5142454793367435) +
                       1.559f * std::cos((3 * V - 4 * M) * rad + 6.025801440487366) +
                       1.024f * std::cos((3 * V - 5 * M) * rad + 5.5527649087115565);
  const double mars = 2.043f * std::cos((343.888f - 2 * R + 2 * M) * rad) +
                      1.77f * std::cos((200.402f - 2 * R + M) * rad);
  const double jupiter = 7.208f * std::cos((179.532f - J + M) * rad) +
                         2.6f * std::cos((263.217f - J) * rad) +
                         2.731f * std::cos((87.145f - 2 * J + 2 * M) * rad) +
                         1.61f * std::cos((109.493f - 2 * J + M) * rad);
  const double moon = 6.454f * std::sin(D * rad);
  const double nutation = -17.2f * std::sin(omega * rad);
  const double lambda = reduce360(L + (C + venus + mars + jupiter + (moon + nutation)) / 3600);

  const double x = std::cos(lambda * rad);
  const double y = std::sin(lambda * rad) * cosEps;
  const double z = std::sin(lambda * rad) * sinEps;
  const double rho = std::sqrt(1 - z * z);

  SunPosition p;
  p.delta = (360 / twoPi) * std::atan(z / rho);
  // Half-angle form of the right ascension: no quadrant test needed.
  p.alpha = (48 / twoPi) * std::atan(y / (x + rho));
  if (p.alpha < 0) p.alpha = p.alpha + 24;
  return p;
}

SiderealDay siderealDay(double mjd0) {
  const double t = (mjd0 - 51544.5) / 36525;
  SiderealDay day;
  day.mjd0 = mjd0;
  day.centuryTerm = ((0.093104f - 6.2e-6f * t) * t + 8640184.8129) * t / 3600;
  // Equation of the equinoxes in hours, from the node at 0h UT of the day.
  day.equinoxTerm = std::sin(ascendingNode(t) * rad) * (-15.780656560882562) / 54000;
  return day;
}

double localSiderealTime(double mjd, double longitudeHours, SiderealDay& day) {
  const double mjd0 = std::floor(mjd);
  // NaN != anything: the first call always takes the day's terms.
  if (!(mjd0 == day.mjd0)) day = siderealDay(mjd0);
  const double ut = (mjd - mjd0) * 24;
  double g = ut * 1.0027379093 + 6.697374558;
  g = day.centuryTerm + g;
  const double x = ((g + day.equinoxTerm) + longitudeHours) / 24;
  return (x - std::floor(x)) * 24;
}

double localSiderealTime(const ProgramState& state, double mjd) {
  SiderealDay day = noSiderealDay;
  return localSiderealTime(mjd, state.calcLongitude / 15, day);
}
