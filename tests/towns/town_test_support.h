// Helpers for the town register tests: town files built in memory, and
// comparisons that print the first difference readably.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "solar/program_state.h"
#include "towns/town_record.h"

namespace towntest {

// What the seek shows on the screen, prompts with their "? ".
inline const std::string exactPrompt = "                 ...continue by button <ENTER>? ";
inline const std::string numberPrompt =
    " by which town number do you want to continue calculation?  No. <ENTER>!? ";
inline const std::string partialLine = " only a part of the letters are corresponding:";
inline const std::string partialPrompt =
    "            ...continue by button <ENTER>  ...exit by <e> <ENTER>? ";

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

inline std::string visible(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

// Whole byte streams: on a difference, the offset and the bytes around it.
inline void expectSameBytes(std::string_view expected, std::string_view actual) {
  if (expected == actual) return;
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  std::size_t from = i < 16 ? 0 : i - 16;
  ADD_FAILURE() << "bytes differ at offset " << i << " (expected " << expected.size()
                << " bytes, got " << actual.size() << ")\n  expected: ..."
                << visible(expected.substr(std::min(from, expected.size()), 40))
                << "\n  actual:   ..." << visible(actual.substr(std::min(from, actual.size()), 40));
}

// Whole lists of lines: on a difference, the first differing line.
inline void expectSameLines(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
  if (expected == actual) return;
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  ADD_FAILURE() << "lines differ at line " << i + 1 << " (expected " << expected.size()
                << " lines, got " << actual.size() << ")\n  expected: \""
                << (i < expected.size() ? visible(expected[i]) : std::string("<none>"))
                << "\"\n  actual:   \""
                << (i < actual.size() ? visible(actual[i]) : std::string("<none>")) << "\"";
}

inline std::string pad(std::string_view s, std::size_t width) {
  std::string out(s);
  out.resize(width, ' ');
  return out;
}

// The screen line of a town row below 1000, written out column by column
// (from 1000 on the number alone fills columns 1 to 6).
inline std::string rowLine(int n, std::string_view name, std::string_view longitude = "",
                           std::string_view latitude = "", std::string_view timeZone = "") {
  std::string number = " " + std::to_string(n) + " ";
  if (number.size() < 5) number.resize(5, ' ');
  return number + pad(name, 21) + "     " + pad(longitude, 10) + "  " + pad(latitude, 10) + "  " +
         pad(timeZone, 5);
}

}  // namespace towntest
