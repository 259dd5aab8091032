// The system clock's synchronisation in words and as JSON.
#include "cli/clock_trust.h"

#include "output/export_json.h"
#include "output/export_text.h"

namespace {

constexpr std::string_view unsynchronisedText =
    "the system clock is not synchronised: the times shown are only as exact as it is";
constexpr std::string_view onlyAsExactText = ": the times shown are only as exact as it is";

bool trusted(const platform::ClockSync& sync) {
  return sync.synchronised && sync.maximumErrorMicroseconds <= trustedErrorMicroseconds;
}

// Rounded up: the bound stays a bound.
std::string millisecondsText(std::int64_t microseconds) {
  const std::int64_t ms = std::max<std::int64_t>(1, (microseconds + 999) / 1000);
  return std::to_string(ms) + " ms";
}

std::string secondsText(std::int64_t microseconds) {
  const std::int64_t tenths = (microseconds + 99999) / 100000;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

}  // namespace

std::string clockTrustText(const std::optional<platform::ClockSync>& sync) {
  if (!sync) return "";
  if (!sync->synchronised) return std::string(unsynchronisedText);
  if (!trusted(*sync))
    return "the system clock may be off by up to " + secondsText(sync->maximumErrorMicroseconds) +
           std::string(onlyAsExactText);
  return "clock synchronised, off by at most " + millisecondsText(sync->maximumErrorMicroseconds);
}

std::string clockTrustJson(const std::optional<platform::ClockSync>& sync) {
  if (!sync) return "null";
  return std::string("{\"synchronised\": ") + (sync->synchronised ? "true" : "false") +
         ", \"trusted\": " + (trusted(*sync) ? "true" : "false") +
         ", \"maximumErrorMicroseconds\": " + std::to_string(sync->maximumErrorMicroseconds) +
         ", \"estimatedErrorMicroseconds\": " + std::to_string(sync->estimatedErrorMicroseconds) +
         ", \"text\": " + jsonString(clockTrustText(sync)) + "}";
}

std::optional<platform::ClockSync> clockSync(const CliContext& context) {
  if (context.realTimeClock == nullptr) return std::nullopt;
  return context.realTimeClock->synchronisation();
}
