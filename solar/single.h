// The one place where a double is rounded to IEEE 754 single precision.
// Every value the program holds "at single precision" passes through here,
// so the rounding that decides minutes and seconds at their edges is visible.
#pragma once

constexpr double single(double x) { return static_cast<double>(static_cast<float>(x)); }
