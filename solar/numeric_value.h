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

// How many characters at the start of `text` the reading above takes: the
// characters of the number with the blanks among and before them. What
// follows is what the reading ignores; a text without a number gives 0.
// numberLength("47,22") is 2, numberLength(" 1 2 x") is 4, numberLength("1 ")
// is 1 (the trailing blank is skipped, not read).
std::size_t numberLength(std::string_view text);

// True when the reading takes all of `text` but blanks after it: a text
// without a number, such as "abc", is not read whole; an empty or blank one is.
bool readsWhole(std::string_view text);

// The plain forms of a number that the command line takes. A decimal is a
// text without any blank that the reading above takes whole and that holds
// a number: an optional sign (+ or -), digits with at most one decimal
// point ("8.2359", "-8.2359", "+1", ".5", "5."), an optional exponent
// ("1E3", "2D-2"), or a hexadecimal or octal integer ("&H1F", "&O17"). A
// whole number is an optional sign and digits alone ("1995", "-44", "+7").
enum class NumberForm { decimal, whole };
bool isPlainNumber(std::string_view text, NumberForm form);

// Storing a real into a whole-number field: nearest integer, halves to the
// even one. Values beyond the field's range are clamped (never undefined).
std::int16_t roundToInt16(double x);
std::int32_t roundToInt32(double x);
// The same rounding without a width: nearest integer, halves to even, as a real.
double roundHalfEven(double x);
// True when x rounds into the 16-bit range.
bool fitsInt16(double x);
