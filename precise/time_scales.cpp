// The clocks: the leap second list, the UT1 table, ΔT before 1962 and
// after the list and the table.
#include "precise/time_scales.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace precise {

// The shipped table's text, made at build time from ut1_utc.txt.
extern const char shippedUt1Text[];

namespace {

// 1 January 1900, 0h UTC (the NTP epoch), as a Modified Julian Date.
constexpr double ntpEpochMjd = 15020;
constexpr double secondsPerDay = 86400;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Splits off the next field separated by blanks or tabs.
std::string_view nextField(std::string_view& s) {
  s = trimmed(s);
  std::size_t n = 0;
  while (n < s.size() && s[n] != ' ' && s[n] != '\t') ++n;
  const std::string_view field = s.substr(0, n);
  s.remove_prefix(n);
  return field;
}

template <typename T>
bool readNumber(std::string_view field, T& value) {
  if (field.empty()) return false;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  return ec == std::errc() && end == field.data() + field.size();
}

// Calls f(line) for every line of text.
template <typename F>
bool eachLine(std::string_view text, F f) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (!f(line)) return false;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return true;
}

// Espenak-Meeus: each piece a polynomial in t years from its own epoch.
struct DeltaTPiece {
  double until;  // the piece holds for decimal years below this
  double epoch;
  double c[6];  // seconds, seconds per year^k
};

constexpr DeltaTPiece deltaTPieces[] = {
    {1900, 1860, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174}},
    {1920, 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197, 0}},
    {1941, 1920, {21.20, 0.84493, -0.076100, 0.0020936, 0, 0}},
    {1961, 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547, 0, 0}},
    {1986, 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718, 0, 0}},
    {2005, 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}},
    {2050, 2000, {62.92, 0.32217, 0.005589, 0, 0, 0}},
};

double longTermParabola(double y) {
  const double u = (y - 1820) / 100;
  return -20 + 32 * u * u;
}

double decimalYearOf(double mjd) {
  // 51544.5 is 2000 January 1.5; a mean year is close enough for a quantity
  // that changes by about a second a year.
  return 2000.0 + (mjd - 51544.5) / 365.25;
}

}  // namespace

std::optional<LeapSecondList> parseLeapSecondList(std::string_view text) {
  LeapSecondList list;
  const bool read = eachLine(text, [&list](std::string_view line) {
    line = trimmed(line);
    if (line.empty()) return true;
    if (line.substr(0, 2) == "#@") {
      line.remove_prefix(2);
      long long ntp = 0;
      if (!readNumber(nextField(line), ntp)) return false;
      list.expiresMjd = ntpEpochMjd + static_cast<double>(ntp) / secondsPerDay;
      return true;
    }
    if (line.front() == '#') return true;
    long long ntp = 0;
    int seconds = 0;
    if (!readNumber(nextField(line), ntp) || !readNumber(nextField(line), seconds)) return false;
    const std::string_view rest = trimmed(line);
    if (!rest.empty() && rest.front() != '#') return false;
    const double mjd = ntpEpochMjd + static_cast<double>(ntp) / secondsPerDay;
    if (!list.steps.empty() && !(mjd > list.steps.back().mjd)) return false;
    list.steps.push_back({mjd, seconds});
    return true;
  });
  if (!read || list.steps.empty()) return std::nullopt;
  return list;
}

LoadedLeapSeconds loadLeapSecondList(const std::string& path) {
  LoadedLeapSeconds loaded;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    loaded.error = path + ": " + std::strerror(errno) + " (Debian's package tzdata installs it)";
    return loaded;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  loaded.list = parseLeapSecondList(bytes.str());
  if (!loaded.list) loaded.error = path + ": not a list of leap seconds";
  return loaded;
}

// The most UT1 - UTC a row may hold, seconds: leap seconds keep it within
// 0.9 s, and the UTC of the 1960s within a tenth.
constexpr double mostUt1MinusUtc = 1;

std::optional<std::vector<Ut1Value>> parseUt1Table(std::string_view text) {
  std::vector<Ut1Value> rows;
  const bool read = eachLine(text, [&rows](std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') return true;
    int year = 0;
    int month = 0;
    double mjd = 0;
    double value = 0;
    if (!readNumber(nextField(line), year) || !readNumber(nextField(line), month) ||
        !readNumber(nextField(line), mjd) || !readNumber(nextField(line), value) ||
        !trimmed(line).empty())
      return false;
    // from_chars reads "inf" and "nan" too; UT1 - UTC is kept within 0.9 s.
    if (!std::isfinite(mjd) || !(std::abs(value) <= mostUt1MinusUtc)) return false;
    // A row's day lies in its own year and month, one of the calendar's
    // (so that no row names a day the clocks cannot be taken to).
    double base = 0;
    double monthStart = 0;
    double nextMonthStart = 0;
    if (eraCal2jd(year, month, 1, &base, &monthStart) != 0 ||
        eraCal2jd(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1, &base,
                  &nextMonthStart) != 0 ||
        !(mjd >= monthStart && mjd < nextMonthStart))
      return false;
    if (!rows.empty() && !(mjd > rows.back().mjd)) return false;
    rows.push_back({mjd, value});
    return true;
  });
  if (!read || rows.empty()) return std::nullopt;
  return rows;
}

const std::vector<Ut1Value>& shippedUt1Table() {
  static const std::vector<Ut1Value> table = parseUt1Table(shippedUt1Text).value();
  return table;
}

double deltaT(double decimalYear) {
  const double y = decimalYear;
  if (y < 1860) return longTermParabola(y);
  for (const DeltaTPiece& piece : deltaTPieces) {
    if (y < piece.until) {
      const double t = y - piece.epoch;
      double sum = 0;
      for (int k = 5; k >= 0; --k) sum = sum * t + piece.c[k];
      return sum;
    }
  }
  if (y < 2150) return longTermParabola(y) - 0.5628 * (2150 - y);
  return longTermParabola(y);
}

TimeScales::TimeScales(LeapSecondList leapSeconds, std::vector<Ut1Value> ut1)
    : leap_(std::move(leapSeconds)), ut1_(std::move(ut1)) {
  ut1MinusTai_.reserve(ut1_.size());
  for (const Ut1Value& row : ut1_) ut1MinusTai_.push_back(row.ut1MinusUtc - taiMinusUtc(row.mjd));
  // The clocks are known up to the later of the list's end (its expiry, or
  // its last step without one) and the table's last row.
  knownUntilMjd_ = std::max(leap_.expiresMjd, lastUt1Mjd());
  if (!leap_.steps.empty()) knownUntilMjd_ = std::max(knownUntilMjd_, leap_.steps.back().mjd);
  const double knownTtMinusUt1 =
      taiMinusUtc(knownUntilMjd_) + ttMinusTai - ut1MinusUtc(knownUntilMjd_);
  deltaTJoinSeconds_ = knownTtMinusUt1 - deltaT(decimalYearOf(knownUntilMjd_));
}

double TimeScales::ttMinusUt1(double utcMjd) const {
  const Instant i = at(utcMjd);
  return (i.tt - i.ut1) * secondsPerDay;
}

double TimeScales::taiMinusUtc(double utcMjd) const {
  if (utcMjd < firstTableMjd) return 0;
  if (utcMjd < firstLeapListMjd || leap_.steps.empty() || utcMjd < leap_.steps.front().mjd) {
    // The UTC of the 1960s: ERFA's table of its steps and rates.
    int year = 0;
    int month = 0;
    int day = 0;
    double fraction = 0;
    if (eraJd2cal(ERFA_DJM0, utcMjd, &year, &month, &day, &fraction) != 0) return 0;
    double seconds = 0;
    eraDat(year, month, day, fraction, &seconds);
    return seconds;
  }
  const auto after = std::upper_bound(leap_.steps.begin(), leap_.steps.end(), utcMjd,
                                      [](double t, const LeapStep& s) { return t < s.mjd; });
  return std::prev(after)->seconds;
}

double TimeScales::ut1MinusUtc(double utcMjd) const {
  if (ut1_.empty() || utcMjd < ut1_.front().mjd || utcMjd > ut1_.back().mjd) return 0;
  const auto after = std::upper_bound(ut1_.begin(), ut1_.end(), utcMjd,
                                      [](double t, const Ut1Value& v) { return t < v.mjd; });
  if (after == ut1_.end()) return ut1_.back().ut1MinusUtc;
  const std::size_t i = static_cast<std::size_t>(after - ut1_.begin()) - 1;
  const double f = (utcMjd - ut1_[i].mjd) / (ut1_[i + 1].mjd - ut1_[i].mjd);
  const double ut1MinusTai = ut1MinusTai_[i] + f * (ut1MinusTai_[i + 1] - ut1MinusTai_[i]);
  return ut1MinusTai + taiMinusUtc(utcMjd);
}

Instant TimeScales::at(double utcMjd) const {
  if (utcMjd < firstTableMjd) {
    return {utcMjd + deltaT(decimalYearOf(utcMjd)) / secondsPerDay, utcMjd};
  }
  if (utcMjd > knownUntilMjd_) {
    // UT1 - UTC taken as 0; TT - UT1 the polynomials' extrapolation, moved
    // by what they miss at the end of the known clocks so that it goes on
    // from there without a step.
    return {utcMjd + (deltaT(decimalYearOf(utcMjd)) + deltaTJoinSeconds_) / secondsPerDay, utcMjd};
  }
  return {utcMjd + (taiMinusUtc(utcMjd) + ttMinusTai) / secondsPerDay,
          utcMjd + ut1MinusUtc(utcMjd) / secondsPerDay};
}

}  // namespace precise
