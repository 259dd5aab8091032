// A year in the precise model, into the same tables the classic day loop
// fills: the day table's 13-character entries and the numbers behind them,
// with the classic's local days, clock and rounding, so that the sheets, the
// exports and the chart take it as they take a classic year.
#pragma once

#include <string>
#include <string_view>

#include "precise/time_scales.h"
#include "solar/program_state.h"

namespace precise {

// What every output says of the model, with the accuracy the README
// states for it (README: The precise model), and its short name.
inline constexpr std::string_view preciseModelName = "precise model";
inline constexpr std::string_view preciseModelDescription =
    "The precise model: the geocentric apparent sun from ERFA (the Earth from eraEpv00, light "
    "time and aberration, IAU 2006/2000A precession-nutation, the Earth rotation angle), the "
    "civil clock on UTC, the Earth's turn on UT1, the ephemeris on TT; each day's sunrise and "
    "sunset bracketed between the sun's lowest and highest points and refined to below a "
    "millisecond; the times rounded to the nearest second.";
inline constexpr std::string_view preciseModelAccuracy =
    "Within a millisecond of the full evaluation of the same sun. UT1 - UTC from the published "
    "table up to November 2022 and taken as 0 after it, within 0.9 s while leap seconds keep it "
    "so; before 1962 the civil clock is UT1 and Delta T from the Espenak-Meeus polynomials, "
    "whose error moves only the sun's place (up to 5 ms of time per second of Delta T at "
    "latitudes up to 60 degrees); no refraction, as the altitude defines it.";

// What the accuracy of times up to the end of `lastYear` adds to
// preciseModelAccuracy: nothing (nullptr) while the year's end lies within
// the known clocks (TimeScales::knownUntilMjd); after them the row of
// futureClockBounds for that year (the first from that year on, the last
// beyond them), with which the outputs say what the extrapolated TT - UT1
// assumes and the error its spread leaves then.
const FutureClockBound* laterClockBound(const TimeScales& scales, int lastYear);

// The years the precise model computes: where its Earth (eraEpv00, made
// for 1900 to 2100) stays within an arcsecond of a planetary theory made
// for millennia (a tenth of a second of time at the horizon of the middle
// latitudes; 2 arcseconds by 3000, 14 by 4000, a minute by 5000), from the
// first whole year of the Gregorian calendar.
inline constexpr int firstPreciseYear = 1583;
inline constexpr int lastPreciseYear = 2600;
// "" for a year the precise model computes; otherwise why not, naming the
// span and the classic model.
std::string preciseYearRefusal(int year);

// The whole year as computeYear makes it (convertCoordinates, the leap
// year, the summertime days, loadWorkingFields; no progress, no ESC), then
// every date with the precise model's rise and set: the rise and the set of
// the date's solar day (its upper transit nearest to 12 h of the date's
// standard time, so also where the clock is a day from the sun's time),
// as local standard times from the date's midnight (below 0 or 24 and more
// where they fall on the day before or after, as in the classic), with the
// clock's summertime and the classic's rounding to the second. Every day is
// settled. A day with one crossing only (riseOnly, setOnly in DayTimes) has
// the entry of a day that stays above and its one time in the day times.
void computePreciseYear(ProgramState& state, const TimeScales& scales);

// The same for a state that computeYear's steps before the day loop have
// prepared (calcYear, the place, the clock): the day loop alone.
void computePreciseDays(ProgramState& state, const TimeScales& scales);

// computePreciseYear for the days from the key `firstKey` to `lastKey`
// (month * 100 + day) alone, the sun fitted over those days only: the
// other keys of the tables keep what they held, and the calculated marker
// is not set. The times are those of the whole year within the fit's
// fraction of a millisecond (a time half a second from its rounding may
// round the other way).
void computePreciseYearDays(ProgramState& state, const TimeScales& scales, int firstKey,
                            int lastKey);

}  // namespace precise
