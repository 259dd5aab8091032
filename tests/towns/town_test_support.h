// Helpers for the town register tests: town files built in memory, the
// seek's prompts and the screen line of a town. Comparisons go through
// fixture::firstDifference and fixture::firstLineDifference.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "solar/program_state.h"
#include "tests/support/fixture_json.h"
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
