// The day-loop reference: random places, years, altitudes, time zones and
// summertime settings, each run through the whole year computation, its day
// table reduced to one 64-bit FNV-1a hash. tests/fixtures/day-reference.txt
// holds the cases with the hashes the computation gave when the file was
// made, and the full entries of the first few cases; the test recomputes
// them all, so a change that moves a single second of any day fails.
// Shared by the test and by tests/tools/make_day_reference.cpp, which made
// the file.
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "solar/progress.h"
#include "solar/year_computation.h"

namespace day_reference {

// One case as typed into the window.
struct Case {
  int year = 0;
  std::string longitude;  // degrees.minutesseconds, signed, never blank inside
  std::string latitude;
  std::string timeZone;
  double altitude = 0;
  int summertimeMode = 0;
  int startMonth = 0;
  int endMonth = 0;
};

// Every key of the table in the order of the loop's months and days,
// 31 days a month: keys the loop never writes must stay blank.
inline std::vector<int> tableKeys() {
  std::vector<int> keys;
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day) keys.push_back(month * 100 + day);
  return keys;
}

// The day table of the case, the entries in the order of tableKeys().
inline std::vector<std::string> computeEntries(const Case& c) {
  ProgramState state;
  state.year = static_cast<std::int16_t>(c.year);
  state.sunAltitude = c.altitude;
  state.summertimeMode = static_cast<std::int16_t>(c.summertimeMode);
  state.summertimeStartMonth = static_cast<std::int16_t>(c.startMonth);
  state.summertimeEndMonth = static_cast<std::int16_t>(c.endMonth);
  state.townName = "REFERENCE";
  state.longitudeText = c.longitude;
  state.latitudeText = c.latitude;
  state.timeZoneText = c.timeZone;
  QuietProgress quiet;
  computeYear(state, quiet);
  std::vector<std::string> entries;
  for (int key : tableKeys()) entries.push_back(state.dayTable.at(key).str());
  return entries;
}

inline std::uint64_t fnv1a(const std::vector<std::string>& entries) {
  std::uint64_t h = 14695981039346656037ULL;
  for (const std::string& e : entries)
    for (unsigned char ch : e) {
      h ^= ch;
      h *= 1099511628211ULL;
    }
  return h;
}

// A case line: year, longitude, latitude, zone, altitude (17 digits, so
// it reads back to the same double), summertime mode, start and end month.
inline std::string caseText(const Case& c) {
  char altitude[40];
  std::snprintf(altitude, sizeof altitude, "%.17g", c.altitude);
  std::ostringstream out;
  out << c.year << ' ' << c.longitude << ' ' << c.latitude << ' ' << c.timeZone << ' ' << altitude
      << ' ' << c.summertimeMode << ' ' << c.startMonth << ' ' << c.endMonth;
  return out.str();
}

inline std::string hashText(std::uint64_t h) {
  char text[20];
  std::snprintf(text, sizeof text, "%016" PRIx64, h);
  return text;
}

// Reads the fields of caseText() from `in`; false at the end or on a bad line.
inline bool readCase(std::istream& in, Case& c) {
  std::string altitude;
  if (!(in >> c.year >> c.longitude >> c.latitude >> c.timeZone >> altitude >> c.summertimeMode >>
        c.startMonth >> c.endMonth))
    return false;
  c.altitude = std::strtod(altitude.c_str(), nullptr);
  return true;
}

}  // namespace day_reference
