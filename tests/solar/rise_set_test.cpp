// Rise and set of one day: the rounding to the second, the semi-diurnal
// arc, the day entry layouts, and days on which the sun does not cross the
// altitude.
#include "solar/rise_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "solar/calendar.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

double hms(int h, int m, double s) { return h + m / 60.0 + s / 3600.0; }

TEST(HoursToHms, RoundsToTheNearestSecond) {
  struct Case {
    double hours;
    std::int32_t clock;
    std::int16_t hour;
  } cases[] = {
      {6.9999, 70000, 7},  // 6:59:59.64 carries into the minute and the hour
      {hms(6, 12, 34), 61234, 6},
      {hms(6, 12, 59.4999), 61259, 6},
      {hms(6, 12, 59.5), 61300, 6},
      {hms(6, 59, 59.4999), 65959, 6},
      {hms(6, 59, 59.5), 70000, 7},
      {hms(23, 59, 59.4999), 235959, 23},
      {hms(23, 59, 59.5), 240000, 24},
      {hms(12, 0, 0), 120000, 12},
      {hms(0, 30, 15), 3015, 0},
      {0, 0, 0},
      {-0.5, -3000, 0},  // before midnight: the parts keep the sign
      {nan, 0, 0},       // never reached by the engine, and still defined
      {std::numeric_limits<double>::infinity(), 0, 0},
  };
  for (const Case& c : cases) {
    ProgramState state;
    EXPECT_EQ(hoursToHms(state, c.hours), c.clock) << c.hours;
    EXPECT_EQ(state.clockHms, c.clock) << c.hours;
    EXPECT_EQ(state.hmsHours, c.hour) << c.hours;
  }
}

TEST(SemiDiurnalArc, CrossingOrNot) {
  struct Case {
    double latitude, altitude, declination;
    double arc;  // hours
    SunCrossing crossing;
  } cases[] = {
      {0, 0, 0, 6, SunCrossing::crosses},          // equinox at the equator
      {80, 0, -23, 0, SunCrossing::staysBelow},    // polar night
      {80, 0, 23, 12, SunCrossing::staysAbove},    // midnight sun
      {64, -6, 23, 12, SunCrossing::staysAbove},   // light summer night
      {-80, 0, -23, 12, SunCrossing::staysAbove},  // southern summer
      {90, 0, 23, 12, SunCrossing::staysAbove},    // the poles
      {90, 0, -23, 0, SunCrossing::staysBelow},
      {-90, 0, -23, 12, SunCrossing::staysAbove},
      {-90, 0, 23, 0, SunCrossing::staysBelow},
      {-90, -6, 3, 12, SunCrossing::staysAbove},  // twilight at the pole
      {nan, 0, 10, 0, SunCrossing::staysBelow},   // no number counts as below
  };
  for (const Case& c : cases) {
    ProgramState state;
    state.calcLatitude = c.latitude;
    const double x = semiDiurnalCosine(state, c.altitude, c.declination);
    EXPECT_EQ(crossingOf(x), c.crossing) << c.latitude << " " << c.declination;
    EXPECT_EQ(semiDiurnalArc(state, c.altitude, c.declination), c.arc)
        << c.latitude << " " << c.declination;
  }
  struct Edge {
    double x;
    SunCrossing crossing;
  } edges[] = {
      {0.9999999, SunCrossing::crosses}, {1, SunCrossing::staysBelow},
      {1.5, SunCrossing::staysBelow},    {-0.9999999, SunCrossing::crosses},
      {-1, SunCrossing::staysAbove},     {-7, SunCrossing::staysAbove},
      {nan, SunCrossing::staysBelow},
  };
  for (const Edge& e : edges) EXPECT_EQ(crossingOf(e.x), e.crossing) << e.x;
}

TEST(DayEntry, LayoutsAsStoredAndCut) {
  struct Case {
    double rise, set;
    const char* entry;   // as built
    const char* stored;  // in the 13-character day table field
  } cases[] = {
      {hms(6, 12, 34), hms(18, 45, 12), " 61234  64512", " 61234  64512"},
      {hms(6, 12, 34), hms(12, 0, 0), " 61234  00000", " 61234  00000"},
      {hms(6, 12, 34), hms(12, 59, 59), " 61234  05959", " 61234  05959"},
      {hms(6, 12, 34), hms(21, 59, 59), " 61234  95959", " 61234  95959"},
      // Rise at 10h or later: 14 characters, the set seconds lose a digit.
      {hms(10, 25, 33), hms(15, 40, 56), " 102533  34056", " 102533  3405"},
      // Set at 22h or later: p is 10 or 11.
      {hms(6, 12, 34), hms(22, 10, 5), " 61234  101005", " 61234  10100"},
      {hms(6, 12, 34), hms(23, 59, 59), " 61234  115959", " 61234  11595"},
      // Set between 10h and 12h: a negative p with its minus sign.
      {hms(6, 12, 34), hms(10, 30, 0), " 61234 -23000", " 61234 -23000"},
      {hms(6, 12, 34), hms(11, 5, 9), " 61234 -10509", " 61234 -10509"},
      // Set before 10h: a blank, the hour and the tens of minutes, less 12.
      {hms(6, 12, 34), hms(9, 45, 0), " 61234  824500", " 61234  82450"},
      // Rise before 1h: shorter, padded with blanks.
      {hms(0, 30, 15), hms(18, 45, 12), " 3015  64512", " 3015  64512 "},
      {hms(0, 0, 5), hms(18, 45, 12), " 5  64512", " 5  64512    "},
      // Rounding carries into the next hour on both sides.
      {hms(6, 59, 59.5), hms(17, 59, 59.5), " 70000  60000", " 70000  60000"},
  };
  for (const Case& c : cases) {
    ProgramState state;
    const std::string entry = dayEntryFromTimes(state, c.rise, c.set);
    EXPECT_EQ(entry, c.entry);
    state.dayTable.set(101, entry);
    EXPECT_EQ(state.dayTable.at(101).str(), c.stored);
  }
}

TEST(DayEntry, SummertimeShiftsRiseAndSetAlike) {
  ProgramState state;
  state.summertimeMode = 1;
  state.summertimeFirstDayNumber = 85;
  state.summertimeLastDayNumber = 301;
  struct Case {
    int dayNumber;
    const char* entry;
  } cases[] = {
      {84, " 61259  64512"}, {85, " 71259  74512"}, {301, " 71259  74512"}, {302, " 61259  64512"}};
  for (const Case& c : cases) {
    state.dayNumber = static_cast<std::int16_t>(c.dayNumber);
    EXPECT_EQ(dayEntryFromTimes(state, hms(6, 12, 59.4999), hms(18, 45, 12)), c.entry)
        << c.dayNumber;
  }
}

ProgramState dayState(double latitude, int month, int day) {
  ProgramState state;
  state.calcYear = 1995;
  state.calcMonth = month;
  state.calcDay = day;
  state.calcLatitude = latitude;
  state.calcLongitude = 8.399722226460774;
  state.calcTimeZone = 1;
  state.sunAltitude = 0.002444;
  state.leapYear = 2;
  state.dayNumber = dayOfYear(state, month, day);
  return state;
}

TEST(ComputeDayEntry, DaysWithoutACrossing) {
  struct Case {
    double latitude;
    double altitude;
    int month, day;
    double timeZone;
    std::string_view entry;
  } cases[] = {
      {80, 0.002444, 12, 21, 1, sunBelowAllDayEntry},  // polar night
      {80, 0.002444, 6, 21, 1, sunAboveAllDayEntry},   // midnight sun
      {-80, 0.002444, 6, 21, 1, sunBelowAllDayEntry},
      {-80, 0.002444, 12, 21, 1, sunAboveAllDayEntry},
      // The poles themselves: the summer of each is day, its winter night.
      {90, 0.002444, 1, 1, 0, sunBelowAllDayEntry},
      {90, 0.002444, 6, 21, 0, sunAboveAllDayEntry},
      {90, -18, 12, 21, 0, sunBelowAllDayEntry},
      {90, -0.833333, 3, 24, 0, sunAboveAllDayEntry},
      {-90, 0.002444, 1, 1, 0, sunAboveAllDayEntry},
      {-90, 0.002444, 6, 21, 0, sunBelowAllDayEntry},
      {-90, -18, 6, 21, 0, sunBelowAllDayEntry},
      {-90, 0.002444, 12, 21, 0, sunAboveAllDayEntry},
      {89.99999999999, 0.002444, 1, 1, 0, sunBelowAllDayEntry},
      {-89.99999999999, 0.002444, 1, 1, 0, sunAboveAllDayEntry},
      {47.76638889312744, -20, 6, 21, 1, sunAboveAllDayEntry},  // never 20 degrees down
      {47.76638889312744, 60, 12, 21, 1, sunBelowAllDayEntry},  // never that high
      {nan, 0.002444, 3, 21, 1, sunBelowAllDayEntry},
      // A time zone far beyond sense overflows the theory: still an entry.
      {47.76638889312744, 0.002444, 3, 21, 1e308, sunBelowAllDayEntry},
  };
  for (const Case& c : cases) {
    ProgramState state = dayState(c.latitude, c.month, c.day);
    state.sunAltitude = c.altitude;
    state.calcTimeZone = c.timeZone;
    EXPECT_EQ(computeDayEntry(state), c.entry) << c.latitude << " " << c.month << "/" << c.day;
    EXPECT_TRUE(std::isfinite(state.riseHours));
    EXPECT_TRUE(std::isfinite(state.setHours));
  }
}

TEST(ComputeDayEntry, ReferencePlaceOnThreeDays) {
  // 8.2359 E, 47.4559 N, zone 1, 1995, no summertime: the reference table.
  struct Case {
    int month, day;
    const char* entry;
  } cases[] = {{1, 1, " 82128  43823"}, {6, 21, " 43355  82213"}, {12, 31, " 82124  43713"}};
  for (const Case& c : cases) {
    ProgramState state = dayState(47.76638889312744, c.month, c.day);
    EXPECT_EQ(computeDayEntry(state), c.entry) << c.month << "/" << c.day;
  }
}

// The settled mark: at the horizon of the reference place every pass ends
// on a small step; at 64 N and -18 degrees the days next to the light
// nights (10 April to 2 September 1995), from 18 March and to 1 October, end their fixed passes
// still far from the crossing. Days without a crossing count as settled. The mark is carried into
// the day's numbers and changes no time.
TEST(FindRiseAndSet, MarksTheDaysWhoseLastStepStillMoved) {
  struct Case {
    double latitude, longitude, timeZone, altitude;
    int month, day;
    bool settled;
    const char* entry;
  } cases[] = {
      {47.76638889312744, 8.399722226460774, 1, 0.002444, 6, 21, true, " 43355  82213"},
      {47.76638889312744, 8.399722226460774, 1, 0.002444, 12, 31, true, " 82124  43713"},
      {64, -22, 0, -18, 2, 1, true, " 71753  80633"},
      {64, -22, 0, -18, 3, 17, true, " 45422  102144"},
      {64, -22, 0, -18, 3, 18, false, " 44950  102547"},
      {64, -22, 0, -18, 4, 9, false, " 22038  125522"},
      {64, -22, 0, -18, 6, 21, true, " *****  *****"},
      {64, -22, 0, -18, 9, 3, false, " 15755  123916"},
      {64, -22, 0, -18, 9, 30, false, " 44713  94614"},
      {64, -22, 0, -18, 10, 1, false, " 45050  94201"},
      {64, -22, 0, -18, 10, 2, true, " 45425  93752"},
  };
  for (const Case& c : cases) {
    ProgramState state = dayState(c.latitude, c.month, c.day);
    state.calcLongitude = c.longitude;
    state.calcTimeZone = c.timeZone;
    state.sunAltitude = c.altitude;
    const SunCrossing day = findRiseAndSet(state);
    EXPECT_EQ(state.daySettled, c.settled) << c.latitude << " " << c.month << "/" << c.day;
    const DayEntryText entry = dayEntryText(state, day);
    EXPECT_EQ(entry.view(), c.entry) << c.latitude << " " << c.month << "/" << c.day;
    EXPECT_EQ(state.dayTimes.settled, c.settled) << c.latitude << " " << c.month << "/" << c.day;
  }
}

}  // namespace
