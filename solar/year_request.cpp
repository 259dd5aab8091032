// Reading a year request into the program state, with the window's refusals.
#include "solar/year_request.h"

#include <cmath>

#include "solar/numeric_value.h"
#include "solar/year_computation.h"

namespace {

constexpr std::int16_t standardStartMonth = 3;
constexpr std::int16_t standardEndMonth = 10;
// Drivers 1 to 5 have their own set-up; every other number prints as 6.
constexpr std::int16_t lastOwnDriver = 5;
constexpr std::int16_t fallbackDriver = 6;

RequestReading refusal(std::string_view message, std::string_view title, bool inputReached) {
  return {RequestReading::Outcome::refused, std::string(message), title, inputReached};
}

// A zone's standard time when the year begins, as the time zone would be
// typed.
std::string zoneTimeZoneText(const ClockRule& clock, int year) {
  const int seconds = clock.clockDay(year, 1, 1).standardOffsetSeconds;
  return typedHoursText(static_cast<int>(std::lround(seconds / 60.0)));
}

}  // namespace

std::string zoneYearMessage(int year) {
  return "A time zone's clock is known for the years " + std::to_string(firstRequestYear) + " to " +
         std::to_string(lastRequestYear) + " only, not for " + std::to_string(year) + "!";
}

RequestReading readYearRequest(const YearRequest& request, ProgramState& state,
                               std::string_view missingTownMessage) {
  state.clockRule = request.clock;
  if (!request.driver) return refusal(noDriverMessage, noDriverTitle, false);
  state.printerDriver = *request.driver;

  state.sunAltitude = numericValue(request.altitude);

  // A year beyond the 16-bit range cannot be held; it is refused like a missing one.
  const double yearValue = numericValue(request.year);
  if (!fitsInt16(yearValue)) return refusal(noYearMessage, stopTitle, false);
  state.year = roundToInt16(yearValue);
  if (state.year == 0) return refusal(noYearMessage, stopTitle, false);
  if (request.clock != nullptr && (state.year < firstRequestYear || state.year > lastRequestYear))
    return refusal(zoneYearMessage(state.year), stopTitle, false);

  state.summertimeMode = 0;
  if (request.summertime == SummertimeChoice::yes) {
    state.summertimeMode = 1;
    state.summertimeStartMonth = standardStartMonth;
    state.summertimeEndMonth = standardEndMonth;
  }
  if (request.summertime == SummertimeChoice::individual) {
    if (!request.months) return {RequestReading::Outcome::needsMonths, {}, {}, false};
    state.summertimeMode = 1;
    state.summertimeStartMonth = request.months->start;
    state.summertimeEndMonth = request.months->end;
  }

  if (state.printerDriver < 1 || state.printerDriver > lastOwnDriver)
    state.printerDriver = fallbackDriver;

  const std::string timeZone =
      request.clock ? zoneTimeZoneText(*request.clock, state.year) : request.timeZone;
  if (request.town.empty() || request.longitude.empty() || request.latitude.empty() ||
      timeZone.empty())
    return refusal(missingTownMessage, stopTitle, true);
  state.townName = request.town;
  state.longitudeText = request.longitude;
  state.latitudeText = request.latitude;
  state.timeZoneText = timeZone;

  switch (checkPlace(state)) {
    case PlaceFault::none:
      return {RequestReading::Outcome::accepted, {}, {}, true};
    case PlaceFault::longitude:
      return refusal(longitudeRangeMessage, stopTitle, true);
    case PlaceFault::latitude:
      return refusal(latitudeRangeMessage, stopTitle, true);
    case PlaceFault::timeZone:
      return refusal(timeZoneRangeMessage, stopTitle, true);
  }
  return refusal(timeZoneRangeMessage, stopTitle, true);
}
