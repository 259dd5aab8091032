// Numbers written as text: the one module every screen and printer line uses.
//
// Number text: a sign position (blank for zero and positive, "-" for
// negative), then the digits without leading zeros. Reals carry at most 7
// (single precision) or 15 (double precision) significant digits, rounded
// half up on the last digit, without trailing zeros or trailing point, and
// without a zero before the point (0.5 is ".5"). Values too large or too
// small for that plain form use an exponent form: "1.5E+07" for single,
// "1.5D+20" for double precision.
#pragma once

#include <cstdint>
#include <string>

std::string numberText(std::int64_t value);
std::string numberTextSingle(double value);  // the value is rounded to single first
std::string numberTextDouble(double value);

// Number item: the number text followed by one blank (" 1995 ").
std::string numberItem(std::int64_t value);
std::string numberItemSingle(double value);
std::string numberItemDouble(double value);

// "##." : two places right-aligned and a full stop (" 5."); "##. " adds a blank.
std::string twoPlaceDot(std::int64_t value);
std::string twoPlaceDotBlank(std::int64_t value);
