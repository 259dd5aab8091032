// The year computation: the typed town data turned into numbers, the leap
// year and summertime days, and every day of the year into the day table,
// with the progress numbers and ESC to stop.
#include "solar/year_computation.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "solar/calendar.h"
#include "solar/number_text.h"
#include "solar/numeric_value.h"
#include "solar/rise_set.h"
#include "solar/single.h"
#include "solar/summertime.h"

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

// The numbers of the computed date's second solar day, where the zone's
// clocks show its noon twice: the date computed on its later noon's
// standard time, before the date's own, so that the state is left as the
// date's own computation leaves it (also the conversion's scratch values).
std::optional<DayTimes> laterNoonTimes(ProgramState& state, const YearTerms& year) {
  if (state.clockRule == nullptr || !state.clockLaterNoonSeconds) return std::nullopt;
  const std::int16_t hmsHours = state.hmsHours;
  const std::int32_t clockHms = state.clockHms;
  beginLaterNoon(state);
  (void)dayEntryText(state, findRiseAndSet(state, year));
  const DayTimes later = state.dayTimes;
  (void)beginClockDay(state);
  state.hmsHours = hmsHours;
  state.clockHms = clockHms;
  return later;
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

StoppedDayLoop stoppedDayLoop(const ProgramState& state) {
  // The loop leaves the month past December only when it ran to the end;
  // stopped, it stands on the day it did not compute.
  if (state.calcMonth > lastMonth) return {};
  StoppedDayLoop s{true, state.calcMonth, state.calcDay - 1};
  if (s.day < 1 && s.month > 1) {
    --s.month;
    s.day = monthLength(state, s.month);
  } else if (s.day < 1) {
    s.month = s.day = 0;
  }
  return s;
}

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

PlaceFault checkPlace(const ProgramState& state) {
  // Copies: the conversion takes the sign off the field itself.
  LongitudeText longitude = state.longitudeText;
  LatitudeText latitude = state.latitudeText;
  const double longitudeSign = takeSign(longitude);
  const double latitudeSign = takeSign(latitude);
  const double longitudeDegrees = longitudeSign * degreesFromTyped(numericValue(longitude));
  const double latitudeDegrees = latitudeSign * degreesFromTyped(numericValue(latitude));
  if (!(std::fabs(longitudeDegrees) <= largestLongitude)) return PlaceFault::longitude;
  if (!(std::fabs(latitudeDegrees) <= largestLatitude)) return PlaceFault::latitude;
  if (!(std::fabs(numericValue(state.timeZoneText)) <= largestTimeZone))
    return PlaceFault::timeZone;
  return PlaceFault::none;
}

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
  state.clockLaterNoonSeconds.reset();
  if (state.clockRule != nullptr) state.clockYear = state.clockRule->clockYear(state.calcYear);
}

void computeAllDays(ProgramState& state, Progress& progress) {
  const YearTerms year = yearTerms(state);
  state.dayNumber = 0;
  state.unsettledDays = 0;
  DayEntryText entry;
  for (state.calcMonth = 1; state.calcMonth <= lastMonth; ++state.calcMonth) {
    const int days = monthLength(state, state.calcMonth);
    for (state.calcDay = 1; state.calcDay <= days; ++state.calcDay) {
      ++state.dayNumber;
      if (state.dayNumber % progressEvery == 0) {
        progress.write(numberItem(state.dayNumber));
        progress.write(progressGap);
      }
      if (progress.stopRequested()) {
        if (entry.size > 0) state.dayEntry = entry.view();
        return;
      }
      std::optional<DayTimes> later;
      if (state.clockRule != nullptr && !beginClockDay(state)) {
        entry = entryTextOf(missingDateEntry);
        state.dayTimes = DayTimes{};
        state.dayTimes.dateExists = false;
      } else {
        later = laterNoonTimes(state, year);
        entry = dayEntryText(state, findRiseAndSet(state, year));
        if (!state.daySettled) ++state.unsettledDays;
      }
      const int key = state.calcMonth * 100 + state.calcDay;
      state.dayTable.set(key, entry.view());
      state.dayTimesTable.set(key, state.dayTimes);
      if (later) state.dayTimesTable.setLater(key, *later);
    }
  }
  state.dayEntry = entry.view();
  progress.endLine();
}

void computeYearDays(ProgramState& state, int firstKey, int lastKey) {
  QuietProgress quiet;
  convertCoordinates(state);
  decideLeapYear(state, quiet);
  findSummertimeDays(state, quiet);
  loadWorkingFields(state);
  const YearTerms year = yearTerms(state);
  state.dayNumber = 0;
  state.unsettledDays = 0;
  for (state.calcMonth = 1; state.calcMonth <= lastMonth; ++state.calcMonth) {
    const int days = monthLength(state, state.calcMonth);
    for (state.calcDay = 1; state.calcDay <= days; ++state.calcDay) {
      ++state.dayNumber;
      const int key = state.calcMonth * 100 + state.calcDay;
      // The clock's day is begun on every date: it carries the standard time.
      const bool exists = state.clockRule == nullptr || beginClockDay(state);
      if (key < firstKey || key > lastKey) continue;
      DayEntryText entry;
      std::optional<DayTimes> later;
      if (!exists) {
        entry = entryTextOf(missingDateEntry);
        state.dayTimes = DayTimes{};
        state.dayTimes.dateExists = false;
      } else {
        later = laterNoonTimes(state, year);
        entry = dayEntryText(state, findRiseAndSet(state, year));
        if (!state.daySettled) ++state.unsettledDays;
      }
      state.dayTable.set(key, entry.view());
      state.dayTimesTable.set(key, state.dayTimes);
      if (later) state.dayTimesTable.setLater(key, *later);
    }
  }
}

DayTimes computeDayTimes(const ProgramState& state, int month, int day) {
  // The state is large (its tables): the copy goes on the heap.
  const auto copy = std::make_unique<ProgramState>(state);
  copy->calcMonth = month;
  copy->calcDay = day;
  copy->dayNumber = dayOfYear(*copy, month, day);
  if (copy->clockRule != nullptr && !beginClockDay(*copy)) {
    DayTimes missing;
    missing.dateExists = false;
    return missing;
  }
  (void)dayEntryText(*copy, findRiseAndSet(*copy, yearTerms(*copy)));
  return copy->dayTimes;
}
