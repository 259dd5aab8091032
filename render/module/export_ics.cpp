// The export as iCalendar. libical builds the components and writes them:
// line folding, escaping and the VTIMEZONE are its job.
#include "render/module/export_ics.h"

#include <libical/ical.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "output/event_names.h"
#include "output/export_json.h"
#include "output/export_text.h"

namespace {

constexpr const char* productId = "-//sunrise//exact sunrise and sunset//EN";
constexpr const char* uidDomain = "@sunrise";
constexpr const char* laterNoonUidMark = "-2";
constexpr std::string_view riseKind = "sunrise";
constexpr std::string_view setKind = "sunset";
constexpr std::string_view noRiseKind = "no-sunrise";
// The events' words in English, as the catalogs name them. At the horizon;
// other altitudes name their crossings (see Titles).
constexpr std::string_view riseTitle = "Sunrise";
constexpr std::string_view setTitle = "Sunset";
constexpr std::string_view belowTitle = "No sunrise: the sun stays below";
constexpr std::string_view aboveTitle = "No sunset: the sun stays above";
constexpr std::string_view calendarTitle = "Sunrise and sunset";
constexpr std::string_view belowAltitude = "{noRise}: the sun stays below {altitude}";
constexpr std::string_view aboveAltitude = "{noSet}: the sun stays above {altitude}";
constexpr std::string_view bothTitle = "{rise} and {set}";
constexpr std::string_view unsettledNote =
    " The calculation of this day did not settle: this time may be a second or more off.";
constexpr std::string_view modelText = "Model: {description} Accuracy: {accuracy}";
constexpr std::string_view placeWords = "(longitude {longitude}, latitude {latitude})";
constexpr std::string_view timedText = "{title} at {place}: {clock}, {meaning}.";
constexpr std::string_view allDayText = "{title} at {place}: {meaning}.";
constexpr std::string_view computedWith = " Computed with the {model}.";
constexpr std::string_view reminderText = "{title} in {minutes} minutes: {clock}";

const DocumentLanguage& languageOf(const IcsOptions& options) {
  return options.language != nullptr ? *options.language : englishLanguage();
}

// The model of a table whose model is not the classic one, in words.
std::string modelNote(const ExportTable& table, const DocumentLanguage& language) {
  return filledIn(translated(language, modelText),
                  {{"description", translated(language, table.modelDescription)},
                   {"accuracy", modelAccuracyText(table, language)}});
}

// The events' titles at the table's altitude: "Civil dawn", "Civil dusk",
// "No civil dawn: the sun stays below \u22126\u00b0" at -6 degrees.
struct Titles {
  std::string rise, set, below, above, calendar;
};

Titles titlesAt(double altitude, const DocumentLanguage& language) {
  const EventNames n = eventNames(altitude, language);
  auto tr = [&](std::string_view english) { return translated(language, english); };
  if (n.horizon)
    return {tr(riseTitle), tr(setTitle), tr(belowTitle), tr(aboveTitle), tr(calendarTitle)};
  return {
      capitalized(n.rise), capitalized(n.set),
      capitalized(
          filledIn(tr(belowAltitude), {{"noRise", n.noRise}, {"altitude", n.altitudeText}})),
      capitalized(filledIn(tr(aboveAltitude), {{"noSet", n.noSet}, {"altitude", n.altitudeText}})),
      capitalized(filledIn(tr(bothTitle), {{"rise", n.rise}, {"set", n.set}}))};
}

struct ComponentDeleter {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// Bytes a UID keeps as they are; every other byte is written as %XX. The
// minus sign is one of the others: '-' separates the parts, so that no part
// can end where another begins ("X" at -1 and "X-" at 1 are two places).
bool plainUidByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
}

std::string uidPart(std::string_view text) {
  constexpr char hex[] = "0123456789ABCDEF";
  std::string part;
  for (char c : text) {
    if (plainUidByte(c)) {
      part += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      part += '%';
      part += hex[byte >> 4];
      part += hex[byte & 0xf];
    }
  }
  return part;
}

icaltimetype utcTime(std::int64_t unixSeconds) {
  return icaltime_from_timet_with_zone(static_cast<time_t>(unixSeconds), 0,
                                       icaltimezone_get_utc_timezone());
}

// The local clock fields of `seconds` after the midnight that opens `date`,
// as a time without a zone.
icaltimetype localTime(std::chrono::year_month_day date, std::int64_t seconds) {
  const LocalClock c = localClock(date, seconds);
  icaltimetype t = icaltime_null_time();
  t.year = static_cast<int>(c.date.year());
  t.month = static_cast<int>(static_cast<unsigned>(c.date.month()));
  t.day = static_cast<int>(static_cast<unsigned>(c.date.day()));
  t.hour = c.hour;
  t.minute = c.minute;
  t.second = c.second;
  return t;
}

struct Zone {
  icaltimezone* zone = nullptr;  // null: times in UTC
  std::string name;
};

// The year of the local date `seconds` after the midnight that opens `date`.
int localYear(std::chrono::year_month_day date, std::int64_t seconds) {
  constexpr std::int64_t secondsPerDay = 86400;
  const std::int64_t days = seconds / secondsPerDay - (seconds % secondsPerDay < 0 ? 1 : 0);
  return static_cast<int>(
      std::chrono::year_month_day{std::chrono::sys_days(date) + std::chrono::days(days)}.year());
}

// Whether libical can write every date and time of the day's events: their
// local dates and the UTC dates of their instants.
bool writableDay(const ExportDay& day) {
  auto writable = [](int year) { return year >= firstIcsYear && year <= lastIcsYear; };
  if (!writable(static_cast<int>(day.date.year()))) return false;
  if (day.times.crossing != SunCrossing::crosses) return true;
  const std::int64_t seconds[] = {day.times.riseSeconds, day.times.setSeconds};
  const std::int32_t offsets[] = {day.times.riseOffsetSeconds, day.times.setOffsetSeconds};
  for (int i = 0; i < 2; ++i) {
    if (!writable(localYear(day.date, seconds[i]))) return false;
    // The instant's UTC date: the same clock time moved by the offset.
    if (!writable(localYear(day.date, seconds[i] - offsets[i]))) return false;
  }
  return true;
}

// DTSTART at the local clock time the table shows, in the zone when its
// rules give the same instant, otherwise in UTC.
icalproperty* startProperty(const Zone& zone, std::chrono::year_month_day date,
                            std::int64_t seconds, std::int32_t offset) {
  const std::int64_t instant = unixTime(date, seconds, offset);
  if (zone.zone != nullptr) {
    const icaltimetype local = localTime(date, seconds);
    if (icaltime_as_timet_with_zone(local, zone.zone) == instant) {
      icalproperty* p = icalproperty_new_dtstart(local);
      icalproperty_add_parameter(p, icalparameter_new_tzid(zone.name.c_str()));
      return p;
    }
  }
  return icalproperty_new_dtstart(utcTime(instant));
}

std::string withName(std::string_view title, const ExportPlace& place,
                     const DocumentLanguage& language) {
  std::string text(title);
  if (!place.name.empty()) text += listSeparator(language) + place.name;
  return text;
}

std::string placeText(const ExportTable& table, const DocumentLanguage& language) {
  std::string text = table.place.name.empty() ? std::string() : table.place.name + " ";
  text += filledIn(translated(language, placeWords), {{"longitude", table.place.longitudeTyped},
                                                      {"latitude", table.place.latitudeTyped}});
  return text;
}

// " Computed with the precise model.", or nothing for the classic one.
std::string modelWords(const ExportTable& table, const DocumentLanguage& language) {
  if (table.modelName.empty()) return "";
  return filledIn(translated(language, computedWith),
                  {{"model", translated(language, table.modelName)}});
}

icalcomponent* newEvent(const ExportTable& table, const ExportDay& day, std::string_view kind,
                        std::int64_t stamp) {
  icalcomponent* event = icalcomponent_new_vevent();
  icalcomponent_add_property(event, icalproperty_new_uid(eventUid(table, day, kind).c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(utcTime(stamp)));
  icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
  return event;
}

Component timedEvent(const ExportTable& table, const ExportDay& day, const IcsOptions& options,
                     const Zone& zone, bool rise) {
  const std::int64_t seconds = rise ? day.times.riseSeconds : day.times.setSeconds;
  const std::int32_t offset = rise ? day.times.riseOffsetSeconds : day.times.setOffsetSeconds;
  const DocumentLanguage& language = languageOf(options);
  const Titles titles = titlesAt(table.altitude, language);
  const std::string& title = rise ? titles.rise : titles.set;
  const std::string clock = isoLocalTime(day.date, seconds, offset);
  icalcomponent* event = newEvent(table, day, rise ? riseKind : setKind, options.stamp);
  icalcomponent_add_property(event, startProperty(zone, day.date, seconds, offset));
  icalcomponent_add_property(
      event, icalproperty_new_summary(withName(title, table.place, language).c_str()));
  std::string description = filledIn(translated(language, timedText),
                                     {{"title", title},
                                      {"place", placeText(table, language)},
                                      {"clock", clock},
                                      {"meaning", altitudeMeaning(table.altitude, language)}});
  if (!day.times.settled) description += translated(language, unsettledNote);
  description += modelWords(table, language);
  icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
  if (options.remindMinutes) {
    icalcomponent* alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(-60 * *options.remindMinutes);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    const std::string reminder =
        filledIn(translated(language, reminderText),
                 {{"title", title},
                  {"minutes", withDigits(language, std::to_string(*options.remindMinutes))},
                  {"clock", clock}});
    icalcomponent_add_property(alarm, icalproperty_new_description(reminder.c_str()));
    icalcomponent_add_component(event, alarm);
  }
  return Component(event);
}

Component allDayEvent(const ExportTable& table, const ExportDay& day, const IcsOptions& options) {
  const DocumentLanguage& language = languageOf(options);
  const Titles titles = titlesAt(table.altitude, language);
  const std::string& title =
      day.times.crossing == SunCrossing::staysBelow ? titles.below : titles.above;
  icalcomponent* event = newEvent(table, day, noRiseKind, options.stamp);
  icaltimetype date = icaltime_null_date();
  date.year = static_cast<int>(day.date.year());
  date.month = static_cast<int>(static_cast<unsigned>(day.date.month()));
  date.day = static_cast<int>(static_cast<unsigned>(day.date.day()));
  icalcomponent_add_property(event, icalproperty_new_dtstart(date));
  icalcomponent_add_property(
      event, icalproperty_new_summary(withName(title, table.place, language).c_str()));
  const std::string description =
      filledIn(translated(language, allDayText),
               {{"title", title},
                {"place", placeText(table, language)},
                {"meaning", altitudeMeaning(table.altitude, language)}}) +
      modelWords(table, language);
  icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
  return Component(event);
}

// Appends the component as libical writes it.
void appendText(std::string& ics, icalcomponent* component) {
  char* text = icalcomponent_as_ical_string_r(component);
  ics += text;
  std::free(text);
}

}  // namespace

std::string eventUid(const ExportTable& table, const ExportDay& day, std::string_view kind) {
  // The second solar day of a date the clocks repeat has events of its own.
  return isoDate(day.date) + (day.laterNoon ? laterNoonUidMark : "") + "-" + std::string(kind) +
         "-" + uidPart(table.place.name) + "-" + uidPart(table.place.longitudeTyped) + "-" +
         uidPart(table.place.latitudeTyped) + "-" + uidPart(table.altitudeTyped) + uidDomain;
}

bool exportIcs(const ExportTable& table, const IcsOptions& options, std::string& ics,
               std::string& complaint) {
  for (const ExportDay& day : table.days) {
    if (writableDay(day)) continue;
    complaint = "the calendar library writes no dates after the year " +
                std::to_string(lastIcsYear) + ", and the events of " + isoDate(day.date) +
                " fall past it: export --format=ics takes the years up to " +
                std::to_string(lastIcsYear);
    return false;
  }
  Zone zone;
  Component calendar(icalcomponent_new_vcalendar());
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(productId));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
  const DocumentLanguage& language = languageOf(options);
  icalproperty* name = icalproperty_new_x(
      withName(titlesAt(table.altitude, language).calendar, table.place, language).c_str());
  icalproperty_set_x_name(name, "X-WR-CALNAME");
  icalcomponent_add_property(calendar.get(), name);
  // Another model than the classic is named in the calendar's description.
  if (!table.modelDescription.empty()) {
    icalproperty* about = icalproperty_new_x(modelNote(table, language).c_str());
    icalproperty_set_x_name(about, "X-WR-CALDESC");
    icalcomponent_add_property(calendar.get(), about);
  }

  if (!table.place.zoneName.empty()) {
    icaltimezone* builtin = icaltimezone_get_builtin_timezone(table.place.zoneName.c_str());
    // UTC and GMT are the library's UTC itself, which has no VTIMEZONE: their
    // events are written in UTC, as without a zone.
    if (builtin != icaltimezone_get_utc_timezone()) {
      zone.name = table.place.zoneName;
      zone.zone = builtin;
      icalcomponent* definition = zone.zone ? icaltimezone_get_component(zone.zone) : nullptr;
      if (definition == nullptr) {
        complaint = "the calendar library does not know the time zone '" + zone.name + "'";
        return false;
      }
      // The zone under its own name, as the events name it.
      icalcomponent* copy = icalcomponent_new_clone(definition);
      icalproperty_set_tzid(icalcomponent_get_first_property(copy, ICAL_TZID_PROPERTY),
                            zone.name.c_str());
      icalcomponent_add_component(calendar.get(), copy);
    }
  }

  // The calendar's head as libical writes it, then each event written as
  // it is made and let go, so that the memory holds one event, not the
  // calendar: the same bytes as the whole calendar written at once.
  ics.clear();
  appendText(ics, calendar.get());
  constexpr std::string_view calendarEnd = "END:VCALENDAR\r\n";
  if (ics.size() < calendarEnd.size() ||
      std::string_view(ics).substr(ics.size() - calendarEnd.size()) != calendarEnd) {
    complaint = "the calendar library wrote no calendar";
    return false;
  }
  ics.resize(ics.size() - calendarEnd.size());
  // Room for all the events at the size of the first, with a little to
  // spare: the text grows once, not by doubling.
  std::size_t events = 0;
  for (const ExportDay& day : table.days) {
    if (day.times.riseOnly || day.times.setOnly)
      events += (day.times.riseOnly && options.rises) + (day.times.setOnly && options.sets);
    else if (day.times.crossing != SunCrossing::crosses)
      events += options.rises || options.sets;
    else
      events += options.rises + options.sets;
  }
  const std::size_t head = ics.size();
  bool reserved = false;
  auto append = [&](Component event) {
    appendText(ics, event.get());
    if (reserved) return;
    reserved = true;
    const std::size_t first = ics.size() - head;
    ics.reserve(head + (first + first / 32) * events + calendarEnd.size());
  };
  for (const ExportDay& day : table.days) {
    // A day of one crossing has that one event.
    if (day.times.riseOnly || day.times.setOnly) {
      if (day.times.riseOnly && options.rises) append(timedEvent(table, day, options, zone, true));
      if (day.times.setOnly && options.sets) append(timedEvent(table, day, options, zone, false));
      continue;
    }
    if (day.times.crossing != SunCrossing::crosses) {
      if (options.rises || options.sets) append(allDayEvent(table, day, options));
      continue;
    }
    if (options.rises) append(timedEvent(table, day, options, zone, true));
    if (options.sets) append(timedEvent(table, day, options, zone, false));
  }
  ics += calendarEnd;
  return true;
}
