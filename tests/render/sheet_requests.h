// Years computed for the sheet tests: a town typed as the window takes it,
// with a zone's clock or a typed time zone, at an altitude, and the export
// table of its days, as the exports take them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "output/export_table.h"
#include "platform/model/code_page.h"
#include "render/year_chart.h"
#include "solar/progress.h"
#include "solar/year_computation.h"
#include "zones/zone_clock.h"

namespace sheet_test {

struct Request {
  const char* id;
  int year;
  const char* town;  // UTF-8
  const char* longitude;
  const char* latitude;
  const char* zone;  // a zone of the database, or "" for the typed time zone
  const char* timeZone;
  const char* summertime;  // "no" or "yes", with the typed time zone
  const char* altitude;
};

// Zürich with both clock changes, Sydney in the south (summertime at both
// ends of the year), Tromsø with polar night and midnight sun, Reykjavík
// and Tromsø at -6 degrees (dusk after midnight), Singapore without
// summertime, Apia in the year its clocks skip 30 December, and the
// reference town with a typed time zone and Europe's rule.
inline const Request requests[] = {
    {"zurich", 2026, "Zürich", "8.3200", "47.2200", "Europe/Zurich", "", "no", "0.002444"},
    {"sydney", 2026, "Sydney", "151.1236", "-33.5200", "Australia/Sydney", "", "no", "-0.833333"},
    {"tromso", 2026, "Tromsø", "18.5719", "69.3858", "Europe/Oslo", "", "no", "0.002444"},
    {"tromso-civil", 2026, "Tromsø", "18.5719", "69.3858", "Europe/Oslo", "", "no", "-6"},
    {"reykjavik-civil", 2026, "Reykjavík", "-21.5700", "64.0900", "Atlantic/Reykjavik", "", "no",
     "-6"},
    {"singapore", 2026, "Singapore", "103.5100", "1.1700", "Asia/Singapore", "", "no", "0.002444"},
    {"apia", 2011, "Apia", "-171.4400", "-13.5000", "Pacific/Apia", "", "no", "0.002444"},
    {"reference", 1995, "REFERENCE TOWN", "8.2359", "47.4559", "", "1", "yes", "0.002444"},
};

inline const Request& request(std::string_view id) {
  for (const Request& r : requests)
    if (id == r.id) return r;
  ADD_FAILURE() << "no request " << id;
  return requests[0];
}

// The year's days as the exports take them, and its chart.
struct Computed {
  ExportTable table;
  render::ChartData chart;
};

inline Computed computed(const Request& r) {
  ProgramState state;
  std::unique_ptr<ZoneClock> clock;
  if (*r.zone != '\0') {
    ZoneFound found = findZone(r.zone);
    EXPECT_EQ(found.fault, ZoneFault::none) << found.message;
    clock = std::move(found.clock);
    state.clockRule = clock.get();
  }
  state.year = static_cast<std::int16_t>(r.year);
  state.sunAltitude = std::stod(r.altitude);
  if (std::string_view(r.summertime) == "yes") {
    state.summertimeMode = 1;
    state.summertimeStartMonth = 3;
    state.summertimeEndMonth = 10;
  }
  bool complete = false;
  state.townName = platform::cp850Of(r.town, complete);
  state.longitudeText = r.longitude;
  state.latitudeText = r.latitude;
  state.timeZoneText = *r.zone != '\0' ? "0" : r.timeZone;
  if (clock) {
    // The zone's standard time when the year begins, as --zone types it.
    state.timeZoneText =
        std::to_string(clock->clockYear(r.year).standardAtStartSeconds / 3600.0).substr(0, 5);
  }
  QuietProgress quiet;
  computeYear(state, quiet);
  Computed c;
  c.chart = render::yearChart(state);
  ExportTable& t = c.table;
  t.place.name = r.town;
  t.place.longitudeTyped = r.longitude;
  t.place.latitudeTyped = r.latitude;
  t.place.longitude = state.longitudeDecimal;
  t.place.latitude = state.latitudeDecimal;
  t.place.timeZoneTyped = *r.zone != '\0' ? "" : r.timeZone;
  t.place.timeZoneHours = state.timeZoneValue;
  t.place.zoneName = r.zone;
  t.place.summertime = *r.zone != '\0' ? "" : r.summertime;
  t.altitudeTyped = r.altitude;
  t.altitude = state.sunAltitude;
  using namespace std::chrono;
  appendComputedDays(state, year{r.year} / January / 1, year{r.year} / December / 31, t.days);
  return c;
}

inline ExportTable computedTable(const Request& r) { return computed(r).table; }

}  // namespace sheet_test
