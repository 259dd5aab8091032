// What the two crossings of an altitude are called: sunrise and sunset at the
// horizon, dawn and dusk at the twilight altitudes (civil at -6 degrees,
// nautical at -12, astronomical at -18), and the days without one, in the
// words the sheet, the chart and the calendar use.
#pragma once

#include <string>

#include "output/document_language.h"

struct EventNames {
  bool horizon = true;       // the sun's centre at or within a degree of the horizon
  std::string rise;          // "sunrise", "civil dawn"
  std::string set;           // "sunset", "civil dusk"
  std::string noRise;        // a span without the morning crossing: "no sunrise", "no civil dawn"
  std::string noSet;         // and without the evening one: "no sunset", "no civil dusk"
  std::string staysBelow;    // the day the sun does not climb to the altitude, in words
  std::string staysAbove;    // the day it does not sink to it
  std::string below;         // the sun below the altitude: "night", "sun below -6°"
  std::string above;         // and above it: "day", "sun above -6°"
  std::string altitudeText;  // "0.002444°", "−6°"; "−0,5°" in French
};

// The names at an altitude of the sun's centre, in degrees. Within a degree
// of the horizon (0.002444, 0, -0.833333) the crossings are sunrise and
// sunset; -6, -12 and -18 are the civil, nautical and astronomical dawn and
// dusk; any other altitude below is dawn and dusk at its depth, any other
// above names the sun passing it. In `language`, where its catalog has the
// words.
EventNames eventNames(double altitude, const DocumentLanguage& language = englishLanguage());

// "Sunrise" from "sunrise", "Świt" from "świt": the first letter in
// capitals, for the letters of Latin scripts (other scripts have none).
std::string capitalized(std::string text);
