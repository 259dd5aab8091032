// The export as JSON, written by hand: a fixed shape of objects, texts and
// numbers, with the numbers in their shortest exact form.
#include "output/export_json.h"

#include <cmath>
#include <cstdio>

#include "output/export_text.h"

namespace {

struct NamedAltitude {
  double degrees;
  std::string_view meaning;
};
// The altitudes the window's help names.
constexpr NamedAltitude namedAltitudes[] = {
    {0.002444, "the sun's centre at the topocentric horizon, without refraction"},
    {-0.833333, "the sun's upper limb at the horizon, with the usual refraction"},
    {-6, "civil twilight: the sun's centre 6 degrees below the horizon"},
    {-12, "nautical twilight: the sun's centre 12 degrees below the horizon"},
    {-18, "astronomical twilight: the sun's centre 18 degrees below the horizon"},
};
// A typed altitude reads back as the double nearest to its digits; this only
// absorbs that last bit.
constexpr double sameAltitude = 1e-9;

// Any other altitude, by its degrees.
constexpr std::string_view atHorizon = "the sun's centre at the horizon, without refraction";
constexpr std::string_view degreesAbove = "the sun's centre {degrees} degrees above the horizon";
constexpr std::string_view degreesBelow = "the sun's centre {degrees} degrees below the horizon";

// What the precise model assumes after the known clocks; "{name}" stands for
// a figure.
constexpr std::string_view laterClocksText =
    "After {date}, the end of the known clocks, UT1 - UTC is taken as 0 and TT - UT1 goes on by "
    "the Espenak-Meeus extrapolation of Delta T, joined to its last value: the times hold while "
    "leap seconds keep UT1 - UTC within 0.9 s, and where they are given up they are off by as "
    "much as UT1 then drifts from UTC. By {year} the extrapolation's spread ({spread} s against "
    "Delta T held at its last value) moves the times by up to {times} s at latitudes up to 60 "
    "degrees, more where the sun grazes the altitude.";
constexpr std::string_view dateWithYear = "{dayAndMonth} {year}";
constexpr std::string_view unknownLastDay = "the last date of the leap second list";

// Seconds as the accuracy text writes them: "0.05", "3", "1854".
std::string secondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

constexpr std::string_view nullText = "null";

std::string member(std::string_view name, std::string_view value) {
  return jsonString(name) + ": " + std::string(value);
}

std::string optionalText(std::string_view text) {
  return text.empty() ? std::string(nullText) : jsonString(text);
}

// julian: the table has days before the Gregorian calendar, and every day
// gets julianDate (null from 15 October 1582 on).
std::string dayObject(const ExportDay& day, bool julian) {
  const bool times = day.times.crossing == SunCrossing::crosses;
  const std::int64_t length = times ? dayLengthSeconds(day) : 0;
  std::string o = "{";
  o += member("date", jsonString(isoDate(day.date))) + ", ";
  if (julian) {
    o += member("julianDate",
                day.julianDate ? jsonString(isoDate(*day.julianDate)) : std::string(nullText)) +
         ", ";
  }
  o += member("weekday", jsonString(weekdayName(day.date))) + ", ";
  o += member("sunrise", hasSunrise(day.times)
                             ? jsonString(isoLocalTime(day.date, day.times.riseSeconds,
                                                       day.times.riseOffsetSeconds))
                             : std::string(nullText)) +
       ", ";
  o += member("sunset", hasSunset(day.times)
                            ? jsonString(isoLocalTime(day.date, day.times.setSeconds,
                                                      day.times.setOffsetSeconds))
                            : std::string(nullText)) +
       ", ";
  o += member("dayLength", times ? jsonString(durationText(length)) : std::string(nullText)) + ", ";
  o += member("dayLengthSeconds", times ? std::to_string(length) : std::string(nullText)) + ", ";
  o += member("utcOffset", jsonString(isoOffsetText(day.times.riseOffsetSeconds))) + ", ";
  o += member("summertime", day.times.riseSummertime ? "true" : "false") + ", ";
  o += member("status", jsonString(statusText(day.times))) + ", ";
  o += member("settled", day.times.settled ? "true" : "false");
  return o + "}";
}

}  // namespace

std::string altitudeMeaning(double degrees, const DocumentLanguage& language) {
  for (const NamedAltitude& a : namedAltitudes)
    if (std::fabs(degrees - a.degrees) < sameAltitude) return translated(language, a.meaning);
  if (degrees == 0) return translated(language, atHorizon);
  return filledIn(translated(language, degrees > 0 ? degreesAbove : degreesBelow),
                  {{"degrees", numberIn(language, shortestNumber(std::fabs(degrees)))}});
}

std::string modelAccuracyText(const ExportTable& table, const DocumentLanguage& language) {
  std::string text = translated(language, table.modelAccuracy);
  if (!table.laterClocks) return text;
  const LaterClocks& later = *table.laterClocks;
  const auto year = [&](int y) { return withDigits(language, std::to_string(y)); };
  std::string known = translated(language, unknownLastDay);
  if (later.knownUntil) {
    const std::chrono::year_month_day& d = *later.knownUntil;
    known = filledIn(translated(language, dateWithYear),
                     {{"dayAndMonth", dayAndMonth(language, static_cast<int>(unsigned(d.month())),
                                                  static_cast<int>(unsigned(d.day())))},
                      {"year", year(static_cast<int>(d.year()))}});
  }
  return text + " " +
         filledIn(translated(language, laterClocksText),
                  {{"date", known},
                   {"year", year(later.year)},
                   {"spread", numberIn(language, secondsText(later.spreadSeconds))},
                   {"times", numberIn(language, secondsText(later.timesSeconds))}});
}

std::string jsonString(std::string_view text) {
  constexpr char hex[] = "0123456789abcdef";
  std::string s = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      s += '\\';
      s += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      s += "\\u00";
      s += hex[byte >> 4];
      s += hex[byte & 0xf];
    } else {
      s += c;
    }
  }
  return s + "\"";
}

std::string exportJson(const ExportTable& table) {
  const ExportPlace& place = table.place;
  const bool zone = !place.zoneName.empty();
  std::string j = "{\n";
  j += "  " + member("place", "{\n");
  j += "    " + member("name", jsonString(place.name)) + ",\n";
  j += "    " + member("longitude", shortestNumber(place.longitude)) + ",\n";
  j += "    " + member("latitude", shortestNumber(place.latitude)) + ",\n";
  j += "    " + member("longitudeTyped", jsonString(place.longitudeTyped)) + ",\n";
  j += "    " + member("latitudeTyped", jsonString(place.latitudeTyped)) + ",\n";
  j += "    " +
       member("timeZone", zone ? std::string(nullText) : shortestNumber(place.timeZoneHours)) +
       ",\n";
  j += "    " + member("timeZoneTyped", optionalText(zone ? "" : place.timeZoneTyped)) + ",\n";
  j += "    " + member("zone", optionalText(place.zoneName)) + ",\n";
  j += "    " + member("summertime", optionalText(zone ? "" : place.summertime)) + "\n";
  j += "  },\n";
  j += "  " + member("altitude", "{\n");
  j += "    " + member("degrees", shortestNumber(table.altitude)) + ",\n";
  j += "    " + member("typed", jsonString(table.altitudeTyped)) + ",\n";
  j += "    " + member("meaning", jsonString(altitudeMeaning(table.altitude))) + "\n";
  j += "  },\n";
  j += "  " + member("model", "{\n");
  const bool classic = table.modelDescription.empty();
  j += "    " +
       member("description", jsonString(classic ? modelDescription : table.modelDescription)) +
       ",\n";
  j += "    " + member("accuracy", jsonString(classic ? modelAccuracy : modelAccuracyText(table))) +
       "\n";
  j += "  },\n";
  j += "  " + member("days", "[");
  const bool julian = hasJulianDates(table);
  for (std::size_t i = 0; i < table.days.size(); ++i) {
    j += i == 0 ? "\n    " : ",\n    ";
    j += dayObject(table.days[i], julian);
  }
  j += table.days.empty() ? "]\n" : "\n  ]\n";
  return j + "}\n";
}
