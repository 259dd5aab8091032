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
  if (text.empty()) return text;
  if (text[0] >= 'a' && text[0] <= 'z') {
    text[0] = static_cast<char>(text[0] - 32);
    return text;
  }
  if (text.size() < 2) return text;
  // Two bytes of UTF-8: U+00E0 to U+00FE (but the division sign) are the
  // small letters of U+00C0 to U+00DE; in U+0100 to U+017E a capital and
  // its small letter stand side by side, the capital first.
  const auto lead = static_cast<unsigned char>(text[0]);
  const auto next = static_cast<unsigned char>(text[1]);
  if (lead < 0xc3 || lead > 0xc5 || (next & 0xc0) != 0x80) return text;
  unsigned code = ((lead & 0x1fu) << 6) | (next & 0x3fu);
  const bool evenCapitals = (code >= 0x100 && code <= 0x137) || (code >= 0x14a && code <= 0x177);
  const bool oddCapitals = (code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17e);
  if (code >= 0xe0 && code <= 0xfe && code != 0xf7)
    code -= 0x20;
  else if ((evenCapitals && code % 2 == 1) || (oddCapitals && code % 2 == 0))
    code -= 1;
  else
    return text;
  text[0] = static_cast<char>(0xc0 | (code >> 6));
  text[1] = static_cast<char>(0x80 | (code & 0x3f));
  return text;
}

EventNames eventNames(double altitude, const DocumentLanguage& language) {
  auto tr = [&](std::string_view english) { return translated(language, english); };
  EventNames n;
  // The figures in the language's digits and decimal separator.
  n.altitudeText = numberIn(language, degreesText(altitude));
  const std::string depth = numberIn(language, shortestNumber(std::fabs(altitude))) + degreeSign;
  if (std::fabs(altitude) < horizonBand) {
    n.horizon = true;
    n.rise = tr("sunrise");
    n.set = tr("sunset");
    n.noRise = tr("no sunrise");
    n.noSet = tr("no sunset");
    n.staysBelow = tr("the sun stays below the horizon all day");
    n.staysAbove = tr("the sun stays above the horizon all day");
    n.below = tr("night");
    n.above = tr("day");
    return n;
  }
  n.horizon = false;
  const std::initializer_list<std::pair<std::string_view, std::string>> at = {
      {"altitude", n.altitudeText}, {"depth", depth}};
  n.below = filledIn(tr("sun below {altitude}"), at);
  n.above = filledIn(tr("sun above {altitude}"), at);
  if (altitude > 0) {
    n.rise = filledIn(tr("sun up to {altitude}"), at);
    n.set = filledIn(tr("sun down to {altitude}"), at);
    n.noRise = filledIn(tr("sun not up to {altitude}"), at);
    n.noSet = filledIn(tr("sun not down to {altitude}"), at);
    n.staysBelow = filledIn(tr("the sun stays lower than {depth} above the horizon all day"), at);
    n.staysAbove = filledIn(tr("the sun stays higher than {depth} above the horizon all day"), at);
    return n;
  }
  // Each kind of twilight by its whole name, as a language says it.
  std::string kind;
  for (const Twilight& t : twilights)
    if (std::fabs(altitude - t.degrees) < sameAltitude) kind = std::string(t.kind) + " ";
  n.rise = tr(kind + "dawn");
  n.set = tr(kind + "dusk");
  n.noRise = tr("no " + kind + "dawn");
  n.noSet = tr("no " + kind + "dusk");
  n.staysBelow =
      filledIn(tr("the sun stays more than {depth} below the horizon all day ({noRise})"),
               {{"depth", depth}, {"noRise", n.noRise}});
  n.staysAbove = filledIn(tr("the sun never sinks {depth} below the horizon ({noSet})"),
                          {{"depth", depth}, {"noSet", n.noSet}});
  return n;
}
