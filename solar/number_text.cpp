// Numbers as text for the screen and the printer.
#include "number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "single.h"

namespace {

// Digits and decimal exponent of |v| rounded half up to `precision`
// significant digits, trailing zeros removed. The exact binary value is
// expanded far enough that a digit of 5 really means "half or more".
void roundedDigits(double a, int precision, std::string& digits, int& exponent) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%.40e", a);
  std::string s(buf);
  std::size_t e = s.find('e');
  exponent = std::atoi(s.c_str() + e + 1);
  std::string all;
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] != '.') all.push_back(s[i]);
  digits = all.substr(0, precision);
  if (all[precision] >= '5') {
    int i = precision - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string realText(double v, int precision, char exponentLetter) {
  if (std::isnan(v)) return " NaN";  // never expected; keeps a text readable
  std::string sign = std::signbit(v) && v != 0 ? "-" : " ";
  double a = std::fabs(v);
  if (a == 0) return " 0";
  if (std::isinf(a)) return sign + "INF";
  std::string d;
  int e = 0;
  roundedDigits(a, precision, d, e);
  const int n = static_cast<int>(d.size());
  std::string body;
  if (e >= precision || e < -precision) {
    body = d.substr(0, 1);
    if (n > 1) body += "." + d.substr(1);
    body += exponentLetter;
    body += e < 0 ? '-' : '+';
    int ae = std::abs(e);
    if (ae < 10) body += '0';
    body += std::to_string(ae);
  } else if (e >= 0) {
    if (n <= e + 1) {
      body = d + std::string(e + 1 - n, '0');
    } else {
      body = d.substr(0, e + 1) + "." + d.substr(e + 1);
    }
  } else {
    body = "." + std::string(-e - 1, '0') + d;
  }
  return sign + body;
}

}  // namespace

std::string numberText(std::int64_t value) {
  if (value < 0) return "-" + std::to_string(0ULL - static_cast<unsigned long long>(value));
  return " " + std::to_string(value);
}

std::string numberTextSingle(double value) { return realText(single(value), 7, 'E'); }
std::string numberTextDouble(double value) { return realText(value, 15, 'D'); }

std::string numberItem(std::int64_t value) { return numberText(value) + " "; }
std::string numberItemSingle(double value) { return numberTextSingle(value) + " "; }
std::string numberItemDouble(double value) { return numberTextDouble(value) + " "; }

std::string twoPlaceDot(std::int64_t value) {
  std::string digits = std::to_string(value);
  if (digits.size() < 2) digits.insert(digits.begin(), 2 - digits.size(), ' ');
  return digits + ".";
}

std::string twoPlaceDotBlank(std::int64_t value) { return twoPlaceDot(value) + " "; }
