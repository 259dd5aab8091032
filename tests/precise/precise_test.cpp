// The precise model: its clocks, its fitted sun against the full
// evaluation, its crossings against the fixture the full evaluation made,
// the days next to polar night and midnight sun, and a year of twilight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "precise/apparent_sun.h"
#include "precise/chebyshev.h"
#include "precise/precise_year.h"
#include "precise/sun_events.h"
#include "precise/sun_table.h"
#include "precise/sun_track.h"
#include "precise/time_scales.h"
#include "solar/program_state.h"
#include "solar/rise_set.h"

namespace {

constexpr double secondsPerDay = 86400;

const precise::TimeScales& scales() {
  static const precise::TimeScales s(precise::loadLeapSecondList().list.value(),
                                     precise::shippedUt1Table());
  return s;
}

TEST(LeapSecondList, ReadsStepsAndExpiry) {
  const std::string text =
      "# a comment\n"
      "#@\t3991593600\n"
      "2272060800\t10\t# 1 Jan 1972\n"
      "2287785600 11 # 1 Jul 1972\n"
      "3692217600\t37\t# 1 Jan 2017\n";
  const auto list = precise::parseLeapSecondList(text);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->steps.size(), 3u);
  EXPECT_EQ(list->steps[0].mjd, 41317);  // 1 January 1972
  EXPECT_EQ(list->steps[0].seconds, 10);
  EXPECT_EQ(list->steps[1].mjd, 41499);  // 1 July 1972
  EXPECT_EQ(list->steps[2].mjd, 57754);  // 1 January 2017
  EXPECT_EQ(list->steps[2].seconds, 37);
  EXPECT_EQ(list->expiresMjd, 61219);  // 28 June 2026
}

TEST(LeapSecondList, RefusesWhatIsNoList) {
  const char* const texts[] = {
      "",                                // no step
      "# only comments\n",               // no step
      "2272060800 ten\n",                // not a number
      "2287785600 11\n2272060800 10\n",  // out of order
      "2272060800 10 trailing\n",        // more than a comment after the numbers
      "#@ soon\n2272060800 10\n",        // an expiry that is no number
  };
  for (const char* text : texts) EXPECT_FALSE(precise::parseLeapSecondList(text)) << text;
}

TEST(Ut1Table, ReadsRowsAndRefusesWhatIsNoTable) {
  const auto rows = precise::parseUt1Table(
      "# a comment\n1962 1 37665 0.0326338\n"
      "1962 2 37696 0.0184\n");
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[1].mjd, 37696);
  EXPECT_EQ((*rows)[1].ut1MinusUtc, 0.0184);
  const char* const texts[] = {
      "",                                        // no row
      "1962 1 37665\n",                          // a field missing
      "1962 1 37665 0.03 more\n",                // a field more
      "1962 2 37696 0.01\n1962 1 37665 0.03\n",  // out of order
      "1962 1 37665 nan\n",                      // no number from_chars would read
      "1962 1 37665 inf\n",                      //
      "1962 1 inf 0.03\n",                       //
      "1962 1 37665 1.5\n",                      // more than leap seconds allow
      "1962 2 37665 0.03\n",                     // a day of another month
      "1 5 -5e303 0\n",                          // a day no calendar holds
      "1962 13 37665 0.03\n",                    // no such month
  };
  for (const char* text : texts) EXPECT_FALSE(precise::parseUt1Table(text)) << text;
}

TEST(LeapSecondList, MissingFileSaysWhichAndWhy) {
  const precise::LoadedLeapSeconds loaded = precise::loadLeapSecondList("/nonexistent/leap");
  EXPECT_FALSE(loaded.list);
  EXPECT_NE(loaded.error.find("/nonexistent/leap"), std::string::npos);
  EXPECT_NE(loaded.error.find("tzdata"), std::string::npos);
}

TEST(TimeScales, TaiMinusUtc) {
  struct Case {
    double mjd;
    double seconds;
  } cases[] = {
      {41316.999, 9.8922394},  // 31 December 1971: the 1960s' UTC, 4.21317 s + 0.002592 s a day
      {41317, 10},             // 1 January 1972, the first whole second
      {57753.999999, 36},      // 31 December 2016, the last instant before the step
      {57754, 37},             // 1 January 2017
      {60000, 37},             // 2023
      {70000, 37},             // after the list's expiry: no leap second known
  };
  for (const Case& c : cases) EXPECT_NEAR(scales().taiMinusUtc(c.mjd), c.seconds, 1e-6) << c.mjd;
}

TEST(TimeScales, Ut1MinusUtcFromTheTable) {
  struct Case {
    double mjd;
    double seconds;
    double tolerance;
  } cases[] = {
      {37665, 0.0326338, 1e-12},   // 1 January 1962, the table's first row
      {59884, -0.0101774, 1e-12},  // 1 November 2022, its last
      {59884.5, 0, 0},             // after the table: taken as 0
      {37664, 0, 0},               // before 1962: the civil clock is UT1
      {57754, 0.59, 0.01},         // 1 January 2017, just after the leap second
      {57753.99, -0.41, 0.01},     // just before it: the table interpolates across the step
  };
  for (const Case& c : cases)
    EXPECT_NEAR(scales().ut1MinusUtc(c.mjd), c.seconds, c.tolerance) << c.mjd;
}

TEST(TimeScales, TtBefore1962FromDeltaT) {
  // 1 January 1950: UT1 = UTC, TT - UT1 = ΔT of the polynomials (29.07 s in 1950.0).
  const precise::Instant i = scales().at(33282);
  EXPECT_EQ(i.ut1, 33282);
  EXPECT_NEAR((i.tt - i.ut1) * secondsPerDay, 29.07, 0.01);
  // 2001: TT - UTC = 32 + 32.184 s.
  const precise::Instant j = scales().at(52019);
  EXPECT_NEAR((j.tt - 52019) * secondsPerDay, 64.184, 1e-6);
}

TEST(TimeScales, AfterTheKnownClocksTtMinusUt1GoesOnWithoutAStep) {
  const precise::LoadedLeapSeconds loaded = precise::loadLeapSecondList();
  ASSERT_TRUE(loaded.list) << loaded.error;
  const double known = scales().knownUntilMjd();
  // The installed list ends after the table (28 June 2026 or later).
  EXPECT_EQ(known, loaded.list->expiresMjd);
  EXPECT_GT(known, scales().lastUt1Mjd());
  // 69.184 s on both sides of the join, to a microsecond.
  const double before = scales().ttMinusUt1(known - 1e-6);
  const double after = scales().ttMinusUt1(known + 1e-6);
  EXPECT_NEAR(before, 37 + precise::ttMinusTai, 1e-6);
  EXPECT_NEAR(after, before, 1e-6);
  // After it the civil clock is UT1, and TT - UT1 is the polynomials' ΔT
  // moved by what they miss at the join.
  struct Case {
    double mjd;
    double decimalYear;
  } cases[] = {{62502, 2030.0}, {69807, 2050.0}, {88069, 2100.0}};
  for (const Case& c : cases) {
    const precise::Instant i = scales().at(c.mjd);
    EXPECT_EQ(i.ut1, c.mjd) << c.decimalYear;
    EXPECT_NEAR(scales().ttMinusUt1(c.mjd),
                precise::deltaT(c.decimalYear) + scales().deltaTJoinSeconds(), 0.01)
        << c.decimalYear;
  }
  // The polynomials run ahead of the clocks of 2026 by some seconds.
  EXPECT_NEAR(scales().deltaTJoinSeconds(), -6.2, 0.5);
}

TEST(TimeScales, TheStatedFutureBoundHoldsAgainstTheExtrapolationsSpread) {
  // The extrapolated clock against TT - UT1 held at its last value (the
  // same list, taken to expire in 2700): the spread and the largest change
  // in a rise or set at the places the figures name, at the horizon, within
  // the figures and not far below them.
  precise::LeapSecondList held = precise::loadLeapSecondList().list.value();
  held.expiresMjd = 51544 + 700 * 365.25;
  const precise::TimeScales flat(held, precise::shippedUt1Table());
  const struct {
    double latitude, longitude;
  } places[] = {{-0.22, -78.51}, {19.08, 72.88}, {30.04, 31.24},   {40.71, -74.01}, {47.37, 8.54},
                {52.52, 13.40},  {60.17, 24.94}, {-33.87, 151.21}, {-43.53, 172.64}};
  // Under the sanitizers (several times slower) every third year.
#if defined(__SANITIZE_ADDRESS__)
  constexpr std::size_t stride = 3;
#else
  constexpr std::size_t stride = 1;
#endif
  for (std::size_t row = 0; row < std::size(precise::futureClockBounds); row += stride) {
    const precise::FutureClockBound& bound = precise::futureClockBounds[row];
    const double first = std::floor(51544 + (bound.year - 2000) * 365.2425);
    const double spread = scales().ttMinusUt1(first + 182) - flat.ttMinusUt1(first + 182);
    EXPECT_LE(spread, bound.ttMinusUt1Spread) << bound.year;
    EXPECT_GT(spread, bound.ttMinusUt1Spread - 1) << bound.year;
    double largest = 0;
    for (const auto& place : places) {
      std::vector<double> noons;
      for (int i = 0; i < 365; ++i) noons.push_back(first + i + 0.5 - place.longitude / 360);
      std::vector<std::vector<precise::SolarDay>> days;
      for (const precise::TimeScales* clocks : {&scales(), &flat}) {
        const precise::TtSpan span = precise::trackSpanNear(*clocks, noons);
        const precise::SunTrack track(span.first, span.last);
        const precise::SunAltitude sun(*clocks, track, {place.latitude, place.longitude});
        days.push_back(precise::solarDaysNear(sun, 0.002444, noons));
      }
      for (std::size_t i = 0; i < noons.size(); ++i) {
        const precise::SolarDay& a = days[0][i];
        const precise::SolarDay& b = days[1][i];
        if (a.rise && b.rise) largest = std::max(largest, std::fabs(*a.rise - *b.rise));
        if (a.set && b.set) largest = std::max(largest, std::fabs(*a.set - *b.set));
      }
    }
    largest *= secondsPerDay;
    EXPECT_LE(largest, bound.midLatitudeTimes) << bound.year;
    EXPECT_GT(largest, bound.midLatitudeTimes / 2) << bound.year;
  }
}

TEST(TimeScales, EveryLeapSecondOfTheZoneDatabase) {
  // Each step of the installed list takes effect at 0h UTC of its day.
  const precise::LoadedLeapSeconds loaded = precise::loadLeapSecondList();
  ASSERT_TRUE(loaded.list) << loaded.error;
  ASSERT_EQ(loaded.list->steps.front().mjd, 41317);
  for (const precise::LeapStep& step : loaded.list->steps) {
    EXPECT_EQ(scales().taiMinusUtc(step.mjd), step.seconds) << step.mjd;
    // Each later step adds one second; the first ends the 1960s' UTC.
    const double before = step.mjd == 41317 ? 9.892242 : step.seconds - 1;
    EXPECT_NEAR(scales().taiMinusUtc(step.mjd - 1e-6), before, 1e-6) << step.mjd;
  }
}

// Radians between a track's place and the full evaluation's.
double fromFullEvaluation(const precise::SunTrack& track, double tt) {
  const precise::SunDirection fitted = track.at(tt);
  const precise::SunDirection full = precise::apparentSun(tt);
  const double ra = std::remainder(fitted.rightAscension - full.rightAscension, 2 * M_PI) *
                    std::cos(full.declination);
  return std::hypot(ra, fitted.declination - full.declination);
}

TEST(SunTrack, FitStaysWithinTwoMilliArcsecondsOfTheFullEvaluation) {
  // The track's own fit: a year of pieces in 1900, 2000 and 2099, sampled
  // every 0.37 days (so the samples fall all over the pieces, the nodes and
  // their ends included).
  for (const double first : {15020.0, 51544.0, 88069.0 - 370}) {
    const precise::SunTrack track = precise::SunTrack::fitted(first, first + 370);
    EXPECT_EQ(track.error(), precise::fittedTrackError);
    double worst = 0;
    for (double t = first; t <= first + 370; t += 0.37)
      worst = std::max(worst, fromFullEvaluation(track, t));
    EXPECT_LT(worst * 206264.806, 0.002) << first;  // arcseconds
  }
}

TEST(SunTrack, TheSunsTableStaysWithinItsErrorOfTheFullEvaluation) {
  // 40 days every 29 years over the table's whole span, its first and last
  // days included, sampled every 0.29 days (all over the pieces, their nodes
  // and ends): the table's series and the floats of their later terms.
  constexpr precise::SunTableLayout layout = precise::sunTableLayout;
  const double end = layout.firstTt + layout.pieces * layout.pieceDays;
  std::vector<double> starts;
  for (double first = layout.firstTt; first < end - 40; first += 29 * 365.25)
    starts.push_back(first);
  starts.push_back(end - 40);
  double worst = 0;
  for (const double first : starts) {
    const precise::SunTrack track(first, first + 40);
    ASSERT_EQ(track.error(), precise::sunTableError) << first;
    for (double t = first; t <= first + 40; t += 0.29)
      worst = std::max(worst, fromFullEvaluation(track, t));
  }
  EXPECT_LT(worst, precise::sunTableError);
}

TEST(SunTrack, OutsideTheTableTheTrackFitsItself) {
  // A span before the table, one across its start and one across its end:
  // the track's own fit, place for place.
  constexpr precise::SunTableLayout layout = precise::sunTableLayout;
  const double end = layout.firstTt + layout.pieces * layout.pieceDays;
  for (const double first : {layout.firstTt - 400, layout.firstTt - 10, end - 30}) {
    const precise::SunTrack track(first, first + 40);
    const precise::SunTrack own = precise::SunTrack::fitted(first, first + 40);
    EXPECT_EQ(track.error(), precise::fittedTrackError) << first;
    for (double t = first; t <= first + 40; t += 1.7) {
      EXPECT_EQ(track.at(t).rightAscension, own.at(t).rightAscension) << t;
      EXPECT_EQ(track.at(t).declination, own.at(t).declination) << t;
    }
    EXPECT_LT(fromFullEvaluation(track, first + 20) * 206264.806, 0.002) << first;
  }
}

TEST(SunTrack, OnePieceOfTheNutationRestHoldsAYear) {
  // IAU 2000B and the fitted rest of 2000A against 2000A itself, every 0.23
  // days of a year's span (370 days: a leap year and the days either side)
  // in 1900, 2000 and 2099: one piece a year, as the track makes it, and
  // within a milli-arcsecond where the direction feels it (the longitude
  // through sin(obliquity), the obliquity itself).
  const auto rest = [](double t, double* v) {
    const precise::Nutation a = precise::nutation2000A(t);
    const precise::Nutation b = precise::nutation2000B(t);
    v[0] = a.longitude - b.longitude;
    v[1] = a.obliquity - b.obliquity;
  };
  for (const double first : {15020.0, 51544.0, 88069.0 - 370}) {
    const precise::ChebyshevPieces fit(first, first + 370, precise::nutationRestPieces.days,
                                       precise::nutationRestPieces.nodes, 2, 0, rest);
    EXPECT_EQ(fit.pieces(), 1) << first;
    double worst = 0;
    for (double t = first; t <= first + 370; t += 0.23) {
      double fitted[2];
      fit.at(t, fitted);
      const precise::Nutation a = precise::nutation2000A(t);
      const precise::Nutation b = precise::nutation2000B(t);
      worst = std::max({worst, std::fabs(b.longitude + fitted[0] - a.longitude) * 0.3978,
                        std::fabs(b.obliquity + fitted[1] - a.obliquity)});
    }
    EXPECT_LT(worst * 206264806.2, 1.0) << first;  // milli-arcseconds
  }
}

// One line of tests/fixtures/precise-reference.txt.
struct ReferenceDay {
  std::string name;
  double latitude = 0, longitude = 0, altitude = 0;
  std::string date;
  std::string rise, set, crossing;
};

std::vector<ReferenceDay> referenceDays() {
  std::ifstream in(std::string(SUNRISE_FIXTURES) + "/precise-reference.txt");
  std::vector<ReferenceDay> days;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ReferenceDay d;
    std::string riseWord, setWord;
    fields >> d.name >> d.latitude >> d.longitude >> d.altitude >> d.date >> riseWord >> d.rise >>
        setWord >> d.set >> d.crossing;
    days.push_back(d);
  }
  return days;
}

double mjdOfDate(const std::string& date) {
  const int y = std::stoi(date.substr(0, 4));
  const int m = std::stoi(date.substr(5, 2));
  const int d = std::stoi(date.substr(8, 2));
  // Days from 1 March of year 0 (Gregorian), then to MJD.
  const int yy = m <= 2 ? y - 1 : y;
  const int mm = m <= 2 ? m + 9 : m - 3;
  const long days = 365L * yy + yy / 4 - yy / 100 + yy / 400 + (153 * mm + 2) / 5 + d - 1;
  return static_cast<double>(days - 678881);
}

TEST(SolarDays, FittedCrossingsMatchTheFullEvaluation) {
  const std::vector<ReferenceDay> days = referenceDays();
  ASSERT_EQ(days.size(), 20u);
  for (const ReferenceDay& d : days) {
    const double mjd = mjdOfDate(d.date);
    const precise::TtSpan span = precise::trackSpanFor(scales(), mjd, 1);
    const precise::SunTrack track(span.first, span.last);
    const precise::SunAltitude sun(scales(), track, {d.latitude, d.longitude});
    const precise::SolarDay day = precise::solarDays(sun, d.altitude, mjd, 1).front();
    const std::string what = d.name + " " + d.date;
    const std::string crossing = day.crossing == SunCrossing::crosses      ? "crosses"
                                 : day.crossing == SunCrossing::staysBelow ? "below"
                                                                           : "above";
    EXPECT_EQ(crossing, d.crossing) << what;
    ASSERT_EQ(day.rise.has_value(), d.rise != "none") << what;
    ASSERT_EQ(day.set.has_value(), d.set != "none") << what;
    // Within a millisecond.
    if (day.rise) {
      EXPECT_NEAR(*day.rise, std::stod(d.rise), 0.001 / secondsPerDay) << what;
    }
    if (day.set) {
      EXPECT_NEAR(*day.set, std::stod(d.set), 0.001 / secondsPerDay) << what;
    }
  }
}

TEST(SolarDays, TheTablesCrossingsAreTheOwnFitsWithinAMillisecond) {
  // Every crossing of a year with the sun's table and with the track's own
  // fit, from the first year to the last: the same days cross, stay above
  // or below, and the instants agree within a millisecond (both lie within
  // one of the full evaluation). A town of the middle latitudes at the
  // horizon, one north of the polar circle with its midnight sun and polar
  // night, and civil twilight at 64 degrees.
  const struct {
    precise::Site site;
    double altitude;
  } towns[] = {{{47.38, 8.54}, 0}, {{69.65, 18.96}, -0.833333}, {{64.15, -21.94}, -6}};
  for (const int year : {1583, 1720, 1890, 1995, 2026, 2300, 2600}) {
    const double first = mjdOfDate(std::to_string(year) + "-01-01");
    const precise::TtSpan span = precise::trackSpanFor(scales(), first, 365);
    const precise::SunTrack table(span.first, span.last);
    ASSERT_EQ(table.error(), precise::sunTableError) << year;
    const precise::SunTrack own = precise::SunTrack::fitted(span.first, span.last);
    for (const auto& town : towns) {
      const precise::SunAltitude a(scales(), table, town.site);
      const precise::SunAltitude b(scales(), own, town.site);
      const std::vector<precise::SolarDay> x = precise::solarDays(a, town.altitude, first, 365);
      const std::vector<precise::SolarDay> y = precise::solarDays(b, town.altitude, first, 365);
      for (std::size_t i = 0; i < x.size(); ++i) {
        const std::string what = std::to_string(year) + " day " + std::to_string(i) + " at " +
                                 std::to_string(town.site.latitude);
        ASSERT_EQ(x[i].crossing, y[i].crossing) << what;
        ASSERT_EQ(x[i].rise.has_value(), y[i].rise.has_value()) << what;
        ASSERT_EQ(x[i].set.has_value(), y[i].set.has_value()) << what;
        if (x[i].rise) {
          EXPECT_NEAR(*x[i].rise, *y[i].rise, 0.001 / secondsPerDay) << what;
        }
        if (x[i].set) {
          EXPECT_NEAR(*x[i].set, *y[i].set, 0.001 / secondsPerDay) << what;
        }
      }
    }
  }
}

TEST(SolarDays, EachDateTakesTheSolarDayWhoseTransitIsNearestItsNoon) {
  // Noons about half a day from the sun's transit at Greenwich (12:14 UTC
  // in February), on either side of it and changing from date to date, as
  // a clock 12 hours from the sun's time that changes its offset gives
  // them: each date's solar day in the list is the one its noon alone
  // finds, whatever the date before found.
  const double first = mjdOfDate("2021-02-10");
  const double offsets[] = {0.49, 0.53, 0.47, -0.47, -0.53, 0.0, 0.52, 0.51, -0.49, 0.3};
  std::vector<double> noons;
  for (int i = 0; i < 10; ++i) noons.push_back(first + i + 0.5 + offsets[i]);
  const precise::TtSpan span = precise::trackSpanNear(scales(), noons);
  const precise::SunTrack track(span.first, span.last);
  const precise::SunAltitude sun(scales(), track, {51.48, 0});
  const std::vector<precise::DayFrame> frames = precise::dayFramesNear(sun, noons);
  ASSERT_EQ(frames.size(), noons.size());
  for (std::size_t i = 0; i < noons.size(); ++i) {
    const precise::DayFrame alone = precise::dayFramesNear(sun, {noons[i]}).front();
    EXPECT_NEAR(frames[i].high.utcMjd, alone.high.utcMjd, 1e-6) << i;
    EXPECT_LE(std::fabs(frames[i].high.utcMjd - noons[i]), 0.5) << i;
    EXPECT_NEAR(frames[i].lowBefore.utcMjd, alone.lowBefore.utcMjd, 1e-6) << i;
    EXPECT_NEAR(frames[i].lowAfter.utcMjd, alone.lowAfter.utcMjd, 1e-6) << i;
  }
}

// A town typed into the window's boxes.
ProgramState typedTown(int year, const char* longitude, const char* latitude, const char* zone,
                       double altitude, bool summertime) {
  ProgramState state;
  state.year = year;
  state.sunAltitude = altitude;
  state.summertimeMode = summertime ? 1 : 0;
  state.summertimeStartMonth = 3;
  state.summertimeEndMonth = 10;
  state.townName = "TOWN";
  state.longitudeText = longitude;
  state.latitudeText = latitude;
  state.timeZoneText = zone;
  return state;
}

std::int32_t hms(int h, int m, int s) { return h * 3600 + m * 60 + s; }

TEST(PreciseYear, DaysAtTheEdgeOfTheSeasons) {
  // Longyearbyen, 78°13'12" N 15°39' E, central European time with
  // summertime; Murmansk, 68°58'12" N 33°04'48" E, 4 hours east in 2012.
  ProgramState longyearbyen = typedTown(2001, "15.39", "78.1312", "1", 0.002444, true);
  precise::computePreciseYear(longyearbyen, scales());
  ProgramState murmansk = typedTown(2012, "33.0448", "68.5812", "4", 0.002444, false);
  precise::computePreciseYear(murmansk, scales());
  struct Case {
    const ProgramState* state;
    int key;
    SunCrossing crossing;
    bool riseOnly, setOnly;
    std::int32_t rise, set;
    const char* entry;
  } cases[] = {
      // The night of the 19th still dips: the set after midnight belongs to
      // the 19th (summertime, so 23:59:46), the rise to the 20th.
      {&longyearbyen, 419, SunCrossing::crosses, false, false, hms(2, 14, 44), hms(23, 59, 46),
       " 21444  11594"},  // the set after midnight loses its last digit, as in the classic
      // The last rise: 0.33° below at its lowest, up at 01:50:47, then the
      // sun stays above.
      {&longyearbyen, 420, SunCrossing::staysAbove, true, false, hms(1, 50, 47), 0,
       " *****  *****"},
      {&longyearbyen, 421, SunCrossing::staysAbove, false, false, 0, 0, " *****  *****"},
      {&murmansk, 115, SunCrossing::staysBelow, false, false, 0, 0, " -----  -----"},
      // The first day after the polar night: 20 minutes of sun.
      {&murmansk, 116, SunCrossing::crosses, false, false, hms(13, 47, 19), hms(14, 7, 50),
       " 134719  2075"},
  };
  for (const Case& c : cases) {
    const DayTimes& t = c.state->dayTimesTable.at(c.key);
    EXPECT_EQ(t.crossing, c.crossing) << c.key;
    EXPECT_EQ(t.riseOnly, c.riseOnly) << c.key;
    EXPECT_EQ(t.setOnly, c.setOnly) << c.key;
    EXPECT_EQ(t.riseSeconds, c.rise) << c.key;
    EXPECT_EQ(t.setSeconds, c.set) << c.key;
    EXPECT_TRUE(t.settled) << c.key;
    EXPECT_EQ(c.state->dayTable.at(c.key).str(), c.entry) << c.key;
  }
}

TEST(PreciseYear, ReykjavikCivilTwilightEveryDayAgainstTheFullEvaluation) {
  // 64°09' N 21°56'24" W at -6°: the light nights of the summer and their
  // edges, every day of 2024 held against the full evaluation.
  ProgramState state = typedTown(2024, "-21.5624", "64.09", "0", -6, false);
  precise::computePreciseYear(state, scales());
  EXPECT_EQ(state.unsettledDays, 0);
  const double first = mjdOfDate("2024-01-01");
  // Every place fully evaluated; the rates that steer the search from a
  // fitted track.
  const precise::TtSpan span = precise::trackSpanFor(scales(), first, 366);
  const precise::SunTrack fitted(span.first, span.last);
  const precise::SunTrack full = precise::SunTrack::fullEvaluation(fitted);
  const precise::SunAltitude sun(scales(), full, {state.calcLatitude, state.calcLongitude});
  const std::vector<precise::SolarDay> reference = precise::solarDays(sun, -6, first, 366);
  int light = 0;
  int key = 0;
  for (int month = 1, index = 0; month <= 12; ++month) {
    const int length = month == 2                                                ? 29
                       : (month == 4 || month == 6 || month == 9 || month == 11) ? 30
                                                                                 : 31;
    for (int day = 1; day <= length; ++day, ++index) {
      key = month * 100 + day;
      const DayTimes& t = state.dayTimesTable.at(key);
      const precise::SolarDay& r = reference[static_cast<std::size_t>(index)];
      EXPECT_TRUE(t.settled) << key;
      const bool both = r.rise && r.set;
      EXPECT_EQ(t.crossing == SunCrossing::crosses, both) << key;
      EXPECT_EQ(t.riseOnly, r.rise && !r.set) << key;
      EXPECT_EQ(t.setOnly, r.set && !r.rise) << key;
      if (!r.rise && !r.set) {
        EXPECT_EQ(t.crossing, r.crossing) << key;
      }
      if (t.crossing == SunCrossing::staysAbove) ++light;
      // The printed second is the reference instant rounded.
      if (r.rise) {
        const double local = (*r.rise - (first + index)) * secondsPerDay;
        EXPECT_EQ(t.riseSeconds, static_cast<std::int32_t>(std::floor(local + 0.5))) << key;
      }
      if (r.set) {
        const double local = (*r.set - (first + index)) * secondsPerDay;
        EXPECT_EQ(t.setSeconds, static_cast<std::int32_t>(std::floor(local + 0.5))) << key;
      }
    }
  }
  EXPECT_EQ(key, 1231);
  // The light nights: from late May to mid July.
  EXPECT_GT(light, 40);
}

// A few days computed alone, the sun fitted over them only, as today and
// wait compute them: the same crossings and the same seconds as the whole
// year, next to the polar night and the midnight sun and on ordinary days.
TEST(PreciseYear, AFewDaysAloneAsTheWholeYear) {
  const struct {
    ProgramState town;
    int first, last;
  } windows[] = {
      {typedTown(2001, "15.39", "78.1312", "1", 0.002444, true), 417, 423},
      {typedTown(2012, "33.0448", "68.5812", "4", 0.002444, false), 113, 118},
      {typedTown(1995, "8.2359", "47.4559", "1", 0.002444, true), 101, 104},
      {typedTown(1995, "8.2359", "47.4559", "1", 0.002444, true), 1229, 1231},
      {typedTown(2024, "-21.5624", "64.09", "0", -6, false), 520, 527},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.first);
    ProgramState whole = w.town;
    precise::computePreciseYear(whole, scales());
    ProgramState part = w.town;
    precise::computePreciseYearDays(part, scales(), w.first, w.last);
    for (int key = w.first; key <= w.last; ++key) {
      const DayTimes& a = part.dayTimesTable.at(key);
      const DayTimes& b = whole.dayTimesTable.at(key);
      EXPECT_EQ(part.dayTable.at(key).str(), whole.dayTable.at(key).str()) << key;
      EXPECT_EQ(a.crossing, b.crossing) << key;
      EXPECT_EQ(a.riseOnly, b.riseOnly) << key;
      EXPECT_EQ(a.setOnly, b.setOnly) << key;
      EXPECT_EQ(a.riseSeconds, b.riseSeconds) << key;
      EXPECT_EQ(a.setSeconds, b.setSeconds) << key;
      EXPECT_EQ(a.riseOffsetSeconds, b.riseOffsetSeconds) << key;
    }
  }
}

TEST(PreciseYear, AWholeSecondPassesTheEntrysRoundingUnchanged) {
  // The precise model rounds its instants itself and hands the entry whole
  // seconds: every second of three days, an hour of summertime added or not.
  ProgramState state;
  for (std::int32_t second = -86400; second < 2 * 86400; ++second) {
    for (const double summertime : {0.0, 1.0}) {
      const double hours = second / 3600.0 + summertime;
      ASSERT_EQ(secondsOfHms(hoursToHms(state, hours)),
                second + static_cast<std::int32_t>(summertime) * 3600)
          << second << " " << summertime;
    }
  }
}

TEST(PreciseYear, AnInstantNextToTheHalfSecondRoundsAsTheSunHasIt) {
  // Crossings within a fifth of a millisecond of a half second, where the
  // fitted track's own tenths of a millisecond would decide the second: the
  // table's second is the fully evaluated instant rounded, halves up.
  struct Case {
    int year, month, day;
    const char* longitude;
    const char* latitude;
    const char* zone;
    double altitude;
    bool rise;
  } cases[] = {
      {1980, 10, 23, "-21.54", "64.09", "0", 0, true},              // x.50011 s
      {1930, 8, 18, "172.36", "-43.30", "12", 0, false},            // x.50010 s
      {1940, 4, 27, "31.12", "30", "2", -6, true},                  // x.50003 s
      {1980, 3, 13, "72.54", "19.0448", "5.5", -6, false},          // x.50002 s
      {2010, 11, 5, "-74", "40.42", "-5", -6, false},               // x.50001 s
      {1980, 1, 21, "25.42", "66.30", "2", 0, false},               // x.49992 s
      {1950, 10, 11, "151.12", "-33.5212", "10", -0.833333, true},  // x.49999 s
      {1910, 7, 31, "103.48", "1.1724", "8", -12, false},           // x.499996 s
  };
  for (const Case& c : cases) {
    ProgramState state = typedTown(c.year, c.longitude, c.latitude, c.zone, c.altitude, false);
    precise::computePreciseYear(state, scales());
    const DayTimes& t = state.dayTimesTable.at(c.month * 100 + c.day);
    const std::int32_t second = c.rise ? t.riseSeconds : t.setSeconds;
    // The instant by bisection on the full evaluation, two seconds either
    // side of the table's.
    const double dayStart =
        mjdOfDate(std::to_string(c.year) + "-" + (c.month < 10 ? "0" : "") +
                  std::to_string(c.month) + "-" + (c.day < 10 ? "0" : "") + std::to_string(c.day));
    const double zoneSeconds = state.calcTimeZone * 3600;
    const double guess = dayStart + (second - zoneSeconds) / secondsPerDay;
    const precise::TtSpan span = precise::trackSpanFor(scales(), dayStart, 1);
    const precise::SunTrack fitted(span.first, span.last);
    const precise::SunAltitude sun(scales(), fitted, {state.calcLatitude, state.calcLongitude});
    const double target = std::sin(c.altitude * M_PI / 180);
    double below = guess - (c.rise ? 2 : -2) / secondsPerDay;
    double above = guess + (c.rise ? 2 : -2) / secondsPerDay;
    ASSERT_LT(sun.fullSine(below), target);
    ASSERT_GT(sun.fullSine(above), target);
    for (int step = 0; step < 60; ++step) {
      const double middle = 0.5 * (below + above);
      (sun.fullSine(middle) < target ? below : above) = middle;
    }
    const double local = (0.5 * (below + above) - dayStart) * secondsPerDay + zoneSeconds;
    const std::string what = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                             std::to_string(c.day) + " " + std::to_string(local);
    EXPECT_NEAR(local - std::floor(local), 0.5, 0.0002) << what;  // an edge case indeed
    EXPECT_EQ(second, static_cast<std::int32_t>(std::floor(local + 0.5))) << what;
  }
}

}  // namespace
