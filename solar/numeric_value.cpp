// Reading numbers from texts, and rounding reals into whole-number fields.
#include "numeric_value.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Reads a number from text by stripping the blanks, picking a radix or a decimal scan from the
// first character, and handing back a Scan from which the public functions take either the value
// or the count of characters used. That count refers to the blank-free copy, so numberLength maps
// it back to the original text, and readsWhole and the decimal form of isPlainNumber build on that
// result. The rounding functions at the end do not depend on the scanning and share roundHalfEven.
bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string withoutBlanks(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (!isSkipped(c)) s.push_back(c);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Letters give 10 to 15 whatever the base, so the last comparison is what ends an octal number at
// '8' or 'a'.
int digitValue(char c, int base) {
  int v = -1;
  if (c >= '0' && c <= '9') v = c - '0';
  if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
  return v < base ? v : -1;
}

// A value beyond the range of a double is held at the largest finite one,
// so no infinity ever reaches a computation or a text.
double heldFinite(double v) {
  if (std::isinf(v)) return std::signbit(v) ? -DBL_MAX : DBL_MAX;
  return v;
}

struct Scan {
  double value = 0;
  // Stays 0 when no digit was found, which callers take as "no number".
  std::size_t used = 0;  // characters of the blank-free text that form the number
};

Scan scanRadix(const std::string& s) {
  // s[0] == '&'
  Scan r;
  std::size_t i = 1;
  int base = 8;
  if (i < s.size() && (s[i] == 'H' || s[i] == 'h')) {
    base = 16;
    ++i;
  } else if (i < s.size() && (s[i] == 'O' || s[i] == 'o')) {
    ++i;
  }
  std::size_t start = i;
  double v = 0;
  while (i < s.size() && digitValue(s[i], base) >= 0) {
    // Summing in a double keeps a long digit string from overflowing an integer; "&H1F" goes 1,
    // then 1 * 16 + 15 = 31.
    v = v * base + digitValue(s[i], base);
    ++i;
  }
  r.value = heldFinite(v);
  // A bare prefix such as "&H" has no digits and counts as no number.
  r.used = i > start ? i : 0;
  return r;
}

Scan scanDecimal(const std::string& s) {
  Scan r;
  std::size_t i = 0;
  std::string number;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) number.push_back(s[i++]);
  bool digits = false;
  while (i < s.size() && isDigit(s[i])) {
    number.push_back(s[i++]);
    digits = true;
  }
  if (i < s.size() && s[i] == '.') {
    number.push_back(s[i++]);
    while (i < s.size() && isDigit(s[i])) {
      number.push_back(s[i++]);
      digits = true;
    }
  }
  if (!digits) return r;
  std::size_t mantissaEnd = i;
  // strtod does not know the letter D, so the exponent is rebuilt with 'e': "2D-2" is converted as
  // "2e-2", 0.02.
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent.push_back(s[j++]);
    std::size_t expDigits = j;
    while (j < s.size() && isDigit(s[j])) exponent.push_back(s[j++]);
    if (j > expDigits) {
      number += exponent;
      i = j;
    } else {
      // "1E" or "1E+": the letter cannot continue the number after all.
      i = mantissaEnd;
    }
  }
  r.value = heldFinite(std::strtod(number.c_str(), nullptr));
  r.used = i;
  return r;
}

Scan scan(std::string_view text) {
  std::string s = withoutBlanks(text);
  if (!s.empty() && s[0] == '&') return scanRadix(s);
  return scanDecimal(s);
}

}  // namespace

double numericValue(std::string_view text) { return scan(text).value; }

bool isNumberText(std::string_view text) {
  std::string s = withoutBlanks(text);
  if (s.empty()) return true;
  return scan(text).used == s.size();
}

std::size_t numberLength(std::string_view text) {
  // The scan counts characters of the text without blanks; find where the
  // last of them stands in the text itself.
  const std::size_t used = scan(text).used;
  // Without this return the loop would never match a count of 0 and the whole length would come
  // back.
  if (used == 0) return 0;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isSkipped(text[i])) continue;
    if (++kept == used) return i + 1;
  }
  return text.size();
}

bool readsWhole(std::string_view text) {
  for (char c : text.substr(numberLength(text)))
    if (!isSkipped(c)) return false;
  return true;
}

bool isPlainNumber(std::string_view text, NumberForm form) {
  // The empty text needs its own test because its length equals numberLength, both 0; the blank
  // search refuses "1 2", which numberLength takes whole.
  if (form == NumberForm::decimal)
    return !text.empty() && numberLength(text) == text.size() &&
           std::find_if(text.begin(), text.end(), isSkipped) == text.end();
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i)
    if (!isDigit(text[i])) return false;
  return true;
}

// Halves go to even only under the default floating-point rounding mode: 2.5 gives 2, 3.5 gives 4.
double roundHalfEven(double x) { return std::nearbyint(x); }

// Not-a-number fails both comparisons and so does not fit; 32767.5 rounds to 32768 and does not
// fit either.
bool fitsInt16(double x) {
  double r = roundHalfEven(x);
  return r >= -32768.0 && r <= 32767.0;
}

std::int16_t roundToInt16(double x) {
  if (std::isnan(x)) return 0;
  double r = roundHalfEven(x);
  // The clamps must come before the cast, since converting an out-of-range double to an integer is
  // undefined.
  if (r < -32768.0) return -32768;
  if (r > 32767.0) return 32767;
  return static_cast<std::int16_t>(r);
}

std::int32_t roundToInt32(double x) {
  if (std::isnan(x)) return 0;
  double r = roundHalfEven(x);
  if (r < -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  if (r > 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(r);
}
