// The one place where a double is rounded to IEEE 754 single precision.
// Every value the program holds "at single precision" passes through here,
// so the rounding that decides minutes and seconds at their edges is visible.
#pragma once

#include <cfloat>
#include <cmath>
#include <type_traits>

// A value beyond the single-precision range (a typed coordinate of 1E39,
// say, or a product of it that overflowed) is held as the largest single
// value of its sign instead of becoming infinite, so no infinity or
// not-a-number grows from it into a time or a printed number. Inside the
// range the rounding is the plain IEEE one. The conversion is an ordinary
// one: without -ffast-math the compiler keeps every double -> float ->
// double round trip (the tests of the typed coordinates, the reference
// tables and the day-loop reference show each rounding at -O2 and -O3).
constexpr double single(double x) {
  if (std::is_constant_evaluated()) return static_cast<double>(static_cast<float>(x));
  const double held = static_cast<float>(x);
  if (std::isinf(held)) return x > 0 ? FLT_MAX : -FLT_MAX;
  return held;
}
