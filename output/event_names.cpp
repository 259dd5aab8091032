// The names of the crossings at an altitude.
#include "output/event_names.h"

#include <cmath>

#include "output/export_text.h"

namespace {

struct Twilight {
  double degrees;
  const char* kind;
};
constexpr Twilight twilights[] = {{-6, "civil"}, {-12, "nautical"}, {-18, "astronomical"}};
// A typed altitude reads back as the double nearest to its digits; this only
// absorbs that last bit.
constexpr double sameAltitude = 1e-9;
// Up to a degree from the horizon the crossings are still rise and set.
constexpr double horizonBand = 1;

constexpr const char* minusSign = "\u2212";
constexpr const char* degreeSign = "\u00b0";

std::string degreesText(double degrees) {
  return (degrees < 0 ? std::string(minusSign) : std::string()) +
         shortestNumber(std::fabs(degrees)) + degreeSign;
}

}  // namespace

std::string capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

EventNames eventNames(double altitude) {
  EventNames n;
  n.altitudeText = degreesText(altitude);
  const std::string depth = shortestNumber(std::fabs(altitude)) + degreeSign;
  if (std::fabs(altitude) < horizonBand) {
    n.horizon = true;
    n.rise = "sunrise";
    n.set = "sunset";
    n.noRise = "no sunrise";
    n.noSet = "no sunset";
    n.staysBelow = "the sun stays below the horizon all day";
    n.staysAbove = "the sun stays above the horizon all day";
    n.below = "night";
    n.above = "day";
    return n;
  }
  n.horizon = false;
  n.below = "sun below " + n.altitudeText;
  n.above = "sun above " + n.altitudeText;
  if (altitude > 0) {
    n.rise = "sun up to " + n.altitudeText;
    n.set = "sun down to " + n.altitudeText;
    n.noRise = "sun not up to " + n.altitudeText;
    n.noSet = "sun not down to " + n.altitudeText;
    n.staysBelow = "the sun stays lower than " + depth + " above the horizon all day";
    n.staysAbove = "the sun stays higher than " + depth + " above the horizon all day";
    return n;
  }
  std::string kind;
  for (const Twilight& t : twilights)
    if (std::fabs(altitude - t.degrees) < sameAltitude) kind = std::string(t.kind) + " ";
  n.rise = kind + "dawn";
  n.set = kind + "dusk";
  n.noRise = "no " + n.rise;
  n.noSet = "no " + n.set;
  n.staysBelow =
      "the sun stays more than " + depth + " below the horizon all day (" + n.noRise + ")";
  n.staysAbove = "the sun never sinks " + depth + " below the horizon (" + n.noSet + ")";
  return n;
}
