// Summertime: the window's rule (the two change days of the year and the
// added hour), or the clock of a zone of the world's zone database.
#pragma once

#include <cstdint>
#include <string>

#include "solar/program_state.h"
#include "solar/progress.h"

// The window's rule for `year`: the first summertime day is the last Sunday
// of summertimeStartMonth, the last one the day before the last Sunday of
// summertimeEndMonth (any month numbers; 13 or 0 count as 31-day months).
// Writes their days of the month and their day numbers in the year
// (dayOfYear, so leapYear must be decided). The days are found whatever
// summertimeMode is; only the progress line that names them depends on it.
void findSummertimeDays(ProgramState& state, Progress& progress);
// With a zone's clock (clockRule) the progress line names the zone's own
// summertime of the year instead: " summertime in ZONE: from  8 . 3 . to
// 31 . 10 . 2026", or " no summertime in ZONE in 2026".

// A zone's summertime periods of the computed year as the printed sheet
// and the progress line write them: "from  8 . 3 . to  31 . 10 " pieces
// ("until D . M " for one that began the year before, joined by ". and ",
// "all the year" when it never ends), and the clock's lead in the first
// one. Empty periods: no summertime in that year. leapYear must be decided.
struct ZoneSummertime {
  std::string periods;
  std::int32_t addedSeconds = 0;
};
ZoneSummertime zoneSummertime(const ProgramState& state, const ClockYear& year);

// Whether the window's rule puts the computed day (dayNumber) in summertime:
// summertimeMode 1 and the day number from the first to the last
// summertime day. The period does not wrap round the year: with the first
// day after the last one no day gets the hour.
bool isSummertimeDay(const ProgramState& state);
// hours: a local time of the computed day, hours. Adds 1 on a summertime day.
void applySummertime(const ProgramState& state, double& hours);

// hours: a local standard time of the computed date (calcTimeZone). Turns it
// into the local clock time and returns the offset in force then: the
// window's rule adds its hour to the whole summertime day; a zone's clock
// adds its summertime at that very instant (so a change in the middle of a
// day is kept too). Nothing is added where there is no summertime.
ClockOffset applyClock(const ProgramState& state, double& hours);

// With a zone's clock: its standard time of the computed date becomes
// calcTimeZone, read from its number text as a typed time zone is read (so
// 5.5 typed and a zone at +5:30 give the same bits). Returns whether the
// zone's clocks show the date at all.
bool beginClockDay(ProgramState& state);
// Also keeps the date's later noon (clockLaterNoonSeconds) where the clocks
// show it twice. beginLaterNoon then makes that noon's standard time the
// computed date's (calcTimeZone), for its second solar day; beginClockDay
// again gives the date its first standard time back.
void beginLaterNoon(ProgramState& state);
