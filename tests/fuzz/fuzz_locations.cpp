// The world locations database as any text, and the search of its cities
// by name. The input is the search text, a NUL byte, then the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "places/letters.h"
#include "places/locations_file.h"
#include "places/place_search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\0');
  const std::string_view text = cut == std::string_view::npos ? input : input.substr(0, cut);
  const std::string_view xml = cut == std::string_view::npos ? "" : input.substr(cut + 1);

  const places::LocationsResult read = places::parseLocations(xml);
  if (!read.fault.empty() && !read.places.empty()) std::abort();
  const auto& all = read.places;
  for (const std::size_t i : places::placesContaining(all, text))
    if (i >= all.size()) std::abort();
  const places::PlaceChoice choice = places::choosePlace(all, text);
  if (choice.outcome == places::PlaceChoice::Outcome::chosen && choice.chosen >= all.size())
    std::abort();
  for (const std::size_t i : choice.candidates)
    if (i >= all.size()) std::abort();
  if (places::nearNames(all, text).size() > 5) std::abort();
  // What reaches a terminal is safe whatever the file held.
  for (const places::Place& p : all) (void)places::safeText(p.name);
  return 0;
}
