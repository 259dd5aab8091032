// Helpers for the town file's tests: town records and town files built in
// memory. Comparisons go through fixture::firstDifference and
// fixture::firstLineDifference.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/fixture_json.h"
#include "towns/town_record.h"

namespace towntest {

inline std::string record(std::string_view name, std::string_view longitude,
                          std::string_view latitude, std::string_view timeZone) {
  TownRecord r;
  r.name = name;
  r.longitude = longitude;
  r.latitude = latitude;
  r.timeZone = timeZone;
  return encodeTownRecord(r);
}

// A file of towns named TOWN1, TOWN2, ... with distinct coordinates.
inline std::string numberedTowns(int count) {
  std::string file;
  for (int i = 1; i <= count; ++i)
    file +=
        record("TOWN" + std::to_string(i), std::to_string(i) + ".1", std::to_string(i) + ".2", "1");
  return file;
}

inline std::string pad(std::string_view s, std::size_t width) {
  std::string out(s);
  out.resize(width, ' ');
  return out;
}

// Three towns of the load and save tests.
inline const std::string ulm = record("ULM", "9.5900", "48.2400", "1");
inline const std::string bonn = record("BONN", "7.0600", "50.4400", "1");
inline const std::string kiel = record("KIEL", "10.0800", "54.2000", "1");

// A town record numbered i: longitude "i.1", latitude "i.2", time zone 1.
inline std::string town(std::string_view name, int i) {
  return record(name, std::to_string(i) + ".1", std::to_string(i) + ".2", "1");
}
}  // namespace towntest
