// European summertime: the first and the last summertime day of the computed
// year, their screen line, and the hour added to the times inside the period.
#include "solar/summertime.h"

#include <string>
#include <string_view>

#include "solar/calendar.h"
#include "solar/number_text.h"
#include "solar/numeric_value.h"

namespace {

// Decides which days or instants carry summertime and shifts local times to match. Without a clock
// rule, two day numbers are found once for the year and each computed day is compared with them.
// With a rule, the zone's own offsets decide, and the standard offset kept in the program state is
// the baseline that the added time is measured from. So the year's days must be found before the
// window's test is used, and a date must be begun before its times are shifted by a zone's clock.
constexpr std::string_view noSummertimeLine = " no summertime changes";
constexpr std::string_view summertimeFrom = " calculated simmertime from ";
constexpr std::string_view summertimeTo = " to ";
constexpr std::string_view dateDot = ".";
constexpr std::string_view yearDot = ". ";

constexpr std::string_view zoneSummertimeIn = " summertime in ";
constexpr std::string_view zoneNoSummertime = " no summertime in ";
constexpr std::string_view zoneYearIn = " in ";
constexpr std::string_view zoneColon = ": ";
constexpr std::string_view zoneUntil = "until ";
constexpr std::string_view zoneFrom = "from ";
constexpr std::string_view zoneTo = ". to ";
constexpr std::string_view zoneAnd = ". and ";
constexpr std::string_view zoneAllYear = "all the year";

constexpr int sunday = 1;

// The last Sunday of the month: a month has at least 28 days, so one is
// always found inside it (never the 1st of the month after).
int lastSunday(const ProgramState& state, int month) {
  // Each later Sunday overwrites the earlier one, so the last one remains: October 2026 passes 4,
  // 11 and 18 and ends at 25.
  int found = 0;
  for (int d = 1; d <= monthLength(state, month); ++d)
    if (weekdayNumber(d, month, state.year) == sunday) found = d;
  return found;
}

// " 26 . 3 " as the window's summertime line writes a date.
std::string dateItems(int day, int month) { return numberItem(day) + "." + numberItem(month); }

// The progress line of a zone's summertime.
std::string zoneSummertimeLine(const ProgramState& state) {
  // Reads clockRule without a test; the caller has already made sure that it is set.
  const ClockYear y = state.clockRule->clockYear(state.year);
  const ZoneSummertime summer = zoneSummertime(state, y);
  if (summer.periods.empty())
    return std::string(zoneNoSummertime) + y.zoneName + std::string(zoneYearIn) +
           std::to_string(state.year);
  return std::string(zoneSummertimeIn) + y.zoneName + std::string(zoneColon) + summer.periods +
         std::string(dateDot) + numberItem(state.year);
}

}  // namespace

// Walks the year's changes with inSummer as the state before each one, so changes that leave
// summertime as it was write nothing. A year that starts in summertime, ends it on 5 April and
// starts it again on 4 October gives "until  4 . 4 . and from  4 . 10 ".
ZoneSummertime zoneSummertime(const ProgramState& state, const ClockYear& y) {
  ZoneSummertime result;
  bool inSummer = y.atStart.summertime;
  bool startedInYear = false;
  if (inSummer) result.addedSeconds = y.atStart.offsetSeconds - y.standardAtStartSeconds;
  auto add = [&result](std::string_view piece) {
    if (!result.periods.empty()) result.periods += zoneAnd;
    result.periods += piece;
  };
  for (const ClockChange& c : y.changes) {
    if (!inSummer && c.summertimeAfter) {
      // Only the first lead that is not zero is kept; later periods do not replace it.
      if (result.addedSeconds == 0)
        result.addedSeconds = c.offsetAfterSeconds - c.standardAfterSeconds;
      add(std::string(zoneFrom) + dateItems(c.day, c.month));
      startedInYear = true;
    } else if (inSummer && !c.summertimeAfter) {
      // The period's last day is the one before the change, packed as month * 100 + day: a change
      // on 1 November gives 1031, split into 31 and 10. A result of 0 writes no end date.
      const int last = dayBeforeKey(state, c.month, c.day);
      if (last != 0) {
        const std::string to = dateItems(last % 100, last / 100);
        // An end that belongs to a "from" piece is appended directly, since add would put ". and "
        // between the two halves of one period.
        if (startedInYear)
          result.periods += std::string(zoneTo) + to;
        else
          add(std::string(zoneUntil) + to);
      }
      startedInYear = false;
    }
    inSummer = c.summertimeAfter;
  }
  if (result.periods.empty() && y.atStart.summertime) result.periods = zoneAllYear;
  return result;
}

void findSummertimeDays(ProgramState& state, Progress& progress) {
  state.summertimeStartDay =
      static_cast<std::int16_t>(lastSunday(state, state.summertimeStartMonth));
  state.summertimeFirstDayNumber =
      dayOfYear(state, state.summertimeStartMonth, state.summertimeStartDay);
  // The last Sunday is never before the 22nd, so taking one day off stays inside the month. For
  // October 2026 it gives 24.
  state.summertimeEndDay =
      static_cast<std::int16_t>(lastSunday(state, state.summertimeEndMonth) - 1);
  state.summertimeLastDayNumber =
      dayOfYear(state, state.summertimeEndMonth, state.summertimeEndDay);

  // The zone replaces only the progress line; the window's days above are stored either way.
  if (state.clockRule != nullptr) {
    progress.line(zoneSummertimeLine(state));
    return;
  }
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

// Both ends count: with 29 March and 24 October 2026 the days 88 to 297 pass and day 298 does not.
bool isSummertimeDay(const ProgramState& state) {
  return state.summertimeMode == 1 && state.summertimeFirstDayNumber <= state.dayNumber &&
         state.dayNumber <= state.summertimeLastDayNumber;
}

void applySummertime(const ProgramState& state, double& hours) {
  if (isSummertimeDay(state)) hours += 1.0;
}

ClockOffset applyClock(const ProgramState& state, double& hours) {
  constexpr double secondsPerHour = 3600;
  if (state.clockRule == nullptr) {
    const bool summertime = isSummertimeDay(state);
    if (summertime) hours += 1.0;
    // Clamped: a typed time zone may be any number.
    return {roundToInt32(state.calcTimeZone * secondsPerHour + (summertime ? secondsPerHour : 0)),
            summertime};
  }
  // Taken before hours is changed, and it may leave 0..24: 0.5 h in a zone at +1 asks for -0.5 h
  // UT of the same date.
  const double utHours = hours - state.calcTimeZone;
  const ClockOffset clock =
      state.clockRule->offsetAt(state.calcYear, state.calcMonth, state.calcDay, utHours);
  // Whole seconds: an hour of summertime adds exactly 1.0, as the window's rule does.
  const std::int32_t added = clock.offsetSeconds - state.clockStandardSeconds;
  // With a standard offset of 3600 and 7200 in force, 3600 seconds are added, which is 1.0 h.
  if (added != 0) hours += added / secondsPerHour;
  return clock;
}

// Needs clockRule to be set, and runs before the date's times are computed, because they rest on
// calcTimeZone.
bool beginClockDay(ProgramState& state) {
  const ClockDay day = state.clockRule->clockDay(state.calcYear, state.calcMonth, state.calcDay);
  // The text conversion is skipped while the standard offset stays the same. Day 1 always takes
  // it, so a calcTimeZone left from before cannot survive a matching offset.
  if (day.standardOffsetSeconds != state.clockStandardSeconds || state.dayNumber == 1) {
    state.clockStandardSeconds = day.standardOffsetSeconds;
    state.calcTimeZone = numericValue(numberTextDouble(day.standardOffsetSeconds / 3600.0));
  }
  // Cleared for a date that does not exist, which makes beginLaterNoon do nothing.
  state.clockLaterNoonSeconds = day.dateExists ? day.laterNoonStandardSeconds : std::nullopt;
  return day.dateExists;
}

void beginLaterNoon(ProgramState& state) {
  if (!state.clockLaterNoonSeconds) return;
  // Changed together with calcTimeZone: beginClockDay compares this value to notice that the first
  // standard time has to be restored.
  state.clockStandardSeconds = *state.clockLaterNoonSeconds;
  state.calcTimeZone = numericValue(numberTextDouble(state.clockStandardSeconds / 3600.0));
}
