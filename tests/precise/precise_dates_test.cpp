// The precise model's dates: every zone of the database files each rise and
// set under the same local date as the classic, within a few seconds of it,
// also where the zone lies a day from the sun's time across the date line
// and on the days its clocks skip a date.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "precise/precise_year.h"
#include "precise/time_scales.h"
#include "solar/calendar.h"
#include "solar/progress.h"
#include "solar/year_computation.h"
#include "zones/zone_clock.h"

namespace {

const precise::TimeScales& scales() {
  static const precise::TimeScales s(precise::loadLeapSecondList().list.value(),
                                     precise::shippedUt1Table());
  return s;
}

// A place of the zone list: ±DDMM[SS]±DDDMM[SS] as the typed degrees.minutesseconds.
struct ZonePlace {
  std::string zone;
  std::string latitude;
  std::string longitude;
};

std::string typedDegrees(const std::string& field) {
  // Sign, then 2 (latitude) or 3 (longitude) digits of degrees, the rest
  // minutes and seconds.
  const std::size_t degreeDigits = field.size() == 5 || field.size() == 7 ? 2 : 3;
  std::string typed = field[0] == '-' ? "-" : "";
  typed += field.substr(1, degreeDigits) + "." + field.substr(1 + degreeDigits);
  return typed;
}

std::vector<ZonePlace> zonePlaces() {
  std::ifstream in(std::string(systemZoneFolder) + "/zone1970.tab");
  std::vector<ZonePlace> places;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string countries, coordinates, zone;
    fields >> countries >> coordinates >> zone;
    const std::size_t split = coordinates.find_first_of("+-", 1);
    places.push_back({zone, typedDegrees(coordinates.substr(0, split)),
                      typedDegrees(coordinates.substr(split))});
  }
  return places;
}

ProgramState placeState(int year, const std::string& longitude, const std::string& latitude,
                        const char* timeZone, const ClockRule* clock) {
  ProgramState state;
  state.year = static_cast<std::int16_t>(year);
  state.sunAltitude = 0.002444;
  state.townName = "TOWN";
  state.longitudeText = longitude;
  state.latitudeText = latitude;
  state.timeZoneText = timeZone;
  state.clockRule = clock;
  return state;
}

// Arcseconds a second at which the sun's centre passes the horizon on a day
// of `dayLength` seconds at `latitude` (degrees): 15 cos(lat) cos(dec) sin(H),
// the declination from cos(H) = -tan(lat) tan(dec), H half the day.
double horizonRate(double latitude, double dayLength) {
  const double degree = M_PI / 180;
  const double h = dayLength / 86400 * M_PI;
  const double tanDec = -std::cos(h) / std::tan(latitude * degree);
  return 15 * std::cos(latitude * degree) * std::cos(std::atan(tanDec)) * std::sin(h);
}

// The first day on which the models file a time under different dates or
// more than 3 s apart, where the classic has settled and the sun crosses
// the horizon at a quarter of its rate at the equator or faster (slower,
// near polar day and night, the classic's few arcseconds are many seconds
// of time); "" when none.
std::string firstDisagreement(const ProgramState& classic, const ProgramState& precise) {
  constexpr double slowestRate = 15.0 / 4;
  for (int key = DayTable::firstKey; key <= DayTable::lastKey; ++key) {
    const DayTimes& c = classic.dayTimesTable.at(key);
    const DayTimes& p = precise.dayTimesTable.at(key);
    std::ostringstream what;
    what << "day " << key << ": ";
    if (c.dateExists != p.dateExists) return what.str() + "the date exists in one model only";
    if (!c.dateExists || c.crossing != SunCrossing::crosses || !c.settled) continue;
    if (p.crossing != SunCrossing::crosses) continue;  // a grazing day the models decide apart
    if (horizonRate(precise.calcLatitude, p.setSeconds - p.riseSeconds) < slowestRate) continue;
    if (std::abs(c.riseSeconds - p.riseSeconds) > 3 || std::abs(c.setSeconds - p.setSeconds) > 3) {
      what << "classic " << c.riseSeconds << ".." << c.setSeconds << " s, precise " << p.riseSeconds
           << ".." << p.setSeconds << " s from the date's midnight";
      return what.str();
    }
  }
  return "";
}

struct YearPair {
  ProgramState classic;
  ProgramState precise;
};

void computeBoth(YearPair& pair) {
  QuietProgress quiet;
  computeYear(pair.classic, quiet);
  precise::computePreciseYear(pair.precise, scales());
}

TEST(PreciseDates, EveryZoneFilesItsTimesUnderTheClassicsDates) {
  const std::vector<ZonePlace> places = zonePlaces();
  ASSERT_FALSE(places.empty()) << "no zone1970.tab in " << systemZoneFolder;
  // The year of the run, and the years in which a zone of the Pacific sat a
  // day from the sun's time or moved across the date line.
  struct Extra {
    const char* zone;
    int year;
  };
  const Extra dateLineYears[] = {{"Pacific/Kiritimati", 1995}, {"Pacific/Apia", 2011},
                                 {"Pacific/Apia", 2012},       {"Pacific/Tongatapu", 2016},
                                 {"Pacific/Chatham", 2007},    {"Pacific/Kanton", 1995}};
  struct Run {
    ZonePlace place;
    int year;
  };
  std::vector<Run> runs;
  // Under the sanitizers (several times slower) every fifth zone.
#if defined(__SANITIZE_ADDRESS__)
  constexpr std::size_t stride = 5;
#else
  constexpr std::size_t stride = 1;
#endif
  for (std::size_t i = 0; i < places.size(); i += stride) runs.push_back({places[i], 2024});
  for (const Extra& extra : dateLineYears) {
    const auto place = std::find_if(places.begin(), places.end(),
                                    [&](const ZonePlace& p) { return p.zone == extra.zone; });
    ASSERT_NE(place, places.end()) << extra.zone;
    runs.push_back({*place, extra.year});
  }
  for (const Run& run : runs) {
    const ZoneFound found = findZone(run.place.zone);
    ASSERT_TRUE(found.clock) << found.message;
    auto pair = std::make_unique<YearPair>();
    pair->classic =
        placeState(run.year, run.place.longitude, run.place.latitude, "0", found.clock.get());
    pair->precise = pair->classic;
    computeBoth(*pair);
    EXPECT_EQ(firstDisagreement(pair->classic, pair->precise), "")
        << run.place.zone << " " << run.year << " at " << run.place.latitude << " "
        << run.place.longitude;
  }
}

TEST(PreciseDates, ATypedZoneADayAheadOfTheSun) {
  // Nuku'alofa typed as 13 hours east of Greenwich, 175°12' W: the sun's
  // noon falls at 12:40 of the clock, so each date keeps its own day.
  auto pair = std::make_unique<YearPair>();
  pair->classic = placeState(2016, "-175.12", "-21.08", "13", nullptr);
  pair->precise = pair->classic;
  computeBoth(*pair);
  EXPECT_EQ(firstDisagreement(pair->classic, pair->precise), "");
  // 15 June 2016: the rise and set of that date, not of the 16th.
  const DayTimes& june15 = pair->precise.dayTimesTable.at(615);
  EXPECT_NEAR(june15.riseSeconds, 7 * 3600 + 19 * 60 + 34, 2);
  EXPECT_NEAR(june15.setSeconds, 18 * 3600 + 2 * 60 + 56, 2);
  // 1 January is the year's own.
  const DayTimes& first = pair->precise.dayTimesTable.at(101);
  const DayTimes& classicFirst = pair->classic.dayTimesTable.at(101);
  EXPECT_NEAR(first.riseSeconds, classicFirst.riseSeconds, 3);
}

// Seconds of UTC from 0h UTC of 1 January 1970 of a day's rise or set.
double utcSeconds(int year, int key, std::int32_t localSeconds, std::int32_t offsetSeconds) {
  const double mjd = dateMjd(year, key / 100, key % 100);
  return (mjd - 40587) * 86400 + localSeconds - offsetSeconds;
}

TEST(PreciseDates, TheDaysAroundASkippedDateKeepTheirCrossings) {
  // Apia went from 29 to 31 December 2011, Kiritimati from 30 December 1994
  // to 1 January 1995: the day after the skip has the rise and set of its
  // own local morning and evening, one solar day after those of the day
  // before, so no day's crossings are left out.
  struct Side {
    int year;
    int key;
  };
  struct Case {
    const char* zone;
    const char* longitude;
    const char* latitude;
    Side before, skipped, after;
  } cases[] = {
      {"Pacific/Apia", "-171.44", "-13.50", {2011, 1229}, {2011, 1230}, {2011, 1231}},
      {"Pacific/Kiritimati", "-157.20", "1.52", {1994, 1230}, {1994, 1231}, {1995, 101}},
  };
  for (const Case& c : cases) {
    const ZoneFound found = findZone(c.zone);
    ASSERT_TRUE(found.clock) << found.message;
    std::vector<std::unique_ptr<YearPair>> years;
    for (const int year : {c.before.year, c.after.year}) {
      years.push_back(std::make_unique<YearPair>());
      years.back()->classic = placeState(year, c.longitude, c.latitude, "0", found.clock.get());
      years.back()->precise = years.back()->classic;
      computeBoth(*years.back());
    }
    const YearPair& first = *years.front();
    const YearPair& last = *years.back();
    EXPECT_FALSE(first.precise.dayTimesTable.at(c.skipped.key).dateExists) << c.zone;
    EXPECT_EQ(first.precise.dayTable.at(c.skipped.key).str(), " xxxxx  xxxxx") << c.zone;
    const DayTimes& before = first.precise.dayTimesTable.at(c.before.key);
    const DayTimes& after = last.precise.dayTimesTable.at(c.after.key);
    for (const DayTimes* t : {&before, &after}) {
      ASSERT_EQ(t->crossing, SunCrossing::crosses) << c.zone;
      EXPECT_GT(t->riseSeconds, 6 * 3600) << c.zone;  // the date's own morning
      EXPECT_LT(t->setSeconds, 20 * 3600) << c.zone;  // and evening
    }
    const double riseGap =
        utcSeconds(c.after.year, c.after.key, after.riseSeconds, after.riseOffsetSeconds) -
        utcSeconds(c.before.year, c.before.key, before.riseSeconds, before.riseOffsetSeconds);
    EXPECT_NEAR(riseGap, 86400, 120) << c.zone;
    const DayTimes& classicAfter = last.classic.dayTimesTable.at(c.after.key);
    EXPECT_NEAR(after.riseSeconds, classicAfter.riseSeconds, 3) << c.zone;
    EXPECT_NEAR(after.setSeconds, classicAfter.setSeconds, 3) << c.zone;
  }
}

}  // namespace
