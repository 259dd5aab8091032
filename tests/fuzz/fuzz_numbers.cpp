// The reading of numbers from texts: what every box, prompt and town field
// reads, and the plain forms of the command line's options.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "solar/numeric_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = numericValue(text);
  // No infinity and no NaN ever comes out of a text.
  if (!std::isfinite(value)) std::abort();
  const std::size_t length = numberLength(text);
  if (length > text.size()) std::abort();
  // What the reading takes has the value of the whole text.
  if (numericValue(text.substr(0, length)) != value) std::abort();
  if (readsWhole(text) != isNumberText(text)) std::abort();
  // Every plain number is read whole; a whole one is a decimal too.
  const bool decimal = isPlainNumber(text, NumberForm::decimal);
  const bool whole = isPlainNumber(text, NumberForm::whole);
  if (decimal && !readsWhole(text)) std::abort();
  if (whole && !decimal) std::abort();
  (void)roundToInt16(value);
  (void)roundToInt32(value);
  (void)fitsInt16(value);
  return 0;
}
