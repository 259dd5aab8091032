// The bounded edit distance of the near names.
#include "places/near_names.h"

#include <algorithm>

namespace places {

std::size_t boundedEditDistance(std::string_view a, std::string_view b, std::size_t bound) {
  const std::size_t beyond = bound + 1;
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > bound) return beyond;
  // Three rows of the table: two back for a swap, the one before, this one.
  std::vector<std::size_t> twoBack(b.size() + 1, beyond), previous(b.size() + 1),
      current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = std::min(j, beyond);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Outside the band |i - j| <= bound no entry can be within the bound.
    const std::size_t from = i > bound ? i - bound : 1;
    const std::size_t to = std::min(b.size(), i + bound);
    std::fill(current.begin(), current.end(), beyond);
    current[0] = std::min(i, beyond);
    std::size_t rowLeast = current[0];
    for (std::size_t j = from; j <= to; ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      std::size_t d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d = std::min(d, twoBack[j - 2] + 1);
      current[j] = std::min(d, beyond);
      rowLeast = std::min(rowLeast, current[j]);
    }
    if (rowLeast >= beyond) return beyond;
    std::swap(twoBack, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::size_t allowedEdits(std::size_t length) { return std::max<std::size_t>(1, (length + 1) / 3); }

}  // namespace places
