// Decimal degrees in the form the window takes them: degrees.minutesseconds.
#pragma once

#include <string>

namespace places {

// `degrees` (decimal, west and south negative, |degrees| <= 180) as
// D.MMSS with four decimals: rounded to the nearest second (a half second
// away from zero), 60 seconds carried into the minutes and 60 minutes into
// the degrees. 73.85 gives "73.5100", -21.95 gives "-21.5700", 8.999999
// gives "9.0000"; a value that rounds to 0 seconds has no sign. The text
// fits the window's 10-character coordinate boxes.
std::string typedFromDegrees(double degrees);

}  // namespace places
