// The reference sun from ERFA and the crossing search on its altitude.
#include "tools/accuracy/reference_sun.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "precise/time_scales.h"

namespace accuracy {

namespace {

double decimalYearOf(double mjd) {
  // 51544.5 is 2000 January 1.5; a mean year of 365.25 days is close enough
  // for a quantity that changes by a second a year.
  return 2000.0 + (mjd - 51544.5) / 365.25;
}

// The sun's hour angle rate used for the transit steps, radians per day:
// one turn a solar day.
constexpr double solarTurnPerDay = ERFA_D2PI;

}  // namespace

double deltaT(double decimalYear) { return precise::deltaT(decimalYear); }

ApparentSun apparentSun(double mjd) {
  const double tt = mjd + deltaT(decimalYearOf(mjd)) / ERFA_DAYSEC;

  // Earth heliocentric and barycentric; the sun's barycentric position and
  // velocity are their difference.
  double earthHelio[2][3];
  double earthBary[2][3];
  eraEpv00(ERFA_DJM0, tt, earthHelio, earthBary);
  double sunVelocity[3];
  eraPmp(earthBary[1], earthHelio[1], sunVelocity);

  // Light time: the sun where it was when the light left it, the sun's
  // motion over those 8.3 minutes taken as straight.
  double toSun[3];
  eraSxp(-1, earthHelio[0], toSun);
  for (int i = 0; i < 2; ++i) {
    const double lightDays = std::sqrt(eraPdp(toSun, toSun)) / ERFA_DC;
    double back[3];
    eraSxp(-lightDays, sunVelocity, back);
    eraPmp(back, earthHelio[0], toSun);  // -earthHelio + back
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

  // To the true equator and equinox of date.
  double rnpb[3][3];
  eraPnm06a(ERFA_DJM0, tt, rnpb);
  double ofDate[3];
  eraRxp(rnpb, proper, ofDate);
  double ra;
  double dec;
  eraC2s(ofDate, &ra, &dec);

  ApparentSun sun;
  sun.rightAscension = eraAnp(ra);
  sun.declination = dec;
  sun.siderealTime = eraGst06(ERFA_DJM0, mjd, ERFA_DJM0, tt, rnpb);
  return sun;
}

double altitudeAt(const ApparentSun& sun, const GeoPlace& place, double* hourAngle) {
  const double phi = place.latitude * ERFA_DD2R;
  const double h = eraAnpm(sun.siderealTime + place.longitude * ERFA_DD2R - sun.rightAscension);
  if (hourAngle != nullptr) *hourAngle = h;
  const double s = std::sin(phi) * std::sin(sun.declination) +
                   std::cos(phi) * std::cos(sun.declination) * std::cos(h);
  return std::asin(s) * ERFA_DR2D;
}

Transit transitNear(double guess, const GeoPlace& place, bool upper) {
  double t = guess;
  double altitude = 0;
  double declination = 0;
  // Each step leaves the error times the relative change of the sun's hour
  // angle rate (below 0.0004): from 16 minutes off, three steps reach the
  // microsecond, and the altitude comes from a point 0.0002 s off.
  for (int step = 0; step < 3; ++step) {
    double h;
    const ApparentSun sun = apparentSun(t);
    altitude = altitudeAt(sun, place, &h);
    declination = sun.declination;
    if (!upper) h = eraAnpm(h + ERFA_DPI);
    t = t - h / solarTurnPerDay;
  }
  return {t, altitude, declination};
}

std::optional<double> crossingBetween(const Transit& from, const Transit& to, const GeoPlace& place,
                                      double altitude) {
  double a = from.mjd;
  double fa = from.altitude - altitude;
  double b = to.mjd;
  double fb = to.altitude - altitude;
  if (fa == 0) return a;
  if (fb == 0) return b;
  if ((fa < 0) == (fb < 0)) return std::nullopt;

  // First guess from the semi-diurnal arc with the mean of the two
  // transits' declinations, one Newton step with the altitude's rate from
  // the hour angle, then secant steps through the last two points, kept
  // inside the bracket (a step that leaves it bisects instead).
  const double phi = place.latitude * ERFA_DD2R;
  const double declination = 0.5 * (from.declination + to.declination);
  const double x = (std::sin(altitude * ERFA_DD2R) - std::sin(phi) * std::sin(declination)) /
                   (std::cos(phi) * std::cos(declination));
  const bool rising = from.altitude < to.altitude;
  double t = 0.5 * (a + b);
  if (std::fabs(x) < 1) {
    // From the lower transit (hour angle pi) the centre rises towards the
    // upper one (hour angle 0), and the other way round.
    const double arc = std::acos(x);
    const double elapsed = rising ? ERFA_DPI - arc : arc;
    const double guess = a + elapsed / solarTurnPerDay;
    if (guess > a && guess < b) t = guess;
  }
  constexpr double stopDays = 0.0001 / ERFA_DAYSEC;
  double previousT = 0;
  double previousF = 0;
  for (int pass = 0; pass < 100; ++pass) {
    double hourAngle;
    const ApparentSun sun = apparentSun(t);
    const double f = altitudeAt(sun, place, &hourAngle) - altitude;
    if (f == 0) return t;
    if ((f < 0) == (fa < 0)) {
      a = t;
      fa = f;
    } else {
      b = t;
    }
    // The step of Newton (first) or of the secant; a step below the
    // tolerance ends the search even where rounding puts it on a bracket end.
    double step = 0;
    bool stepped = false;
    if (pass == 0) {
      // Degrees a day: d(sin h)/dt = -cos(phi) cos(delta) sin(H) dH/dt.
      const double rate = -std::cos(phi) * std::cos(sun.declination) * std::sin(hourAngle) *
                          solarTurnPerDay / std::cos((f + altitude) * ERFA_DD2R) * ERFA_DR2D;
      if (rate != 0) {
        step = f / rate;
        stepped = true;
      }
    } else if (f != previousF) {
      step = f * (t - previousT) / (f - previousF);
      stepped = true;
    }
    if (stepped && std::fabs(step) < stopDays) return t - step;
    double next = 0.5 * (a + b);
    if (stepped && t - step > a && t - step < b) next = t - step;
    if (b - a < stopDays) return next;
    previousT = t;
    previousF = f;
    t = next;
  }
  return 0.5 * (a + b);
}

}  // namespace accuracy
