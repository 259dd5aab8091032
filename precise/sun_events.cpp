// The bracketing and refining of each day's crossings.
#include "precise/sun_events.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace precise {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double degree = pi / 180;
// The Earth rotation angle's rate, radians per UT1 day.
constexpr double rotationPerDay = 2 * pi * 1.00273781191135448;
// A crossing is refined until the last Newton step is below this (days,
// 0.02 ms), so the instant is well within a millisecond.
constexpr double crossingTolerance = 2e-10;
// A lowest or highest point is placed to within this (days, about 9 ms):
// there the altitude is flat, so its value is already exact to far below a
// micro-degree.
constexpr double extremeTolerance = 1e-7;
// An extreme within this many times the track's error of the altitude (10
// milli-arcseconds for the track's own fit of 2) is decided on the full
// evaluation; a crossing slower than the track's error in this time (days,
// 0.84 ms: for the fit's 2 milli-arcseconds a rate of 1 in sine units a day,
// 3.4 arcminutes an hour at the horizon) is refined on it.
constexpr double grazingErrors = 5;
constexpr double slowCrossingShift = fittedTrackError / 1.0;
// A lowest or highest point is sought within this of its transit (days).
constexpr double extremeReach = 0.25;

double reduced(double angle) { return std::remainder(angle, 2 * pi); }

// An instant, the sine of the altitude then and its motion.
struct Sample {
  double utcMjd;
  double sine;
  AltitudeMotion motion;
};

// A Newton step on the hour angle below this (days, 1.4 minutes) leaves the
// transit within about 1e-11 days: the hour angle's rate changes by some
// hundred-thousandths over a day.
constexpr double transitStep = 1e-3;

// The instant near `guess` at which the hour angle is `target` (0 for the
// upper transit, pi for the lower), by Newton's steps with the hour angle's
// own rate; `last` is the sample the last step was taken from, within
// transitStep of it.
double transitNear(const SunAltitude& sun, double guess, double target, Sample& last) {
  double t = guess;
  for (int step = 0; step < 6; ++step) {
    last.utcMjd = t;
    last.sine = sun.sine(t, last.motion);
    const double d = reduced(last.motion.hourAngle - target) / last.motion.hourAngleRate;
    t -= d;
    if (std::fabs(d) < transitStep) break;
  }
  return t;
}

// The lowest (upper = false) or highest point of the altitude near a
// transit, from a sample near it: Newton's steps on the altitude's rate
// with the curvature of the hour angle's turning. Once a step would be below
// extremeTolerance the last sample is the point (its sine within the
// curvature times the step squared, below 1e-12).
Extreme extremeNear(const SunAltitude& sun, Sample s, double transit, bool upper) {
  for (int step = 0; step < 8; ++step) {
    const double curvature = s.motion.curvature;
    if (curvature == 0 || (upper ? curvature > 0 : curvature < 0)) break;
    double d = -s.motion.rate / curvature;
    d = std::clamp(d, -extremeReach / 4, extremeReach / 4);
    const double next = std::clamp(s.utcMjd + d, transit - extremeReach, transit + extremeReach);
    if (std::fabs(next - s.utcMjd) < extremeTolerance) break;
    s.utcMjd = next;
    s.sine = sun.sine(next, s.motion);
  }
  return {s.utcMjd, s.sine};
}

// The instant in [a, b] at which sin(alt) - target changes sign from fa's
// sign: Newton's steps, kept inside the bracket (a step that leaves it
// bisects instead); rate: the sine's rate at the last instant evaluated,
// within a step below crossingTolerance of the crossing.
double crossingBetween(const SunAltitude& sun, double a, double b, double fa, double target,
                       double guess, double& rate) {
  double t = (guess > a && guess < b) ? guess : 0.5 * (a + b);
  rate = 0;
  for (int pass = 0; pass < 100; ++pass) {
    const double f = sun.sine(t, &rate) - target;
    if (f == 0) return t;
    if ((f < 0) == (fa < 0)) {
      a = t;
    } else {
      b = t;
    }
    const double step = rate != 0 ? f / rate : 0;
    if (rate != 0 && std::fabs(step) < crossingTolerance) return t - step;
    const double next = t - step;
    if (rate != 0 && next > a && next < b) {
      t = next;
    } else {
      t = 0.5 * (a + b);
    }
    if (b - a < crossingTolerance) return t;
  }
  return t;
}

}  // namespace

SunAltitude::SunAltitude(const TimeScales& scales, const SunTrack& track, Site site)
    : scales_(scales),
      track_(track),
      sinLatitude_(std::sin(site.latitude * degree)),
      cosLatitude_(std::cos(site.latitude * degree)),
      longitude_(site.longitude * degree),
      longitudeDegrees_(site.longitude) {}

double SunAltitude::sine(double utcMjd, AltitudeMotion& m) const {
  const Instant instant = scales_.at(utcMjd);
  SunDirection place;
  SunDirection motion;
  track_.at(instant.tt, place, motion);
  const double h = earthRotationAngle(instant.ut1) + longitude_ - place.rightAscension;
  const double sinDec = std::sin(place.declination);
  const double cosDec = std::cos(place.declination);
  const double cosH = std::cos(h);
  m.hourAngleRate = rotationPerDay - motion.rightAscension;
  m.rate = (sinLatitude_ * cosDec - cosLatitude_ * sinDec * cosH) * motion.declination -
           cosLatitude_ * cosDec * std::sin(h) * m.hourAngleRate;
  m.hourAngle = reduced(h);
  m.curvature = -std::max(cosLatitude_ * cosDec, 1e-6) * cosH * m.hourAngleRate * m.hourAngleRate;
  return sinLatitude_ * sinDec + cosLatitude_ * cosDec * cosH;
}

double SunAltitude::sine(double utcMjd, double* rate, double* hourAngle) const {
  AltitudeMotion m;
  const double s = sine(utcMjd, m);
  if (rate != nullptr) *rate = m.rate;
  if (hourAngle != nullptr) *hourAngle = m.hourAngle;
  return s;
}

double SunAltitude::fullSine(double utcMjd) const {
  const Instant instant = scales_.at(utcMjd);
  const SunDirection place = apparentSun(instant.tt);
  const double h = earthRotationAngle(instant.ut1) + longitude_ - place.rightAscension;
  return sinLatitude_ * std::sin(place.declination) +
         cosLatitude_ * std::cos(place.declination) * std::cos(h);
}

double SunAltitude::degrees(double utcMjd) const {
  return std::asin(std::clamp(sine(utcMjd), -1.0, 1.0)) / degree;
}

TtSpan trackSpanFor(const TimeScales& scales, double firstDateMjd, int count) {
  return {scales.at(firstDateMjd - 2).tt, scales.at(firstDateMjd + count + 2).tt};
}

TtSpan trackSpanNear(const TimeScales& scales, const std::vector<double>& noons) {
  const auto [lowest, highest] = std::minmax_element(noons.begin(), noons.end());
  // The transit lies within half a day of its noon, the lowest points half a
  // day and a reach beyond it: 2.5 days cover them, as for the dates' form.
  return {scales.at(*lowest - 2.5).tt, scales.at(*highest + 2.5).tt};
}

std::vector<DayFrame> dayFrames(const SunAltitude& sun, double firstDateMjd, int count) {
  std::vector<double> noons;
  for (int i = 0; i < count; ++i) noons.push_back(firstDateMjd + i + 0.5 - sun.longitude() / 360);
  return dayFramesNear(sun, noons);
}

std::vector<DayFrame> dayFramesNear(const SunAltitude& sun, const std::vector<double>& noons) {
  std::vector<DayFrame> frames;
  if (noons.empty()) return frames;
  frames.reserve(noons.size());
  double previousUpper = 0;
  double previousNoon = 0;
  Extreme low{};
  for (std::size_t i = 0; i < noons.size(); ++i) {
    // A transit a day after the last one comes a day after it, less some
    // seconds: a guess one step from it.
    const bool follows = i > 0 && std::fabs(noons[i] - previousNoon - 1) < 0.5;
    Sample atUpper;
    double upper = transitNear(sun, follows ? previousUpper + 1 : noons[i], 0, atUpper);
    // Where that is not the transit nearest to the noon (a clock about 12
    // hours from the sun's time that changed its offset), the noon's own.
    if (follows && std::fabs(upper - noons[i]) > 0.5)
      upper = transitNear(sun, noons[i], 0, atUpper);
    // The solar day after the last one shares its lowest point; any other
    // (a calendar that leaves out days, a clock that repeats a date) has
    // its own.
    if (i == 0 || std::fabs(upper - previousUpper - 1) > 0.5) {
      Sample atLower;
      const double lower = transitNear(sun, upper - 0.5, pi, atLower);
      low = extremeNear(sun, atLower, lower, false);
    }
    DayFrame frame;
    frame.lowBefore = low;
    frame.high = extremeNear(sun, atUpper, upper, true);
    Sample atLower;
    const double lower = transitNear(sun, upper + 0.5, pi, atLower);
    frame.lowAfter = extremeNear(sun, atLower, lower, false);
    low = frame.lowAfter;
    previousUpper = upper;
    previousNoon = noons[i];
    frames.push_back(frame);
  }
  return frames;
}

SolarDay crossingsOf(const SunAltitude& sun, const DayFrame& frame, double altitude) {
  const double target = std::sin(altitude * degree);
  const double grazingSine = grazingErrors * sun.trackError();
  const double slowRate = sun.trackError() / slowCrossingShift;
  SolarDay day;
  day.lowBefore = frame.lowBefore;
  day.high = frame.high;
  day.lowAfter = frame.lowAfter;
  for (Extreme* e : {&day.lowBefore, &day.high, &day.lowAfter})
    if (std::fabs(e->sine - target) < grazingSine) e->sine = sun.fullSine(e->utcMjd);
  const double fLow1 = day.lowBefore.sine - target;
  const double fHigh = day.high.sine - target;
  const double fLow2 = day.lowAfter.sine - target;
  // A first guess from the half-day arc between the lowest and highest
  // points.
  const double lowest = std::min(day.lowBefore.sine, day.lowAfter.sine);
  const double swing = 0.5 * (day.high.sine - lowest);
  const double middle = 0.5 * (day.high.sine + lowest);
  double arc = 0.25;
  if (swing > 0) arc = std::acos(std::clamp((target - middle) / swing, -1.0, 1.0)) / rotationPerDay;
  double riseRate = 0;
  double setRate = 0;
  if (fLow1 < 0 && fHigh >= 0) {
    day.rise = crossingBetween(sun, day.lowBefore.utcMjd, day.high.utcMjd, fLow1, target,
                               day.high.utcMjd - arc, riseRate);
  }
  if (fHigh >= 0 && fLow2 < 0) {
    day.set = crossingBetween(sun, day.high.utcMjd, day.lowAfter.utcMjd, fHigh, target,
                              day.high.utcMjd + arc, setRate);
  }
  for (std::optional<double>* t : {&day.rise, &day.set}) {
    if (!*t) continue;
    const double rate = t == &day.rise ? riseRate : setRate;
    if (std::fabs(rate) >= slowRate || rate == 0) continue;
    // Newton's steps on the full evaluation with the track's rate, kept
    // within the day's half.
    const double from = t == &day.rise ? day.lowBefore.utcMjd : day.high.utcMjd;
    const double to = t == &day.rise ? day.high.utcMjd : day.lowAfter.utcMjd;
    for (int step = 0; step < 3; ++step) {
      const double d = (sun.fullSine(**t) - target) / rate;
      **t = std::clamp(**t - d, from, to);
      if (std::fabs(d) < crossingTolerance) break;
    }
  }
  if (day.rise || day.set)
    day.crossing = SunCrossing::crosses;
  else if (fHigh < 0)
    day.crossing = SunCrossing::staysBelow;
  else
    day.crossing = SunCrossing::staysAbove;
  return day;
}

double crossingOnFullEvaluation(const SunAltitude& sun, double utcMjd, double altitude) {
  // Days: about a microsecond, near the resolution of a date's MJD.
  constexpr double fineTolerance = 1e-11;
  const double target = std::sin(altitude * degree);
  double t = utcMjd;
  for (int step = 0; step < 6; ++step) {
    double rate;
    sun.sine(t, &rate);
    if (rate == 0) break;
    // The track's rate steers Newton's steps on the full evaluation: each
    // step shrinks the error by the fit's tiny share of the rate.
    const double d = (sun.fullSine(t) - target) / rate;
    t -= d;
    if (std::fabs(d) < fineTolerance) break;
  }
  return t;
}

std::vector<SolarDay> solarDays(const SunAltitude& sun, double altitude, double firstDateMjd,
                                int count) {
  std::vector<SolarDay> days;
  for (const DayFrame& frame : dayFrames(sun, firstDateMjd, count))
    days.push_back(crossingsOf(sun, frame, altitude));
  return days;
}

std::vector<SolarDay> solarDaysNear(const SunAltitude& sun, double altitude,
                                    const std::vector<double>& noons) {
  std::vector<SolarDay> days;
  for (const DayFrame& frame : dayFramesNear(sun, noons))
    days.push_back(crossingsOf(sun, frame, altitude));
  return days;
}

}  // namespace precise
