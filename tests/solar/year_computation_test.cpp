// The year computation: typed coordinates to numbers, the day loop over the
// table keys, its progress line, ESC, and years across the whole 16-bit range.
#include "solar/year_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solar/calendar.h"
#include "solar/rise_set.h"
#include "solar/summertime.h"
#include "tests/solar/recorded_progress.h"
#include "tests/support/fixture_case.h"

namespace {

const std::string blankEntry(13, ' ');

TEST(DegreesFromTyped, MinutesAndSeconds) {
  struct Case {
    double typed, degrees;
  } cases[] = {
      {8.2359, 8.399722226460774},
      {47.4559, 47.76638889312744},
      {47.5930, 47.991666645473906},
      {8.3, 8.5},
      {8.29, 29.0 / 60 + 8},  // 29 minutes 0 seconds, thanks to the single rounding
      {8.75, 9.25},           // 75 minutes are simply added
      {0, 0},
      {149.54, 149.9},
  };
  for (const Case& c : cases) EXPECT_EQ(degreesFromTyped(c.typed), c.degrees) << c.typed;
}

TEST(ConvertCoordinates, SignsComeOffTheTypedTexts) {
  struct Case {
    const char* longitude;
    const char* latitude;
    const char* timeZone;
    const char* longitudeLeft;
    const char* latitudeLeft;
    double longitudeTyped, latitudeTyped;
    double longitudeDecimal, latitudeDecimal, timeZoneValue;
  } cases[] = {
      {"8.2359", "47.4559", "1", "8.2359    ", "47.4559   ", 8.2359, 47.4559, 8.399722226460774,
       47.76638889312744, 1},
      {"-8.2359", "-47.4559", "-1", "8.2359    ", "47.4559   ", 8.2359, 47.4559, -8.399722226460774,
       -47.76638889312744, -1},
      // A minus sign counts only as the very first character.
      // (" -8.2359" still reads as the number -8.2359, converted as it stands.)
      {" -8.2359", "8.2359-", "5.5", " -8.2359  ", "8.2359-   ", -8.2359, 8.2359,
       degreesFromTyped(-8.2359), 8.399722226460774, 5.5},
      {"abc", "", "5.75", "abc       ", "          ", 0, 0, 0, 0, 5.75},
      {"-149.5400", "61.1300", "-9", "149.5400  ", "61.1300   ", 149.54, 61.13, -149.9,
       61.216666666666669, -9},
  };
  for (const Case& c : cases) {
    ProgramState state;
    state.townName = "REFERENCE TOWN";
    state.longitudeText = c.longitude;
    state.latitudeText = c.latitude;
    state.timeZoneText = c.timeZone;
    convertCoordinates(state);
    loadWorkingFields(state);
    EXPECT_EQ(state.calcTownName.str(), "REFERENCE TOWN       ");
    EXPECT_EQ(state.longitudeText.str(), c.longitudeLeft) << c.longitude;
    EXPECT_EQ(state.latitudeText.str(), c.latitudeLeft) << c.latitude;
    EXPECT_EQ(state.longitudeTyped, c.longitudeTyped) << c.longitude;
    EXPECT_EQ(state.latitudeTyped, c.latitudeTyped) << c.latitude;
    EXPECT_EQ(state.timeZoneValue, c.timeZoneValue) << c.timeZone;
    EXPECT_EQ(state.longitudeDecimal, c.longitudeDecimal) << c.longitude;
    EXPECT_EQ(state.latitudeDecimal, c.latitudeDecimal) << c.latitude;
    EXPECT_EQ(state.calcLongitude, state.longitudeDecimal);
    EXPECT_EQ(state.calcLatitude, state.latitudeDecimal);
    EXPECT_EQ(state.calcTimeZone, state.timeZoneValue);
  }
}

// The reference place as typed into the window, with or without the
// standard summertime.
ProgramState typedReferencePlace(int year, bool summertime) {
  YearRequest request = fixture::typedRequest(fixture::referenceCaseId);
  request.summertime = summertime ? SummertimeChoice::yes : SummertimeChoice::no;
  ProgramState state;
  EXPECT_EQ(readYearRequest(request, state).outcome, RequestReading::Outcome::accepted);
  // Any year of the day loop, also those the window refuses (0).
  state.year = static_cast<std::int16_t>(year);
  return state;
}

// The reference place, ready for the day loop.
ProgramState referencePlace(int year) {
  ProgramState state = typedReferencePlace(year, false);
  progresstest::RecordedProgress quiet;
  convertCoordinates(state);
  decideLeapYear(state, quiet);
  findSummertimeDays(state, quiet);
  loadWorkingFields(state);
  return state;
}

bool isDateKey(const ProgramState& state, int key) {
  const int month = key / 100, day = key % 100;
  return month >= 1 && month <= 12 && day >= 1 && day <= monthLength(state, month);
}

// A normal entry: blank, five digits, blank, blank, five digits (the
// reference place's rises are before 10h and its sets between 12h and 22h).
bool isNormalEntry(const std::string& e) {
  if (e.size() != 13 || e[0] != ' ' || e[6] != ' ' || e[7] != ' ') return false;
  for (int i : {1, 2, 3, 4, 5, 8, 9, 10, 11, 12})
    if (e[i] < '0' || e[i] > '9') return false;
  return true;
}

TEST(ComputeAllDays, EveryDateOnceAndNothingElse) {
  struct Case {
    int year;
    int lastDayNumber;
  } cases[] = {{1995, 365}, {1996, 366}, {1900, 365}, {2000, 366}};
  for (const Case& c : cases) {
    ProgramState state = referencePlace(c.year);
    progresstest::RecordedProgress progress;
    computeAllDays(state, progress);
    EXPECT_EQ(state.dayNumber, c.lastDayNumber) << c.year;
    for (int key = DayTable::firstKey; key <= DayTable::lastKey; ++key) {
      const std::string& entry = state.dayTable.at(key).str();
      if (isDateKey(state, key))
        ASSERT_TRUE(isNormalEntry(entry)) << c.year << " key " << key << ": \"" << entry << "\"";
      else
        ASSERT_EQ(entry, blankEntry) << c.year << " key " << key;
    }
    EXPECT_EQ(state.dayEntry, state.dayTable.at(1231).str()) << c.year;
    // 229 only in a leap year; 1232 and 1..100 never.
    EXPECT_EQ(state.dayTable.at(229).str() == blankEntry, c.lastDayNumber == 365) << c.year;
  }
}

std::string progressUpTo(int lastDay) {
  std::string line;
  for (int d = 5; d <= lastDay; d += 5) line += " " + std::to_string(d) + "  ";
  return line;
}

TEST(ComputeAllDays, EscStopsBeforeTheDayItIsPressedOn) {
  struct Case {
    std::vector<int> keys;  // one per day, from 1 January
    int year;
    int stoppedKey;  // the first blank entry
    int lastFilledKey;
    int dayNumber;  // of the stopped day
    std::string partialLine;
  } cases[] = {
      {{progresstest::keyNone, progresstest::keyNone, progresstest::keyNone,
        progresstest::keyEscape},
       1995,
       104,
       103,
       4,
       ""},
      // ESC on day 5: its progress number is already shown.
      {{-1, -1, -1, -1, progresstest::keyEscape}, 1995, 105, 104, 5, progressUpTo(5)},
      // Other keys are taken and ignored.
      {{'a', ' ', 13, -1, -1, -1, progresstest::keyEscape}, 1996, 107, 106, 7, progressUpTo(7)},
      // ESC on the first day: nothing computed at all.
      {{progresstest::keyEscape}, 1995, 101, 0, 1, ""},
  };
  for (const Case& c : cases) {
    ProgramState state = referencePlace(c.year);
    progresstest::RecordedProgress progress;
    progress.keys.assign(c.keys.begin(), c.keys.end());
    computeAllDays(state, progress);
    EXPECT_EQ(state.dayNumber, c.dayNumber);
    EXPECT_EQ(progress.currentLine, c.partialLine);
    EXPECT_TRUE(progress.transcript.empty());  // the progress line is left open
    if (c.lastFilledKey) {
      EXPECT_TRUE(isNormalEntry(state.dayTable.at(c.lastFilledKey).str()));
    }
    for (int key = c.stoppedKey; key <= DayTable::lastKey; ++key)
      ASSERT_EQ(state.dayTable.at(key).str(), blankEntry) << "key " << key;
  }
}

// After the loop: stopped or not, and the last day it computed, also across
// the end of a month and of February in a leap year.
TEST(ComputeAllDays, StoppedLoopNamesTheLastDayComputed) {
  struct Case {
    int year;
    int escapeOnDay;  // 0: no ESC, the year runs to its end
    bool stopped;
    int month, day;
  } cases[] = {
      {1995, 0, false, 0, 0},  {1996, 0, false, 0, 0},    {1995, 1, true, 0, 0},
      {1995, 2, true, 1, 1},   {1995, 32, true, 1, 31},   {1995, 60, true, 2, 28},
      {1996, 61, true, 2, 29}, {1995, 365, true, 12, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " day " + std::to_string(c.escapeOnDay));
    ProgramState state = referencePlace(c.year);
    progresstest::RecordedProgress progress;
    if (c.escapeOnDay > 0) {
      progress.keys.assign(c.escapeOnDay - 1, progresstest::keyNone);
      progress.keys.push_back(progresstest::keyEscape);
    }
    computeAllDays(state, progress);
    const StoppedDayLoop s = stoppedDayLoop(state);
    EXPECT_EQ(s.stopped, c.stopped);
    EXPECT_EQ(s.month, c.month);
    EXPECT_EQ(s.day, c.day);
  }
}

TEST(ComputeYear, EscInTheMiddleOfTheYear) {
  ProgramState state = typedReferencePlace(1995, true);
  progresstest::RecordedProgress progress;
  // Day 100 of 1995 is 10 April.
  progress.keys.assign(99, progresstest::keyNone);
  progress.keys.push_back(progresstest::keyEscape);
  computeYear(state, progress);
  EXPECT_EQ(state.calcState, calculatedMarker);
  EXPECT_EQ(progress.transcript,
            (std::vector<std::string>{
                " Is no leap-year!",
                " calculated simmertime from  26 . 3 . 1995  to  28 . 10 .  1995 ",
                " calculating by double accuracy!  please wait!  push <ESC> for to break!",
                " *******************************************************************************",
            }));
  EXPECT_EQ(progress.currentLine, progressUpTo(100));
  EXPECT_EQ(progress.pauses, std::vector<int>{1});
  EXPECT_TRUE(isNormalEntry(state.dayTable.at(409).str()));
  EXPECT_EQ(state.dayTable.at(410).str(), blankEntry);
  EXPECT_EQ(state.dayTable.at(1231).str(), blankEntry);
}

// A key that ends the one-second pause stays waiting for the day loop: ESC
// there stops before the first day, any other key is taken and ignored.
TEST(ComputeYear, KeyPressedDuringThePause) {
  struct Case {
    int key;
    const char* firstEntryKind;  // "blank" or "computed"
    const char* progress;
  } cases[] = {{progresstest::keyEscape, "blank", ""}, {'x', "computed", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ProgramState state = typedReferencePlace(1995, false);
    progresstest::RecordedProgress progress;
    progress.pauseKeys.push_back(c.key);
    computeYear(state, progress);
    EXPECT_EQ(state.calcState, calculatedMarker);
    EXPECT_TRUE(progress.keys.empty());
    if (std::string(c.firstEntryKind) == "blank") {
      EXPECT_EQ(state.dayTable.at(101).str(), blankEntry);
      EXPECT_EQ(progress.currentLine, c.progress);
    } else {
      EXPECT_TRUE(isNormalEntry(state.dayTable.at(101).str()));
      EXPECT_TRUE(isNormalEntry(state.dayTable.at(1231).str()));
    }
  }
}

TEST(ComputeAllDays, EveryYearOfTheSixteenBitRange) {
  // The theory is not meant for such years; the point is that each runs to
  // the end without overflow or undefined behaviour and fills every date.
  struct Case {
    int year;
    int lastDayNumber;
  } cases[] = {{-32768, 366}, {-1, 365}, {0, 366}, {1, 365}, {1582, 365}, {32767, 365}};
  for (const Case& c : cases) {
    ProgramState state = referencePlace(c.year);
    state.summertimeMode = 1;
    state.summertimeStartMonth = 3;
    state.summertimeEndMonth = 10;
    progresstest::RecordedProgress progress;
    findSummertimeDays(state, progress);
    computeAllDays(state, progress);
    EXPECT_EQ(state.dayNumber, c.lastDayNumber) << c.year;
    EXPECT_TRUE(std::isfinite(state.riseHours)) << c.year;
    EXPECT_TRUE(std::isfinite(state.setHours)) << c.year;
    for (int key = DayTable::firstKey; key <= DayTable::lastKey; ++key) {
      const std::string& entry = state.dayTable.at(key).str();
      ASSERT_EQ(entry == blankEntry, !isDateKey(state, key)) << c.year << " key " << key;
    }
    EXPECT_EQ(progress.transcript.back(), progressUpTo(365)) << c.year;
  }
}

// The year keeps the count of days not settled, and each of them is marked
// in its numbers: at 64 N and -18 degrees the 23 days before and the 29
// after the light nights of 1995; none at the reference place's horizon,
// computed next in the same state (the count starts afresh).
TEST(ComputeAllDays, CountsTheDaysNotSettled) {
  struct Case {
    const char* longitude;
    const char* latitude;
    const char* timeZone;
    double altitude;
    int unsettled;
    int firstKey, lastKey;  // the first and last day marked
  } cases[] = {{"-22", "64", "0", -18, 52, 318, 1001},
               {"8.2359", "47.4559", "1", 0.002444, 0, 0, 0}};
  ProgramState state = typedReferencePlace(1995, false);
  for (const Case& c : cases) {
    state.longitudeText = c.longitude;
    state.latitudeText = c.latitude;
    state.timeZoneText = c.timeZone;
    state.sunAltitude = c.altitude;
    progresstest::RecordedProgress quiet;
    computeYear(state, quiet);
    EXPECT_EQ(state.unsettledDays, c.unsettled) << c.latitude;
    int marked = 0, first = 0, last = 0;
    for (int key = DayTimesTable::firstKey; key <= DayTimesTable::lastKey; ++key) {
      const DayTimes& times = state.dayTimesTable.at(key);
      if (times.settled) continue;
      EXPECT_EQ(times.crossing, SunCrossing::crosses) << key;
      ++marked;
      if (first == 0) first = key;
      last = key;
    }
    EXPECT_EQ(marked, c.unsettled) << c.latitude;
    EXPECT_EQ(first, c.firstKey) << c.latitude;
    EXPECT_EQ(last, c.lastKey) << c.latitude;
  }
}

}  // namespace

namespace {

// One more date computed after the loop: the loop's own dates come out as
// the loop made them, to the bit; 29 February 1500, which the loop leaves
// out, gets the times between its neighbours' and the same day entry as a
// day computed alone.
TEST(ComputeDayTimes, AsTheLoopComputesADay) {
  for (int year : {1995, 1500}) {
    ProgramState state = referencePlace(year);
    progresstest::RecordedProgress progress;
    computeAllDays(state, progress);
    for (int key : {101, 228, 301, 621, 1231}) {
      const DayTimes times = computeDayTimes(state, key / 100, key % 100);
      const DayTimes& kept = state.dayTimesTable.at(key);
      EXPECT_EQ(times.riseSeconds, kept.riseSeconds) << year << " " << key;
      EXPECT_EQ(times.setSeconds, kept.setSeconds) << year << " " << key;
      EXPECT_EQ(times.riseOffsetSeconds, kept.riseOffsetSeconds) << year << " " << key;
      EXPECT_EQ(times.crossing, kept.crossing) << year << " " << key;
      EXPECT_EQ(times.settled, kept.settled) << year << " " << key;
    }
    EXPECT_EQ(state.calcMonth, 13) << "the state is left as the loop left it";
  }
  ProgramState state = referencePlace(1500);
  progresstest::RecordedProgress progress;
  computeAllDays(state, progress);
  const DayTimes leap = computeDayTimes(state, 2, 29);
  const DayTimes& before = state.dayTimesTable.at(228);
  const DayTimes& after = state.dayTimesTable.at(301);
  EXPECT_LT(leap.riseSeconds, before.riseSeconds);
  EXPECT_GT(leap.riseSeconds, after.riseSeconds);
  EXPECT_GT(leap.setSeconds, before.setSeconds);
  EXPECT_LT(leap.setSeconds, after.setSeconds);
  ProgramState alone = referencePlace(1500);
  alone.calcMonth = 2;
  alone.calcDay = 29;
  computeDayEntry(alone);
  EXPECT_EQ(leap.riseSeconds, alone.dayTimes.riseSeconds);
  EXPECT_EQ(leap.setSeconds, alone.dayTimes.setSeconds);
}

}  // namespace
