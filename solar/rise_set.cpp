// Sunrise and sunset of one day: the fixed-count iteration on the sun's hour
// angle, the rounding of a time to the second, and the day entry text.
#include "solar/rise_set.h"

#include <cmath>

#include "solar/calendar.h"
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

// The latitude's cosine, zero or more on the whole range -90..90. rad is a
// little above pi/180, so 90 * rad lies past pi/2 and the cosine of a pole
// comes out a few 1e-12 below zero: its sign would turn the quotient of the
// arc's cosine round, polar day into polar night. There it is the pole's own
// cosine, 0; everywhere else the cosine as it is.
double cosineOfLatitude(double latitude) {
  const double c = std::cos(latitude * rad);
  if (c < 0 && std::fabs(latitude) <= 90) return 0;
  return c;
}

PlaceTerms placeTerms(double altitude, double latitude) {
  return {std::sin(altitude * rad), std::sin(latitude * rad), cosineOfLatitude(latitude)};
}

double cosineOfArc(const PlaceTerms& place, double declination) {
  return (place.sinAltitude - place.sinLatitude * std::sin(declination * rad)) /
         (std::cos(declination * rad) * place.cosLatitude);
}

// What changes from pass to pass of one day stays here; the day's start and
// sidereal terms are taken once a day.
struct DayPasses {
  const YearTerms& year;
  double dayStart;  // Modified Julian Date of 0h UT of the computed date
  SiderealDay sidereal = noSiderealDay;

  // One pass at t UT hours from 0h UT of the computed date.
  Pass at(double t) {
    const double mjd = dayStart + t / 24;
    const double jd = mjd + 2400000.5;
    const double T = (jd - 2451545.0) / 36525.0;
    const SunPosition sun = sunPosition(T);
    const double theta = localSiderealTime(mjd, year.longitudeHours, sidereal);
    Pass p;
    p.H = theta - sun.alpha;
    if (std::fabs(p.H) > 12) {
      if (p.H > 0)
        p.H = p.H - 24;
      else
        p.H = p.H + 24;
    }
    const double x = cosineOfArc(year.place, sun.delta);
    p.crossing = crossingOf(x);
    p.H0 = arcHours(x);
    return p;
  }
};

// Inputs far outside any sensible range (a time zone of 1E308, say) can
// make the iteration overflow; such a day has no crossing and its times are
// kept finite for every later reader.
double finiteOrZero(double hours) { return std::isfinite(hours) ? hours : 0; }

// A last step of more than half a second: the time may still be off by a second.
bool movedMoreThanHalfASecond(double stepHours) { return std::fabs(stepHours) * 3600 > 0.5; }

// Writes the number text of v (numberText) at out; returns the bytes written.
std::size_t writeNumberText(char* out, std::int64_t v) {
  std::size_t n = 0;
  out[n++] = v < 0 ? '-' : ' ';
  unsigned long long u =
      v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  char digits[20];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  while (count > 0) out[n++] = digits[--count];
  return n;
}

}  // namespace

SunCrossing crossingOf(double x) {
  if (x >= 1 || std::isnan(x)) return SunCrossing::staysBelow;
  if (x <= -1) return SunCrossing::staysAbove;
  return SunCrossing::crosses;
}

double semiDiurnalCosine(const ProgramState& state, double altitude, double declination) {
  return cosineOfArc(placeTerms(altitude, state.calcLatitude), declination);
}

double semiDiurnalArc(const ProgramState& state, double altitude, double declination) {
  return arcHours(semiDiurnalCosine(state, altitude, declination));
}

YearTerms yearTerms(const ProgramState& state) {
  return {placeTerms(state.sunAltitude, state.calcLatitude), state.calcLongitude / 15};
}

SunCrossing findRiseAndSet(ProgramState& state) { return findRiseAndSet(state, yearTerms(state)); }

SunCrossing findRiseAndSet(ProgramState& state, const YearTerms& year) {
  SunCrossing day = SunCrossing::crosses;
  auto note = [&day](const Pass& p) {
    if (day == SunCrossing::crosses) day = p.crossing;
  };
  DayPasses passes{year, dayStartMjd(state)};
  double t = firstGuessLocalHours - state.calcTimeZone;
  Pass p{};
  double riseStep = 0;
  for (int pass = 0; pass < risePasses; ++pass) {
    p = passes.at(t);
    note(p);
    riseStep = -p.H0 - p.H;
    t = riseStep + t;
  }
  state.riseHours = finiteOrZero(t + state.calcTimeZone);
  t = 2 * p.H0 + t;
  double setStep = 0;
  for (int pass = 0; pass < setPasses; ++pass) {
    p = passes.at(t);
    note(p);
    setStep = p.H0 - p.H;
    t = setStep + t;
  }
  state.setHours = finiteOrZero(t + state.calcTimeZone);
  state.daySettled = day != SunCrossing::crosses ||
                     !(movedMoreThanHalfASecond(riseStep) || movedMoreThanHalfASecond(setStep));
  return day;
}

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

// The set is written as its first three characters (sign position and two
// digits) less 12, then its last four.
DayEntryText dayEntryText(ProgramState& state, double riseHours, double setHours) {
  DayEntryText entry;
  char* out = entry.bytes;
  double r = riseHours;
  const ClockOffset riseClock = applyClock(state, r);
  std::size_t n = writeNumberText(out, hoursToHms(state, r));
  state.dayTimes.riseSeconds = secondsOfHms(state.clockHms);
  state.dayTimes.riseOffsetSeconds = riseClock.offsetSeconds;
  state.dayTimes.riseSummertime = riseClock.summertime;
  out[n++] = ' ';
  double s = setHours;
  const ClockOffset setClock = applyClock(state, s);
  char setText[24];
  const std::size_t setSize = writeNumberText(setText, hoursToHms(state, s));
  state.dayTimes.setSeconds = secondsOfHms(state.clockHms);
  state.dayTimes.setOffsetSeconds = setClock.offsetSeconds;
  state.dayTimes.setSummertime = setClock.summertime;
  // The sign and at most two digits, read as a number: a whole number from
  // -111 to 87 once 12 is taken off.
  std::int64_t leading = 0;
  for (std::size_t i = 1; i < setSize && i < 3; ++i) leading = leading * 10 + (setText[i] - '0');
  if (setText[0] == '-') leading = -leading;
  n += writeNumberText(out + n, leading - 12);
  const std::size_t lastFour = setSize > 4 ? setSize - 4 : 0;
  for (std::size_t i = lastFour; i < setSize; ++i) out[n++] = setText[i];
  entry.size = n;
  return entry;
}

std::string dayEntryFromTimes(ProgramState& state, double riseHours, double setHours) {
  return std::string(dayEntryText(state, riseHours, setHours).view());
}

DayEntryText entryTextOf(std::string_view text) {
  DayEntryText entry;
  entry.size = text.copy(entry.bytes, sizeof entry.bytes);
  return entry;
}

std::int32_t secondsOfHms(std::int32_t hms) {
  const std::int64_t a = hms < 0 ? -static_cast<std::int64_t>(hms) : hms;
  const std::int64_t seconds = a / 10000 * 3600 + a / 100 % 100 * 60 + a % 100;
  return static_cast<std::int32_t>(hms < 0 ? -seconds : seconds);
}

DayEntryText dayEntryText(ProgramState& state, SunCrossing day) {
  state.dayTimes = DayTimes{};
  state.dayTimes.crossing = day;
  state.dayTimes.settled = state.daySettled;
  if (day == SunCrossing::crosses) return dayEntryText(state, state.riseHours, state.setHours);
  // No instant to ask the clock about: its offset at the date's noon.
  double noon = 12;
  const ClockOffset clock = applyClock(state, noon);
  state.dayTimes.riseOffsetSeconds = clock.offsetSeconds;
  state.dayTimes.setOffsetSeconds = clock.offsetSeconds;
  state.dayTimes.riseSummertime = clock.summertime;
  state.dayTimes.setSummertime = clock.summertime;
  return entryTextOf(day == SunCrossing::staysBelow ? sunBelowAllDayEntry : sunAboveAllDayEntry);
}

std::string computeDayEntry(ProgramState& state) {
  return std::string(dayEntryText(state, findRiseAndSet(state)).view());
}
