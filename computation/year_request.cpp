// Reading a year request into the program state, with the window's refusals.
#include "computation/year_request.h"

#include <cmath>

#include "solar/numeric_value.h"
#include "solar/year_computation.h"

namespace {

constexpr std::int16_t standardStartMonth = 3;
constexpr std::int16_t standardEndMonth = 10;

RequestReading refusal(std::string_view message, std::string_view title, bool inputReached) {
  return {RequestReading::Outcome::refused, std::string(message), title, inputReached, {}};
}

// The longitude and the latitude lose a leading minus before they are read.
std::size_t coordinateLength(std::string_view text) {
  if (!text.empty() && text[0] == '-') return 1 + numberLength(text.substr(1));
  return numberLength(text);
}

// The blanks that fill a field are no part of what was typed.
std::string_view withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The first number of the request that is read only partly, in the order
// of the reading; "" when every one is read whole.
std::string partlyReadNumber(const YearRequest& request, const ProgramState& state) {
  struct Number {
    std::string_view what;
    std::string text;
    bool coordinate;
  };
  const Number numbers[] = {
      {"altitude", request.altitude, false},
      {"year", request.year, false},
      {"longitude", state.longitudeText.str(), true},
      {"latitude", state.latitudeText.str(), true},
      {"time zone", request.clock ? std::string() : state.timeZoneText.str(), false},
  };
  for (const Number& n : numbers) {
    const std::size_t read = n.coordinate ? coordinateLength(n.text) : numberLength(n.text);
    const std::string_view rest = std::string_view(n.text).substr(read);
    if (rest.find_first_not_of(" \t\r\n") != std::string_view::npos)
      return partlyReadMessage(n.what, withoutTrailingBlanks(n.text), read);
  }
  return "";
}

// A year refused for its range, as its message names it: the whole number,
// or the text as typed when no 64-bit number holds it.
std::string shownYear(double year, std::string_view typed) {
  if (std::fabs(year) < 1e15) return std::to_string(static_cast<long long>(year));
  return std::string(withoutTrailingBlanks(typed));
}

}  // namespace

std::string partlyReadMessage(std::string_view what, std::string_view text, std::size_t read) {
  const std::string quoted = "\"" + std::string(text) + "\"";
  std::string message = "The " + std::string(what) + " " + quoted;
  if (read == 0)
    message += " is no number.";
  else
    message += " is a number only as far as \"" + std::string(text.substr(0, read)) + "\".";
  message += " Please input the " + std::string(what) + " as a number alone";
  // A decimal comma is the likeliest slip: name the point it needs.
  if (const std::size_t comma = text.find(','); comma != std::string_view::npos && comma == read) {
    std::string pointed(text);
    pointed[comma] = '.';
    if (readsWhole(pointed)) message += " (with a decimal point: " + pointed + ")";
  }
  return message + "!";
}

std::string zoneYearMessage(int year) { return zoneYearMessage(std::to_string(year)); }

std::string unlistedZoneYearMessage(std::string_view zone, int year) {
  return "the zone database of this system holds the clock changes of " + std::string(zone) +
         " only up to " + std::to_string(lastListedZoneYear) + ", not for " + std::to_string(year);
}

std::string zoneYearMessage(std::string_view year) {
  return "A time zone's clock is known for the years " + std::to_string(firstRequestYear) + " to " +
         std::to_string(lastRequestYear) + " only, not for " + std::string(year) + "!";
}

RequestReading readYearRequest(const YearRequest& request, ProgramState& state,
                               std::string_view missingTownMessage,
                               std::optional<YearLimits> limits) {
  state.clockRule = request.clock;
  if (!request.driver) return refusal(noDriverMessage, noDriverTitle, false);
  state.printerDriver = *request.driver;

  state.sunAltitude = numericValue(request.altitude);

  const double yearValue = numericValue(request.year);
  const bool fits = fitsInt16(yearValue);
  if (fits) state.year = roundToInt16(yearValue);
  const double year = roundHalfEven(yearValue);
  const auto outside = [year](int first, int last) {
    return !(year >= first && year <= last);  // a year that is no number too
  };
  if (limits && outside(limits->first, limits->last)) {
    RequestReading reading{RequestReading::Outcome::yearOutsideRange, {}, {}, false, {}};
    reading.yearShown = shownYear(year, request.year);
    return reading;
  }
  if (fits && state.year == 0) return refusal(noYearMessage, stopTitle, false);
  if (request.clock != nullptr && outside(firstRequestYear, lastRequestYear))
    return refusal(zoneYearMessage(shownYear(year, request.year)), stopTitle, false);
  // A year beyond the 16-bit range cannot be held; it is refused like a missing one.
  if (!fits) return refusal(noYearMessage, stopTitle, false);
  // A year whose clock changes the system's zone files do not list.
  if (request.clock != nullptr) {
    if (const ClockYear clock = request.clock->clockYear(state.year); !clock.known)
      return refusal(unlistedZoneYearMessage(clock.zoneName, state.year), stopTitle, false);
  }

  state.summertimeMode = 0;
  if (request.summertime == SummertimeChoice::yes) {
    state.summertimeMode = 1;
    state.summertimeStartMonth = standardStartMonth;
    state.summertimeEndMonth = standardEndMonth;
  }
  if (request.summertime == SummertimeChoice::individual) {
    if (!request.months) return {RequestReading::Outcome::needsMonths, {}, {}, false, {}};
    state.summertimeMode = 1;
    state.summertimeStartMonth = request.months->start;
    state.summertimeEndMonth = request.months->end;
  }

  state.printerDriver = printedDriver(state.printerDriver);

  const std::string timeZone =
      request.clock ? standardTimeZoneText(*request.clock, state.year) : request.timeZone;
  if (request.town.empty() || request.longitude.empty() || request.latitude.empty() ||
      timeZone.empty())
    return refusal(missingTownMessage, stopTitle, true);
  state.townName = request.town;
  state.longitudeText = request.longitude;
  state.latitudeText = request.latitude;
  state.timeZoneText = timeZone;

  switch (checkPlace(state)) {
    case PlaceFault::none:
      break;
    case PlaceFault::longitude:
      return refusal(longitudeRangeMessage, stopTitle, true);
    case PlaceFault::latitude:
      return refusal(latitudeRangeMessage, stopTitle, true);
    case PlaceFault::timeZone:
      // A zone's standard time is no typed number: the local mean time of
      // a place at the date line was up to 15 hours and a quarter from
      // Greenwich (Alaska's before 1867).
      if (request.clock == nullptr) return refusal(timeZoneRangeMessage, stopTitle, true);
      break;
  }
  if (const std::string partly = partlyReadNumber(request, state); !partly.empty())
    return refusal(partly, stopTitle, true);
  return {RequestReading::Outcome::accepted, {}, {}, true, {}};
}
