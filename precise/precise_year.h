// A year in the precise model, into the same tables the classic day loop
// fills: the day table's 13-character entries and the numbers behind them,
// with the classic's local days, clock and rounding, so that the sheets, the
// exports and the chart take it as they take a classic year.
#pragma once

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
    "table up to November 2022 and taken as 0 after it, so that later times can be up to 0.9 s "
    "off; before 1962 Delta T from the Espenak-Meeus polynomials; no refraction, as the "
    "altitude defines it.";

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
