// The year computation: typed town data to numbers, leap year, summertime
// days, and every day of the year into the day table, with its progress.
#pragma once

#include <string_view>

#include "solar/program_state.h"
#include "solar/progress.h"

// One blank and 79 stars: opens the calculation header and closes the
// computation's announcement.
inline constexpr std::string_view starLine =
    " *******************************************************************************";

// Steps up to setting the calculated marker; printing for CALC+PRINT is the
// caller's (runCalculation in app/calculation.h runs it right after).
void computeYear(ProgramState& state, Progress& progress);
void convertCoordinates(ProgramState& state);

// After computeYear: whether ESC stopped the day loop before the year's
// end, and the last day computed then (month and day, both 0 when it
// stopped before the first day).
struct StoppedDayLoop {
  bool stopped = false;
  int month = 0, day = 0;
};
StoppedDayLoop stoppedDayLoop(const ProgramState& state);

// Whether the current town's texts, read as convertCoordinates reads them
// (degrees.minutesseconds, decimal hours), name a place on the Earth: a
// longitude within 180 degrees either way, a latitude within 90, a time
// zone within 14 hours. The first field out of range, in box order.
enum class PlaceFault { none, longitude, latitude, timeZone };
inline constexpr double largestLongitude = 180;  // degrees
inline constexpr double largestLatitude = 90;    // degrees
inline constexpr double largestTimeZone = 14;    // hours
PlaceFault checkPlace(const ProgramState& state);

double degreesFromTyped(double v);
void loadWorkingFields(ProgramState& state);
void computeAllDays(ProgramState& state, Progress& progress);
