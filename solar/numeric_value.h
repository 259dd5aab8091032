// The numeric value of a text, as every input box, prompt and file field
// reads it, and the rounding of a real into a whole-number field.
#pragma once

#include <cstdint>
#include <string_view>

// Blanks, tabs, line feeds and carriage returns are skipped wherever they
// stand (also inside the number). Then: optional sign, digits with an optional
// decimal point, optional exponent (E or D, either case, optional sign).
// Reading stops at the first character that cannot continue the number; a
// text without digits gives 0. "&H..." and "&O..." (or "&..." ) are read as
// hexadecimal and octal integers.
double numericValue(std::string_view text);

// True when the whole text (blanks aside) is one number in the form above, or
// holds nothing but blanks. A number prompt refuses anything else.
bool isNumberText(std::string_view text);

// Storing a real into a whole-number field: nearest integer, halves to the
// even one. Values beyond the field's range are clamped (never undefined).
std::int16_t roundToInt16(double x);
std::int32_t roundToInt32(double x);
// The same rounding without a width: nearest integer, halves to even, as a real.
double roundHalfEven(double x);
// True when x rounds into the 16-bit range.
bool fitsInt16(double x);
