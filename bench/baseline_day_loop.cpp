// The day loop as it was before its arithmetic was reworked for speed, kept
// frozen so that the benchmark times the old and the new code side by side
// in one run on one machine. Not used by the program. The engine's sources
// of that time, in namespace baseline; only the modules outside the engine
// (number texts, numeric values, single()) are shared with today's code.
#include "bench/baseline_day_loop.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "solar/number_text.h"
#include "solar/numeric_value.h"
#include "solar/single.h"

namespace baseline {

// ---- solar/calendar.h

double modifiedJulianDate(const ProgramState& state, double hours);
void decideLeapYear(ProgramState& state, Progress& progress);
int monthLength(const ProgramState& state, int month);
std::int16_t dayOfYear(const ProgramState& state, int month, int day);
int weekdayNumber(int day, int month, int year);
// ---- solar/summertime.h

void findSummertimeDays(ProgramState& state, Progress& progress);
void applySummertime(const ProgramState& state, double& hours);
// ---- solar/sun_position.h

inline constexpr double rad = 0.01745329252;

struct SunPosition {
  double alpha;  // right ascension, hours, 0 <= alpha < 24
  double delta;  // declination, degrees
};

double reduce360(double a);
SunPosition sunPosition(double T);
double localSiderealTime(const ProgramState& state, double mjd);
// ---- solar/rise_set.h

inline constexpr std::string_view sunBelowAllDayEntry = " -----  -----";
inline constexpr std::string_view sunAboveAllDayEntry = " *****  *****";

enum class SunCrossing { crosses, staysBelow, staysAbove };
SunCrossing crossingOf(double x);

std::string computeDayEntry(ProgramState& state);
std::string dayEntryFromTimes(ProgramState& state, double riseHours, double setHours);
SunCrossing findRiseAndSet(ProgramState& state);
double semiDiurnalCosine(const ProgramState& state, double altitude, double declination);
double semiDiurnalArc(const ProgramState& state, double altitude, double declination);
std::int32_t hoursToHms(ProgramState& state, double hours);
// ---- solar/year_computation.h

inline constexpr std::string_view starLine =
    " *******************************************************************************";

void computeYear(ProgramState& state, Progress& progress);
void convertCoordinates(ProgramState& state);
double degreesFromTyped(double v);
void loadWorkingFields(ProgramState& state);
void computeAllDays(ProgramState& state, Progress& progress);
// ---- solar/calendar.cpp

namespace {

constexpr std::string_view leapYearLine = " Is a leap-year!";
constexpr std::string_view commonYearLine = " Is no leap-year!";

// Dates after this key are counted in the Gregorian calendar (5 October 1582
// on); the ten dropped days 5..14 October 1582 count as Gregorian dates too.
constexpr double lastJulianDateKey = 15821004.1;

// Whole-number division rounding toward minus infinity, so that years before
// year 0 and odd month numbers keep the calendar rules.
int floorDiv(int a, int b) {
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

bool isWhole(double quotient) { return quotient == std::floor(quotient); }

}  // namespace

// hours: UT hours from 0h of calcYear-calcMonth-calcDay, any sign or size.
// Returns the Modified Julian Date (51544 for 1 January 2000, 0h UT).
// January and February count as months 13 and 14 of the year before, while
// the calendar switch is decided on the date as it stands.
double modifiedJulianDate(const ProgramState& state, double hours) {
  std::int32_t y = state.calcYear;
  std::int32_t m = state.calcMonth;
  if (state.calcMonth <= 2) {
    m = m + 12;
    y = y - 1;
  }
  const std::int64_t dateKey = static_cast<std::int64_t>(state.calcYear) * 10000 +
                               static_cast<std::int64_t>(state.calcMonth) * 100 + state.calcDay;
  double b;
  if (static_cast<double>(dateKey) > lastJulianDateKey) {
    b = std::trunc(y / 400.0) - std::trunc(y / 100.0) + std::trunc(y / 4.0);
  } else {
    b = std::trunc((y + 4716) / 4.0) - 1181;
  }
  // 30.6001 is held at single precision (30.600099563598633): still above
  // 30.6, so no month start falls below its whole day.
  const double yearDays = static_cast<double>(365 * static_cast<std::int64_t>(y) - 679004) + b;
  const double monthDays = std::trunc(single(30.6001) * (m + 1)) + state.calcDay;
  return (yearDays + monthDays) + hours / 24;
}

// The Gregorian rule for every year, each test a real division compared with
// its floor. Sets leapYear to 1 (leap year) or 2 (common year); prints the
// line only when summertime is on.
void decideLeapYear(ProgramState& state, Progress& progress) {
  const double y = state.year;
  const bool leap = isWhole(y / 4) && (!isWhole(y / 100) || isWhole(y / 400));
  state.leapYear = leap ? 1 : 2;
  if (state.summertimeMode == 1) progress.line(leap ? leapYearLine : commonYearLine);
}

// Any month number: 2 gives 28 or 29 by leapYear, 4, 6, 9 and 11 give 30,
// every other number 31.
int monthLength(const ProgramState& state, int month) {
  if (month == 2) return state.leapYear == 1 ? 29 : 28;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

// 1 for 1 January; leapYear (1 or 2) is the factor of the February term,
// which is 0 for January and February.
std::int16_t dayOfYear(const ProgramState& state, int month, int day) {
  const int k = state.leapYear;
  const int n = floorDiv(275 * month, 9) - k * floorDiv(month + 9, 12) + day - 30;
  return static_cast<std::int16_t>(n);
}

// 1 = Sunday, 2 = Monday, ..., 6 = Friday, 0 = Saturday, for any year
// (years before 1 count backwards in the same Gregorian cycle).
int weekdayNumber(int day, int month, int year) {
  if (month == 1 || month == 2) {
    month = month + 12;
    year = year - 1;
  }
  const int v = day + 2 * month + floorDiv(3 * (month + 1), 5) + year + floorDiv(year, 4) -
                floorDiv(year, 100) + floorDiv(year, 400) + 2;
  const int r = v % 7;
  return r < 0 ? r + 7 : r;
}
// ---- solar/summertime.cpp

namespace {

constexpr std::string_view noSummertimeLine = " no summertime changes";
constexpr std::string_view summertimeFrom = " calculated simmertime from ";
constexpr std::string_view summertimeTo = " to ";
constexpr std::string_view dateDot = ".";
constexpr std::string_view yearDot = ". ";

constexpr int sunday = 1;

// The last Sunday of the month: a month has at least 28 days, so one is
// always found inside it (never the 1st of the month after).
int lastSunday(const ProgramState& state, int month) {
  int found = 0;
  for (int d = 1; d <= monthLength(state, month); ++d)
    if (weekdayNumber(d, month, state.year) == sunday) found = d;
  return found;
}

}  // namespace

// Uses year, the two month fields (any numbers; 13 or 0 count as 31-day
// months) and leapYear. The first summertime day is the last Sunday of the
// start month, the last one the day before the last Sunday of the end month.
// The days are found whatever summertimeMode is; only the line depends on it.
void findSummertimeDays(ProgramState& state, Progress& progress) {
  state.summertimeStartDay =
      static_cast<std::int16_t>(lastSunday(state, state.summertimeStartMonth));
  state.summertimeFirstDayNumber =
      dayOfYear(state, state.summertimeStartMonth, state.summertimeStartDay);
  state.summertimeEndDay =
      static_cast<std::int16_t>(lastSunday(state, state.summertimeEndMonth) - 1);
  state.summertimeLastDayNumber =
      dayOfYear(state, state.summertimeEndMonth, state.summertimeEndDay);

  if (state.summertimeMode == 0) {
    progress.line(noSummertimeLine);
    return;
  }
  std::string line(summertimeFrom);
  line += numberItem(state.summertimeStartDay);
  line += dateDot;
  line += numberItem(state.summertimeStartMonth);
  line += dateDot;
  line += numberItem(state.year);
  line += summertimeTo;
  line += numberItem(state.summertimeEndDay);
  line += dateDot;
  line += numberItem(state.summertimeEndMonth);
  line += yearDot;
  line += numberItem(state.year);
  progress.line(line);
}

// The period does not wrap round the year: with the first day after the
// last one no day gets the hour.
void applySummertime(const ProgramState& state, double& hours) {
  if (state.summertimeMode == 1 && state.summertimeFirstDayNumber <= state.dayNumber &&
      state.dayNumber <= state.summertimeLastDayNumber)
    hours += 1.0;
}
// ---- solar/sun_position.cpp

namespace {

// 2 pi held at single precision (6.2831854820251465): the factors 360 / twoPi
// and 48 / twoPi are therefore not exactly 180 / pi and 24 / pi.
constexpr double twoPi = single(6.283185307179586);

// Longitude of the Moon's ascending node, degrees, not reduced.
double ascendingNode(double centuries) { return 125.045f - 1934.136f * centuries; }

}  // namespace

// a: any finite angle, degrees. Returns a - floor(a / 360) * 360, 0 <= result < 360.
double reduce360(double a) { return a - std::floor(a / 360) * 360; }

// T: Julian centuries of 36525 days from J2000.0 (JD 2451545.0).
// Returns alpha in hours (0 <= alpha < 24) and delta in degrees. No
// aberration term; the terms are summed in the order of the theory.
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

// mjd: Modified Julian Date in UT. Returns the local apparent sidereal time
// at calcLongitude (east positive), hours, 0 <= value < 24.
double localSiderealTime(const ProgramState& state, double mjd) {
  const double mjd0 = std::floor(mjd);
  const double ut = (mjd - mjd0) * 24;
  const double t = (mjd0 - 51544.5) / 36525;
  double g = ut * 1.0027379093 + 6.697374558;
  g = ((0.093104f - 6.2e-6f * t) * t + 8640184.8129) * t / 3600 + g;
  // Equation of the equinoxes in hours, from the node at 0h UT of the day.
  const double e = std::sin(ascendingNode(t) * rad) * (-15.780656560882562) / 54000;
  const double x = ((g + e) + state.calcLongitude / 15) / 24;
  return (x - std::floor(x)) * 24;
}
// ---- solar/rise_set.cpp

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
// ---- solar/year_computation.cpp

namespace {

constexpr std::string_view pleaseWaitLine =
    " calculating by double accuracy!  please wait!  push <ESC> for to break!";
constexpr std::string_view progressGap = " ";
constexpr int progressEvery = 5;
constexpr int lastMonth = 12;

// Takes a leading minus sign off the field itself and returns the sign.
template <std::size_t N>
double takeSign(FixedText<N>& field) {
  if (field.str()[0] != '-') return 1;
  // A copy first: the field must not be assigned from its own bytes.
  const std::string rest = field.str().substr(1);
  field = rest;
  return -1;
}

}  // namespace

void computeYear(ProgramState& state, Progress& progress) {
  convertCoordinates(state);
  decideLeapYear(state, progress);
  findSummertimeDays(state, progress);
  loadWorkingFields(state);
  progress.line(pleaseWaitLine);
  progress.line(starLine);
  progress.pause(1);
  computeAllDays(state, progress);
  // Also after ESC: the table then holds the days before the stopped one.
  state.calcState = calculatedMarker;
}

// No range test: a text that is not a number gives 0, and minutes or
// seconds of 60 or more are simply added. A minus sign counts only as the
// very first character.
void convertCoordinates(ProgramState& state) {
  state.calcTownName = state.townName.str();
  const double longitudeSign = takeSign(state.longitudeText);
  state.longitudeTyped = numericValue(state.longitudeText);
  const double latitudeSign = takeSign(state.latitudeText);
  state.latitudeTyped = numericValue(state.latitudeText);
  // Decimal hours (5.5, 5.75), not the degrees.minutes form.
  state.timeZoneValue = numericValue(state.timeZoneText);
  state.longitudeDecimal = longitudeSign * degreesFromTyped(state.longitudeTyped);
  state.latitudeDecimal = latitudeSign * degreesFromTyped(state.latitudeTyped);
}

// v: degrees.minutesseconds (8.2359 is 8 deg 23' 59''). Returns decimal
// degrees. The single-precision roundings are meant: they turn a typed 8.29
// into 29 minutes 0 seconds, where doubles alone would give 28 minutes
// 99.99999999999 seconds.
double degreesFromTyped(double v) {
  const double D = single(std::floor(v));
  const double X = single((v - D) * 100);
  const double Mi = std::floor(X);
  const double S = single((X - Mi) * 100);
  return (Mi / 60 + D) + S / 3600;
}

void loadWorkingFields(ProgramState& state) {
  state.calcYear = state.year;
  state.calcLongitude = state.longitudeDecimal;
  state.calcLatitude = state.latitudeDecimal;
  state.calcTimeZone = state.timeZoneValue;
}

// Progress every fifth day as a number item and a blank, on one line that
// the screen breaks at its edge; the keyboard is looked at once a day, and
// ESC returns before that day is computed, leaving the line open.
void computeAllDays(ProgramState& state, Progress& progress) {
  state.dayNumber = 0;
  for (state.calcMonth = 1; state.calcMonth <= lastMonth; ++state.calcMonth) {
    const int days = monthLength(state, state.calcMonth);
    for (state.calcDay = 1; state.calcDay <= days; ++state.calcDay) {
      ++state.dayNumber;
      if (state.dayNumber % progressEvery == 0) {
        progress.write(numberItem(state.dayNumber));
        progress.write(progressGap);
      }
      if (progress.stopRequested()) return;
      state.dayEntry = computeDayEntry(state);
      state.dayTable.set(state.calcMonth * 100 + state.calcDay, state.dayEntry);
    }
  }
  progress.endLine();
}
}  // namespace baseline
