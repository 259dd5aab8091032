// The iCalendar export, read back with libical: the events, their instants,
// the alarms, the UIDs that a second import finds again, and the zone.
#include "render/module/export_ics.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "output/export_text.h"
#include "tests/output/export_sample.h"

namespace {

using export_test::smallTable;

struct ReadEvent {
  std::string uid;
  std::string summary;
  std::string description;
  std::int64_t start = 0;  // seconds since 1970 UTC; all-day: the date at 00:00 UTC
  bool allDay = false;
  std::string tzid;               // empty: written in UTC
  std::vector<int> alarmOffsets;  // seconds of each trigger, before the event negative
};

struct ReadCalendar {
  std::vector<ReadEvent> events;
  int timezones = 0;
};

ReadCalendar readBack(const std::string& ics) {
  ReadCalendar read;
  icalcomponent* calendar = icalparser_parse_string(ics.c_str());
  if (calendar == nullptr) {
    ADD_FAILURE() << "libical cannot read the calendar";
    return read;
  }
  read.timezones = icalcomponent_count_components(calendar, ICAL_VTIMEZONE_COMPONENT);
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    ReadEvent event;
    event.uid = icalcomponent_get_uid(e);
    event.summary = icalcomponent_get_summary(e);
    event.description = icalcomponent_get_description(e);
    icalproperty* start = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
    icalparameter* tzid = icalproperty_get_first_parameter(start, ICAL_TZID_PARAMETER);
    if (tzid != nullptr) event.tzid = icalparameter_get_tzid(tzid);
    // The start resolved against the calendar's own VTIMEZONE.
    const icaltimetype t = icalcomponent_get_dtstart(e);
    event.allDay = icaltime_is_date(t) != 0;
    event.start = static_cast<std::int64_t>(
        icaltime_as_timet_with_zone(t, t.zone ? t.zone : icaltimezone_get_utc_timezone()));
    for (icalcomponent* a = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT);
         a != nullptr; a = icalcomponent_get_next_component(e, ICAL_VALARM_COMPONENT)) {
      icalproperty* trigger = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
      event.alarmOffsets.push_back(
          icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration));
    }
    read.events.push_back(event);
  }
  icalcomponent_free(calendar);
  return read;
}

std::string ics(const ExportTable& table, const IcsOptions& options) {
  std::string text, complaint;
  EXPECT_TRUE(exportIcs(table, options, text, complaint)) << complaint;
  return text;
}

constexpr std::int64_t summerRise = 1782012511;  // 2026-06-21T05:28:31+02:00
constexpr std::int64_t summerSet = 1782069970;   // 2026-06-21T21:26:10+02:00
constexpr std::int64_t polarDay = 1782086400;    // 2026-06-22
constexpr std::int64_t farRise = 1798671475;     // 2026-12-30T23:57:55+01:00
constexpr std::int64_t farSet = 1798758059;      // 2027-01-01T00:00:59+01:00

TEST(ExportIcs, OneEventAtTheExactSecondOfEachRiseAndSetWithItsAlarm) {
  struct Case {
    std::string zone;
    bool rises, sets;
    std::optional<int> remind;
    std::vector<std::int64_t> starts;
  };
  const Case cases[] = {
      {"", true, true, 10, {summerRise, summerSet, polarDay, farRise, farSet}},
      {"Europe/Zurich", true, true, 10, {summerRise, summerSet, polarDay, farRise, farSet}},
      {"", true, false, std::nullopt, {summerRise, polarDay, farRise}},
      {"Europe/Zurich", false, true, 0, {summerSet, polarDay, farSet}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone + (c.rises ? " rises" : "") + (c.sets ? " sets" : ""));
    ExportTable table = smallTable();
    table.place.zoneName = c.zone;
    const ReadCalendar read = readBack(ics(table, {c.rises, c.sets, c.remind, summerRise}));
    EXPECT_EQ(read.timezones, c.zone.empty() ? 0 : 1);
    ASSERT_EQ(read.events.size(), c.starts.size());
    for (std::size_t i = 0; i < c.starts.size(); ++i) {
      const ReadEvent& e = read.events[i];
      EXPECT_EQ(e.start, c.starts[i]) << e.uid;
      EXPECT_EQ(e.allDay, c.starts[i] == polarDay) << e.uid;
      if (e.allDay) {
        EXPECT_TRUE(e.alarmOffsets.empty()) << e.uid;
        EXPECT_EQ(e.summary, "No sunset: the sun stays above, ZÜRICH");
        continue;
      }
      EXPECT_EQ(e.tzid, c.zone) << e.uid;
      // The last day of the sample did not settle, and its events say so.
      const bool unsettled = c.starts[i] == farRise || c.starts[i] == farSet;
      EXPECT_EQ(e.description.find("did not settle") != std::string::npos, unsettled)
          << e.description;
      if (c.remind)
        EXPECT_EQ(e.alarmOffsets, std::vector<int>{-60 * *c.remind}) << e.uid;
      else
        EXPECT_TRUE(e.alarmOffsets.empty()) << e.uid;
    }
  }
}

// The events are written one by one as they are made; the file is the
// calendar as libical writes it whole, byte for byte.
TEST(ExportIcs, TheCalendarIsAsTheLibraryWritesItWhole) {
  struct Case {
    std::string zone;
    bool rises, sets;
    std::optional<int> remind;
    std::string model;
  };
  const Case cases[] = {
      {"", true, true, 10, ""},
      {"Europe/Zurich", true, true, 10, ""},
      {"Europe/Zurich", false, true, std::nullopt, "precise model"},
      {"UTC", true, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone + (c.rises ? " rises" : "") + (c.sets ? " sets" : "") + c.model);
    ExportTable table = smallTable();
    table.place.zoneName = c.zone;
    if (!c.model.empty()) {
      table.modelName = c.model;
      table.modelDescription = "a description of the model";
      table.modelAccuracy = "within a second";
    }
    const std::string written = ics(table, {c.rises, c.sets, c.remind, summerRise});
    icalcomponent* whole = icalparser_parse_string(written.c_str());
    ASSERT_NE(whole, nullptr);
    char* again = icalcomponent_as_ical_string_r(whole);
    EXPECT_EQ(written, std::string(again));
    std::free(again);
    icalcomponent_free(whole);
  }
}

TEST(ExportIcs, UidsAreStableAcrossExportsAndDifferBetweenEvents) {
  const ExportTable table = smallTable();
  const ReadCalendar first = readBack(ics(table, {true, true, 10, summerRise}));
  const ReadCalendar again = readBack(ics(table, {true, true, 10, summerRise + 86400}));
  ASSERT_EQ(first.events.size(), again.events.size());
  std::set<std::string> uids;
  for (std::size_t i = 0; i < first.events.size(); ++i) {
    EXPECT_EQ(first.events[i].uid, again.events[i].uid);
    uids.insert(first.events[i].uid);
  }
  EXPECT_EQ(uids.size(), first.events.size());
  EXPECT_EQ(first.events[0].uid, "2026-06-21-sunrise-Z%C3%9CRICH-8.3200-47.2200-0.002444@sunrise");
  EXPECT_EQ(first.events[1].uid, "2026-06-21-sunset-Z%C3%9CRICH-8.3200-47.2200-0.002444@sunrise");
  EXPECT_EQ(first.events[2].uid,
            "2026-06-22-no-sunrise-Z%C3%9CRICH-8.3200-47.2200-0.002444@sunrise");
  // Another altitude is another table: its events do not replace these.
  ExportTable civil = table;
  civil.altitudeTyped = "-6";
  EXPECT_NE(readBack(ics(civil, {true, true, 10, summerRise})).events[0].uid, first.events[0].uid);
}

TEST(ExportIcs, UidsOfDifferentPlacesNeverMeet) {
  struct Case {
    std::string name, longitude, latitude, altitude;
    std::string uid;  // of the first event
  } cases[] = {
      {"X", "-1", "47", "0", "2026-06-21-sunrise-X-%2D1-47-0@sunrise"},
      {"X-", "1", "47", "0", "2026-06-21-sunrise-X%2D-1-47-0@sunrise"},
      {"X", "1", "-47", "0", "2026-06-21-sunrise-X-1-%2D47-0@sunrise"},
      {"X-1", "47", "", "0", "2026-06-21-sunrise-X%2D1-47--0@sunrise"},
      {"X", "1-47", "", "0", "2026-06-21-sunrise-X-1%2D47--0@sunrise"},
      {"X", "-1", "", "-2", "2026-06-21-sunrise-X-%2D1--%2D2@sunrise"},
      {"X", "", "1", "--2", "2026-06-21-sunrise-X--1-%2D%2D2@sunrise"},
      {"A B%", "8", "47", "0", "2026-06-21-sunrise-A%20B%25-8-47-0@sunrise"},
  };
  std::set<std::string> uids;
  for (const Case& c : cases) {
    ExportTable table = smallTable();
    table.place.name = c.name;
    table.place.longitudeTyped = c.longitude;
    table.place.latitudeTyped = c.latitude;
    table.altitudeTyped = c.altitude;
    const ReadCalendar read = readBack(ics(table, {true, true, 10, summerRise}));
    ASSERT_FALSE(read.events.empty());
    EXPECT_EQ(read.events[0].uid, c.uid);
    EXPECT_EQ(eventUid(table, table.days[0], "sunrise"), c.uid);
    EXPECT_TRUE(uids.insert(c.uid).second) << c.uid;
  }
}

TEST(ExportIcs, TheLibrarysOwnUtcZonesAreWrittenInUtc) {
  struct Case {
    std::string zone;
    std::int32_t offset;
    std::string tzid;  // of the events; empty: in UTC
    std::string start;
  } cases[] = {
      {"UTC", 0, "", "DTSTART:20260621T052831Z\r\n"},
      {"GMT", 0, "", "DTSTART:20260621T052831Z\r\n"},
      {"Etc/UTC", 0, "Etc/UTC", "DTSTART;TZID=Etc/UTC:20260621T052831\r\n"},
      {"Etc/GMT-2", 7200, "Etc/GMT-2", "DTSTART;TZID=Etc/GMT-2:20260621T052831\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    ExportTable table = smallTable();
    table.place.zoneName = c.zone;
    table.days.resize(1);
    ExportDay& day = table.days[0];
    day.times.riseOffsetSeconds = day.times.setOffsetSeconds = c.offset;
    std::string text, complaint;
    ASSERT_TRUE(exportIcs(table, {true, true, std::nullopt, summerRise}, text, complaint))
        << complaint;
    EXPECT_NE(text.find(c.start), std::string::npos) << text;
    const ReadCalendar read = readBack(text);
    EXPECT_EQ(read.timezones, c.tzid.empty() ? 0 : 1);
    ASSERT_EQ(read.events.size(), 2u);
    EXPECT_EQ(read.events[0].start, unixTime(day.date, day.times.riseSeconds, c.offset));
    EXPECT_EQ(read.events[1].start, unixTime(day.date, day.times.setSeconds, c.offset));
    for (const ReadEvent& e : read.events) EXPECT_EQ(e.tzid, c.tzid) << e.uid;
  }
}

// libical writes no time after the year 3000 (it would write
// 00000000T000000): such a period is refused, up to its last second.
TEST(ExportIcs, RefusesTimesPastTheYear3000) {
  struct Case {
    int year;
    unsigned month, day;
    std::int32_t setSeconds, offset;
    std::string zone;
    bool written;
  } cases[] = {
      {3000, 12, 31, 16 * 3600, 3600, "", true},
      {3000, 12, 31, 23 * 3600 + 59 * 60 + 59, 0, "", true},
      {3000, 12, 31, 86400, 0, "", false},              // the set's local date is 3001
      {3000, 12, 31, 20 * 3600, -5 * 3600, "", false},  // its UTC date is 3001
      {3000, 12, 31, 16 * 3600, 19800, "Asia/Kolkata", true},
      {3001, 1, 1, 16 * 3600, 3600, "", false},
      {4000, 6, 21, 16 * 3600, 19800, "Asia/Kolkata", false},
      {9999, 12, 31, 16 * 3600, 3600, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + std::to_string(c.setSeconds) + " " + c.zone);
    ExportTable table = smallTable();
    table.place.zoneName = c.zone;
    table.days.resize(1);
    ExportDay& day = table.days[0];
    day.date = export_test::ymd(c.year, c.month, c.day);
    day.times.riseSeconds = 8 * 3600;
    day.times.setSeconds = c.setSeconds;
    day.times.riseOffsetSeconds = day.times.setOffsetSeconds = c.offset;
    std::string text, complaint;
    EXPECT_EQ(exportIcs(table, {}, text, complaint), c.written) << complaint;
    EXPECT_EQ(text.find("00000000T000000"), std::string::npos);
    if (c.written) {
      EXPECT_TRUE(complaint.empty()) << complaint;
      EXPECT_EQ(readBack(text).events.size(), 2u);
    } else {
      EXPECT_EQ(complaint,
                "the calendar library writes no dates after the year 3000, and the events of " +
                    isoDate(day.date) +
                    " fall past it: export --format=ics takes the years up to 3000");
    }
  }
}

TEST(ExportIcs, LeavesLineFoldingAndEscapingToTheLibrary) {
  ExportTable table = smallTable();
  table.place.name = "A, B; C";
  const std::string text = ics(table, {true, true, 10, summerRise});
  EXPECT_NE(text.find("SUMMARY:Sunrise\\, A\\, B\\; C\r\n"), std::string::npos);
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    EXPECT_LE(end - at, 75u) << text.substr(at, end - at);
  EXPECT_EQ(readBack(text).events[0].summary, "Sunrise, A, B; C");
}

TEST(ExportIcs, TheTitlesNameTheCrossingsOfTheAltitude) {
  struct Case {
    double altitude;
    const char* rise;
    const char* set;
    const char* above;
    const char* calendar;
  };
  const Case cases[] = {
      {0.002444, "Sunrise, ZÜRICH", "Sunset, ZÜRICH", "No sunset: the sun stays above, ZÜRICH",
       "Sunrise and sunset, ZÜRICH"},
      {-0.833333, "Sunrise, ZÜRICH", "Sunset, ZÜRICH", "No sunset: the sun stays above, ZÜRICH",
       "Sunrise and sunset, ZÜRICH"},
      {-6, "Civil dawn, ZÜRICH", "Civil dusk, ZÜRICH",
       "No civil dusk: the sun stays above \u22126\u00b0, ZÜRICH",
       "Civil dawn and civil dusk, ZÜRICH"},
      {-18, "Astronomical dawn, ZÜRICH", "Astronomical dusk, ZÜRICH",
       "No astronomical dusk: the sun stays above \u221218\u00b0, ZÜRICH",
       "Astronomical dawn and astronomical dusk, ZÜRICH"},
  };
  for (const Case& c : cases) {
    ExportTable table = smallTable();
    table.altitude = c.altitude;
    const std::string text = ics(table, {true, true, std::nullopt, summerRise});
    const ReadCalendar read = readBack(text);
    ASSERT_EQ(read.events.size(), 5u);
    EXPECT_EQ(read.events[0].summary, c.rise) << c.altitude;
    EXPECT_EQ(read.events[1].summary, c.set) << c.altitude;
    EXPECT_EQ(read.events[2].summary, c.above) << c.altitude;
    EXPECT_EQ(read.events[0].description.rfind(std::string(c.rise).substr(0, 6), 0), 0u)
        << read.events[0].description;
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    icalproperty* name = icalcomponent_get_first_property(calendar, ICAL_X_PROPERTY);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(icalproperty_get_x(name), c.calendar);
    icalcomponent_free(calendar);
  }
}

TEST(ExportIcs, RefusesAZoneTheLibraryDoesNotKnow) {
  ExportTable table = smallTable();
  table.place.zoneName = "Mars/Olympus";
  std::string text, complaint;
  EXPECT_FALSE(exportIcs(table, {}, text, complaint));
  EXPECT_EQ(complaint, "the calendar library does not know the time zone 'Mars/Olympus'");
}

}  // namespace
