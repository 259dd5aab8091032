// The three clocks of the precise model: the civil clock keeps UTC, the
// Earth turns by UT1, the ephemeris runs on TT. TT - UTC comes from the leap
// second list of the installed zone database (plus 32.184 s), UT1 - UTC from
// the monthly table shipped beside this file (ut1_utc.txt, with its source);
// before 1962 the civil clock is taken as UT1 and TT - UT1 is the ΔT of the
// Espenak–Meeus polynomials. After the list and the table UT1 - UTC is taken
// as 0 and TT - UT1 goes on by the polynomials' extrapolation, joined to the
// last known value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace precise {

// The zone database's list of leap seconds (NTP seconds since 1900 and
// TAI - UTC from then on), as Debian's tzdata installs it.
inline constexpr std::string_view leapSecondsListPath = "/usr/share/zoneinfo/leap-seconds.list";

// From 0h UTC of the Modified Julian Date `mjd` on, TAI - UTC is `seconds`.
struct LeapStep {
  double mjd;
  int seconds;
};
struct LeapSecondList {
  std::vector<LeapStep> steps;  // in time order, the first 1 January 1972
  double expiresMjd = 0;        // the list's own expiry date; 0 when it names none
};

// text: the file's bytes. Lines "NTPSECONDS TAIMINUSUTC # comment" and
// "#@ NTPSECONDS" (the expiry); other comment lines are skipped. None when a
// line is neither, the steps are not in time order, or there is no step.
std::optional<LeapSecondList> parseLeapSecondList(std::string_view text);
// Reads and parses the list at `path`; error says why there is none.
struct LoadedLeapSeconds {
  std::optional<LeapSecondList> list;
  std::string error;
};
LoadedLeapSeconds loadLeapSecondList(const std::string& path = std::string(leapSecondsListPath));

// One row of the UT1 table: UT1 - UTC, seconds, at 0h UTC of `mjd`.
struct Ut1Value {
  double mjd;
  double ut1MinusUtc;
};
// text: rows "YEAR MONTH MJD UT1-UTC", '#' lines skipped. None when a row
// does not read, its day does not lie in its year and month, or the dates
// are not increasing.
std::optional<std::vector<Ut1Value>> parseUt1Table(std::string_view text);
// The table shipped with the program, monthly from January 1962.
const std::vector<Ut1Value>& shippedUt1Table();

// decimalYear: year + fraction. ΔT = TT - UT1, seconds, from the
// Espenak–Meeus polynomials (Five Millennium Canon): 1900 gives -2.8 s,
// 2000 63.9 s, 2100 203 s (an extrapolation); before 1860 and after 2150
// their long-term parabola.
double deltaT(double decimalYear);

// The first instant of the UT1 table and of leap-second UTC: 1 January 1962,
// 0h UTC, and 1 January 1972.
inline constexpr double firstTableMjd = 37665;
inline constexpr double firstLeapListMjd = 41317;
// 32.184 s: TT - TAI.
inline constexpr double ttMinusTai = 32.184;

// What the extrapolated TT - UT1 leaves in the times of a later year. Its
// spread: the extrapolation against TT - UT1 held at its last known value
// (69.184 s, as it has stayed since 2017), seconds in the middle of the
// year; and the largest change that spread makes in a rise or set at
// latitudes up to 60 degrees (the horizon, a whole year at Quito, Mumbai,
// Cairo, New York, Zurich, Berlin, Helsinki, Sydney and Christchurch,
// rounded up). Where the sun grazes the altitude a time moves more (11 s
// at Tromso in 2100). The figures take leap seconds to keep UT1 - UTC
// within 0.9 s; without them the clock itself is off by the difference.
struct FutureClockBound {
  int year;
  double ttMinusUt1Spread;  // seconds
  double midLatitudeTimes;  // seconds
};
inline constexpr FutureClockBound futureClockBounds[] = {
    {2030, 3, 0.02},  {2040, 10, 0.05},  {2050, 19, 0.1},   {2060, 40, 0.2},  {2070, 61, 0.3},
    {2080, 83, 0.4},  {2090, 106, 0.5},  {2100, 129, 0.6},  {2200, 368, 1.8}, {2300, 644, 3},
    {2400, 983, 4.6}, {2500, 1387, 6.5}, {2600, 1854, 8.6},
};

// An instant on the two clocks the sun's position needs, Modified Julian
// Dates.
struct Instant {
  double tt;
  double ut1;
};

class TimeScales {
 public:
  // ut1: rows in increasing date order (shippedUt1Table() for the program's).
  TimeScales(LeapSecondList leapSeconds, std::vector<Ut1Value> ut1);

  // utcMjd: UTC as a Modified Julian Date, any date. TAI - UTC, seconds:
  // from 1972 the list's (after its expiry its last value, no leap second
  // known); 1962 to 1971 the rate and steps of the UTC of that time (ERFA's
  // table); not defined before 1962 (returns 0).
  double taiMinusUtc(double utcMjd) const;
  // UT1 - UTC, seconds: within the table UT1 - TAI interpolated linearly
  // between its months (TAI - UTC added back), so a leap second is no step;
  // 0 before 1962 and after the table's last row (up to 0.9 s off there).
  double ut1MinusUtc(double utcMjd) const;
  // TT and UT1 of a UTC instant. Before 1962: UT1 = UTC, TT = UT1 + ΔT.
  // Up to knownUntilMjd(): TT from the list (its last TAI - UTC after the
  // table), UT1 from the table (UT1 = UTC after it). Later: UT1 = UTC, and
  // TT - UT1 is ΔT of the polynomials plus deltaTJoinSeconds(), so that it
  // goes on without a step from its value at knownUntilMjd() (69.184 s on
  // the list's expiry, 28 June 2026, with the table's end of 2022).
  Instant at(double utcMjd) const;
  // TT - UT1 of a UTC instant, seconds.
  double ttMinusUt1(double utcMjd) const;

  // The table's last date (MJD); later instants take UT1 - UTC as 0.
  double lastUt1Mjd() const { return ut1_.empty() ? 0 : ut1_.back().mjd; }
  double leapListExpiryMjd() const { return leap_.expiresMjd; }
  // The end of the known clocks: the later of the list's expiry (its last
  // step where it names none) and the table's last date.
  double knownUntilMjd() const { return knownUntilMjd_; }
  // What the polynomials' ΔT is moved by after knownUntilMjd() (seconds:
  // -6.2 s with the list expiring in 2026).
  double deltaTJoinSeconds() const { return deltaTJoinSeconds_; }

 private:
  LeapSecondList leap_;
  std::vector<Ut1Value> ut1_;
  std::vector<double> ut1MinusTai_;  // per row of ut1_
  double knownUntilMjd_ = 0;
  double deltaTJoinSeconds_ = 0;
};

}  // namespace precise
