// The precise model's year into the day tables.
#include "precise/precise_year.h"

#include "precise/sun_events.h"
#include "precise/sun_track.h"
#include "solar/calendar.h"
#include "solar/progress.h"
#include "solar/rise_set.h"
#include "solar/summertime.h"
#include "solar/year_computation.h"

namespace precise {

namespace {

constexpr int lastMonth = 12;

double localStandardHours(double utcMjd, double dayStart, double timeZone) {
  return (utcMjd - dayStart) * 24 + timeZone;
}

// The classic's entry and day times of a day with one crossing: the entry
// of a day that stays above, the one time and its clock in the numbers.
DayEntryText singleCrossingEntry(ProgramState& state, double hours, bool rise) {
  const DayEntryText entry = dayEntryText(state, SunCrossing::staysAbove);
  double clock = hours;
  const ClockOffset offset = applyClock(state, clock);
  const std::int32_t seconds = secondsOfHms(hoursToHms(state, clock));
  DayTimes& t = state.dayTimes;
  if (rise) {
    t.riseOnly = true;
    t.riseSeconds = seconds;
    t.riseOffsetSeconds = offset.offsetSeconds;
    t.riseSummertime = offset.summertime;
  } else {
    t.setOnly = true;
    t.setSeconds = seconds;
    t.setOffsetSeconds = offset.offsetSeconds;
    t.setSummertime = offset.summertime;
  }
  return entry;
}

// The day loop of the precise year, the rise and set computed for the keys
// from `firstKey` to `lastKey` alone, the sun fitted over their dates.
void computeDaysBetween(ProgramState& state, const TimeScales& scales, int firstKey, int lastKey) {
  // First the noon of every date that exists, on its own standard time (the
  // clock of a zone may change it, even by a day where the zone moves across
  // the date line): the solar day of a date is the one whose upper transit
  // is nearest to it, as the classic's search starts from 06:00 of the
  // date's standard time. So a zone far from the sun's time (13 hours ahead
  // at a longitude west of the date line) keeps each date's own rise and
  // set, and a date the clocks skip takes no solar day with it.
  std::vector<double> noons;
  state.dayNumber = 0;
  for (state.calcMonth = 1; state.calcMonth <= lastMonth; ++state.calcMonth) {
    const int length = monthLength(state, state.calcMonth);
    for (state.calcDay = 1; state.calcDay <= length; ++state.calcDay) {
      ++state.dayNumber;
      const int key = state.calcMonth * 100 + state.calcDay;
      // The clock's day is begun on every date: it carries the standard time.
      if (state.clockRule != nullptr && !beginClockDay(state)) continue;
      if (key < firstKey || key > lastKey) continue;
      noons.push_back(dayStartMjd(state) + (12 - state.calcTimeZone) / 24);
    }
  }
  std::vector<SolarDay> days;
  if (!noons.empty()) {
    const TtSpan span = trackSpanNear(scales, noons);
    const SunTrack track(span.first, span.last);
    const SunAltitude sun(scales, track, {state.calcLatitude, state.calcLongitude});
    days = solarDaysNear(sun, state.sunAltitude, noons);
  }

  state.dayNumber = 0;
  state.unsettledDays = 0;
  state.daySettled = true;
  std::size_t next = 0;
  DayEntryText entry;
  for (state.calcMonth = 1; state.calcMonth <= lastMonth; ++state.calcMonth) {
    const int length = monthLength(state, state.calcMonth);
    for (state.calcDay = 1; state.calcDay <= length; ++state.calcDay) {
      ++state.dayNumber;
      const int key = state.calcMonth * 100 + state.calcDay;
      const bool exists = state.clockRule == nullptr || beginClockDay(state);
      if (key < firstKey || key > lastKey) continue;
      if (!exists) {
        entry = entryTextOf(missingDateEntry);
        state.dayTimes = DayTimes{};
        state.dayTimes.dateExists = false;
      } else {
        const double dayStart = dayStartMjd(state);
        const SolarDay& day = days[next++];
        state.daySettled = true;
        if (day.rise && day.set) {
          state.riseHours = localStandardHours(*day.rise, dayStart, state.calcTimeZone);
          state.setHours = localStandardHours(*day.set, dayStart, state.calcTimeZone);
          entry = dayEntryText(state, SunCrossing::crosses);
        } else if (day.rise) {
          entry = singleCrossingEntry(
              state, localStandardHours(*day.rise, dayStart, state.calcTimeZone), true);
        } else if (day.set) {
          entry = singleCrossingEntry(
              state, localStandardHours(*day.set, dayStart, state.calcTimeZone), false);
        } else {
          entry = dayEntryText(state, day.crossing);
        }
      }
      state.dayTable.set(key, entry.view());
      state.dayTimesTable.set(key, state.dayTimes);
    }
  }
  state.dayEntry = entry.view();
}

}  // namespace

void computePreciseYear(ProgramState& state, const TimeScales& scales) {
  QuietProgress quiet;
  convertCoordinates(state);
  decideLeapYear(state, quiet);
  findSummertimeDays(state, quiet);
  loadWorkingFields(state);
  computePreciseDays(state, scales);
  state.calcState = calculatedMarker;
}

void computePreciseDays(ProgramState& state, const TimeScales& scales) {
  computeDaysBetween(state, scales, 101, lastMonth * 100 + 31);
}

void computePreciseYearDays(ProgramState& state, const TimeScales& scales, int firstKey,
                            int lastKey) {
  QuietProgress quiet;
  convertCoordinates(state);
  decideLeapYear(state, quiet);
  findSummertimeDays(state, quiet);
  loadWorkingFields(state);
  computeDaysBetween(state, scales, firstKey, lastKey);
}

}  // namespace precise
