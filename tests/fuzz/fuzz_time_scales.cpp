// The clocks' tables of the precise model as any bytes: the input's first
// byte chooses the leap second list (even) or the UT1 table (odd), the rest
// is the text. What a parser takes is in time order, finite, and gives the
// clocks finite values everywhere: the list's own second at each step, the
// table's own value at each row.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "precise/time_scales.h"

namespace {

// A few leap seconds, for the clocks of a fuzzed UT1 table.
constexpr std::string_view someLeapSeconds =
    "2272060800 10\n2287785600 11\n2303683200 12\n3692217600 37\n#@ 3960057600\n";

// The instants every pair of tables is asked for: before 1962, the 1960s,
// 1972, 2000, today, far ahead.
constexpr double probes[] = {-1e6, 0, 37664.5, 37665, 40000, 41317, 51544.5, 61000, 1e6};

void checkFinite(const precise::TimeScales& scales, double mjd) {
  const precise::Instant at = scales.at(mjd);
  if (!std::isfinite(at.tt) || !std::isfinite(at.ut1)) std::abort();
  if (!std::isfinite(scales.taiMinusUtc(mjd)) || !std::isfinite(scales.ut1MinusUtc(mjd)))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    const auto list = precise::parseLeapSecondList(text);
    if (!list) return 0;
    if (list->steps.empty()) std::abort();
    for (std::size_t i = 1; i < list->steps.size(); ++i)
      if (!(list->steps[i].mjd > list->steps[i - 1].mjd)) std::abort();
    const precise::TimeScales scales(*list, precise::shippedUt1Table());
    for (const precise::LeapStep& step : list->steps) {
      if (!std::isfinite(step.mjd)) std::abort();
      // From 1972 on, the step's own second holds from its instant.
      if (step.mjd >= precise::firstLeapListMjd && step.mjd >= list->steps.front().mjd &&
          scales.taiMinusUtc(step.mjd) != step.seconds)
        std::abort();
      for (const double d : {-0.5, 0.0, 0.5}) checkFinite(scales, step.mjd + d);
    }
    for (const double mjd : probes) checkFinite(scales, mjd);
    return 0;
  }
  const auto rows = precise::parseUt1Table(text);
  if (!rows) return 0;
  if (rows->empty()) std::abort();
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const precise::Ut1Value& row = (*rows)[i];
    if (!std::isfinite(row.mjd) || !(std::abs(row.ut1MinusUtc) <= 1)) std::abort();
    if (i > 0 && !(row.mjd > (*rows)[i - 1].mjd)) std::abort();
  }
  const precise::TimeScales scales(*precise::parseLeapSecondList(someLeapSeconds), *rows);
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const precise::Ut1Value& row = (*rows)[i];
    // At a row the table's own value (the interpolation adds back the very
    // TAI - UTC it took off); between rows finite values.
    if (std::abs(row.mjd) < 1e7 && std::abs(scales.ut1MinusUtc(row.mjd) - row.ut1MinusUtc) > 1e-6)
      std::abort();
    checkFinite(scales, row.mjd);
    if (i + 1 < rows->size()) checkFinite(scales, row.mjd / 2 + (*rows)[i + 1].mjd / 2);
  }
  for (const double mjd : probes) checkFinite(scales, mjd);
  return 0;
}
