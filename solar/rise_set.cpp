// Sunrise and sunset of one day: the fixed-count iteration on the sun's hour
// angle, the rounding of a time to the second, and the day entry text.
#include "solar/rise_set.h"

#include <cmath>

#include "solar/calendar.h"
#include "solar/number_text.h"
#include "solar/numeric_value.h"
#include "solar/single.h"
#include "solar/summertime.h"
#include "solar/sun_position.h"

namespace {

constexpr int risePasses = 3;
constexpr int setPasses = 2;
constexpr double firstGuessLocalHours = 6.0;

// Hours of the semi-diurnal arc from its cosine (the arc-cosine in degrees
// over 15, formed through the arc-tangent and rad). Where the sun does not
// cross the altitude the arc is held at its limit, 0 hours below and 12
// above, so the iteration and the times stay finite.
double arcHours(double x) {
  switch (crossingOf(x)) {
    case SunCrossing::staysBelow:
      return 0;
    case SunCrossing::staysAbove:
      return 12;
    case SunCrossing::crosses:
      break;
  }
  return (90 - std::atan(x / std::sqrt(1 - x * x)) / rad) / 15;
}

struct Pass {
  double H;   // hour angle of the sun, hours, -12..12
  double H0;  // semi-diurnal arc, hours
  SunCrossing crossing;
};

// The altitude and the latitude are the same in every pass of a day: their
// sines and cosine are taken once (the same values each pass would take).
struct PlaceTerms {
  double sinAltitude;
  double sinLatitude;
  double cosLatitude;
};

PlaceTerms placeTerms(double altitude, double latitude) {
  return {std::sin(altitude * rad), std::sin(latitude * rad), std::cos(latitude * rad)};
}

double cosineOfArc(const PlaceTerms& place, double declination) {
  return (place.sinAltitude - place.sinLatitude * std::sin(declination * rad)) /
         (std::cos(declination * rad) * place.cosLatitude);
}

// One pass at t UT hours from 0h UT of the computed date.
Pass hourAngles(const ProgramState& state, const PlaceTerms& place, double t) {
  const double mjd = modifiedJulianDate(state, t);
  const double jd = mjd + 2400000.5;
  const double T = (jd - 2451545.0) / 36525.0;
  const SunPosition sun = sunPosition(T);
  const double theta = localSiderealTime(state, mjd);
  Pass p;
  p.H = theta - sun.alpha;
  if (std::fabs(p.H) > 12) {
    if (p.H > 0)
      p.H = p.H - 24;
    else
      p.H = p.H + 24;
  }
  const double x = cosineOfArc(place, sun.delta);
  p.H0 = arcHours(x);
  p.crossing = crossingOf(x);
  return p;
}

// Inputs far outside any sensible range (a time zone of 1E308, say) can
// make the iteration overflow; such a day has no crossing and its times are
// kept finite for every later reader.
double finiteOrZero(double hours) { return std::isfinite(hours) ? hours : 0; }

}  // namespace

SunCrossing crossingOf(double x) {
  if (x >= 1 || std::isnan(x)) return SunCrossing::staysBelow;
  if (x <= -1) return SunCrossing::staysAbove;
  return SunCrossing::crosses;
}

// altitude, declination: degrees; latitude calcLatitude. Returns the cosine
// of the hour angle at which the sun's centre stands at the altitude: 1 or
// more when it stays below all day, -1 or less when it stays above.
double semiDiurnalCosine(const ProgramState& state, double altitude, double declination) {
  return cosineOfArc(placeTerms(altitude, state.calcLatitude), declination);
}

// Returns hours, 0..12; 0 when the sun stays below the altitude, 12 when it
// stays above.
double semiDiurnalArc(const ProgramState& state, double altitude, double declination) {
  return arcHours(semiDiurnalCosine(state, altitude, declination));
}

// Three passes for the rise from 06:00 local standard time, two for the set
// from the rise plus twice the arc; no convergence test. The hour-angle
// difference, a sidereal quantity, is added to t as it is. Writes riseHours
// and setHours (local standard time, without summertime, always finite).
SunCrossing findRiseAndSet(ProgramState& state) {
  SunCrossing day = SunCrossing::crosses;
  auto note = [&day](const Pass& p) {
    if (day == SunCrossing::crosses) day = p.crossing;
  };
  const PlaceTerms place = placeTerms(state.sunAltitude, state.calcLatitude);
  double t = firstGuessLocalHours - state.calcTimeZone;
  Pass p{};
  for (int pass = 0; pass < risePasses; ++pass) {
    p = hourAngles(state, place, t);
    note(p);
    t = (-p.H0 - p.H) + t;
    state.riseHours = finiteOrZero(t + state.calcTimeZone);
  }
  t = 2 * p.H0 + t;
  for (int pass = 0; pass < setPasses; ++pass) {
    p = hourAngles(state, place, t);
    note(p);
    t = (p.H0 - p.H) + t;
    state.setHours = finiteOrZero(t + state.calcTimeZone);
  }
  return day;
}

// hours: any value (a time that is not finite counts as 0). Returns hhmmss,
// rounded to the nearest second, halves up; 59.5 seconds carry into the
// minute and 59 minutes 59.5 seconds into the hour (6.9999 h gives 70000).
// Minutes and seconds are held at single precision: that rounding decides
// the second at its edges. Also leaves the result in clockHms and its hour
// part in hmsHours.
std::int32_t hoursToHms(ProgramState& state, double hours) {
  const double h = std::isfinite(hours) ? hours : 0;
  double whole = std::trunc(h);
  const double x = (h - whole) * 60;
  double m = single(std::trunc(x));
  double s = single((x - m) * 60);
  if (s - std::floor(s) < 0.5)
    s = std::floor(s);
  else
    s = std::floor(s) + 1;
  if (s >= 60) {
    s = s - 60;
    m = m + 1;
  }
  if (m >= 60) {
    m = m - 60;
    whole = whole + 1;
  }
  state.hmsHours = roundToInt16(whole);
  state.clockHms = roundToInt32(whole * 10000 + m * 100 + s);
  return state.clockHms;
}

// The set's first three characters (sign position and two digits) less 12,
// then its last four. 13 characters for a rise before 10h and a set from
// 12h to before 22h; longer or shorter otherwise (the day table cuts or pads).
std::string dayEntryFromTimes(ProgramState& state, double riseHours, double setHours) {
  double r = riseHours;
  applySummertime(state, r);
  const std::string riseText = numberText(hoursToHms(state, r));
  double s = setHours;
  applySummertime(state, s);
  std::string setText = numberText(hoursToHms(state, s));
  const double p = single(numericValue(setText.substr(0, 3)) - 12);
  const std::size_t lastFour = setText.size() > 4 ? setText.size() - 4 : 0;
  // p comes from a sign and at most two digits, so it is a whole number
  // from -111 to 87 and its number text is that of the integer.
  setText = numberText(static_cast<std::int64_t>(p)) + setText.substr(lastFour);
  return riseText + " " + setText;
}

std::string computeDayEntry(ProgramState& state) {
  switch (findRiseAndSet(state)) {
    case SunCrossing::staysBelow:
      return std::string(sunBelowAllDayEntry);
    case SunCrossing::staysAbove:
      return std::string(sunAboveAllDayEntry);
    case SunCrossing::crosses:
      break;
  }
  return dayEntryFromTimes(state, state.riseHours, state.setHours);
}
