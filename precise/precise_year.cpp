// The precise model's year into the day tables.
#include "precise/precise_year.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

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

// The local standard time of a crossing, hours from the date's midnight,
// already rounded to the whole second, halves up, in double precision: the
// classic's rounding holds minutes and seconds at single precision, a few
// microseconds that would decide the second of an instant just below or
// above the half (a whole second passes through it unchanged). Where the
// instant is nearer the half than twice what the track's largest error
// (SunTrack::error, moving the altitude's sine by as much at most) can move
// it at the crossing's rate, and never farther than 2 ms, it is
// first refined on the full evaluation, so that the second is the one of
// the sun itself (x.50001 s up, x.49999 s down).
double roundedLocalHours(const SunAltitude& sun, double altitude, double utcMjd, double dayStart,
                         double timeZone) {
  constexpr double secondsPerDay = 86400;
  constexpr double nearHalf = 0.002;
  const double trackError = sun.trackError();
  const auto localSeconds = [&](double t) {
    return (t - dayStart) * secondsPerDay + timeZone * 3600;
  };
  double seconds = localSeconds(utcMjd);
  const double fromHalf = std::fabs(seconds - std::floor(seconds) - 0.5);
  if (fromHalf < nearHalf) {
    double rate;
    sun.sine(utcMjd, &rate);
    const double reach = 2 * trackError / std::fabs(rate) * secondsPerDay;
    if (!(fromHalf >= reach))  // also for a rate of 0
      seconds = localSeconds(crossingOnFullEvaluation(sun, utcMjd, altitude));
  }
  return std::floor(seconds + 0.5) / 3600;
}

// The classic's entry and day times of a day with one crossing: the entry
// of a day that stays above, the one time and its clock in the numbers.
DayEntryText singleCrossingEntry(ProgramState& state, double hours, bool rise) {
  // The text is made first and the single time written into state.dayTimes after it, so that
  // nothing dayEntryText does to the state can undo the fields set below.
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
      // A date whose noon the clocks show twice holds the solar day of each.
      if (state.clockRule != nullptr && state.clockLaterNoonSeconds)
        noons.push_back(dayStartMjd(state) + (12 - *state.clockLaterNoonSeconds / 3600.0) / 24);
    }
  }
  if (noons.empty()) noons.push_back(dayStartMjd(state));  // a year of skipped dates only
  const TtSpan span = trackSpanNear(scales, noons);
  const SunTrack track(span.first, span.last);
  const SunAltitude sun(scales, track, {state.calcLatitude, state.calcLongitude});
  const std::vector<SolarDay> days = solarDaysNear(sun, state.sunAltitude, noons);
  const auto local = [&](double utcMjd, double dayStart) {
    return roundedLocalHours(sun, state.sunAltitude, utcMjd, dayStart, state.calcTimeZone);
  };

  // The entry of the computed date on its standard time (calcTimeZone) for
  // one solar day, its numbers in dayTimes.
  const auto entryOf = [&](const SolarDay& day) {
    const double dayStart = dayStartMjd(state);
    state.daySettled = true;
    if (day.rise && day.set) {
      state.riseHours = local(*day.rise, dayStart);
      state.setHours = local(*day.set, dayStart);
      return dayEntryText(state, SunCrossing::crosses);
    }
    if (day.rise) return singleCrossingEntry(state, local(*day.rise, dayStart), true);
    if (day.set) return singleCrossingEntry(state, local(*day.set, dayStart), false);
    return dayEntryText(state, day.crossing);
  };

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
      std::optional<DayTimes> later;
      if (!exists) {
        entry = entryTextOf(missingDateEntry);
        state.dayTimes = DayTimes{};
        state.dayTimes.dateExists = false;
      } else {
        const SolarDay& day = days[next++];
        // The later noon's solar day first, on its own standard time, then
        // the date's own, which leaves the state as for any date. Where both
        // noons are nearest one transit the date has one solar day.
        if (state.clockRule != nullptr && state.clockLaterNoonSeconds) {
          const SolarDay& laterDay = days[next++];
          if (std::fabs(laterDay.high.utcMjd - day.high.utcMjd) > 0.5) {
            beginLaterNoon(state);
            (void)entryOf(laterDay);
            later = state.dayTimes;
            (void)beginClockDay(state);
          }
        }
        entry = entryOf(day);
      }
      state.dayTable.set(key, entry.view());
      state.dayTimesTable.set(key, state.dayTimes);
      if (later) state.dayTimesTable.setLater(key, *later);
    }
  }
  state.dayEntry = entry.view();
}

}  // namespace

const FutureClockBound* laterClockBound(const TimeScales& scales, int lastYear) {
  // The MJD of 1 January of the year after lastYear, near enough to compare.
  const double end = 51544 + (lastYear + 1 - 2000) * 365.2425;
  if (end <= scales.knownUntilMjd()) return nullptr;
  for (const FutureClockBound& row : futureClockBounds)
    if (row.year >= lastYear) return &row;
  return &futureClockBounds[std::size(futureClockBounds) - 1];
}

std::string preciseYearRefusal(int year) {
  if (year >= firstPreciseYear && year <= lastPreciseYear) return "";
  return "the precise model computes the years " + std::to_string(firstPreciseYear) + " to " +
         std::to_string(lastPreciseYear) +
         ", where its Earth's series is measured to an arcsecond, not " + std::to_string(year) +
         "; the classic model (--model=classic, the default) computes it";
}

// Keep this order: computePreciseDays reads the working fields (calcLatitude, calcLongitude,
// calcTimeZone) that the steps before it prepare, and the marker is set once both tables are
// filled.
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
