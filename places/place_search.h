// Finding cities by name: every city containing a text, the one city a
// name means, and near names when nothing matches.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "places/place.h"

namespace places {

// The indexes of the cities whose name contains `text`, ignoring case and
// accents, in the order of the database. An empty text matches every city.
std::vector<std::size_t> placesContaining(const std::vector<Place>& all, std::string_view text);

struct PlaceChoice {
  enum class Outcome { chosen, none, several };
  Outcome outcome = Outcome::none;
  std::size_t chosen = 0;               // for chosen
  std::vector<std::size_t> candidates;  // for several, in the order of the database
};

// The city `name` means. A city named exactly so (ignoring case and
// accents) wins; otherwise the cities whose name contains it. "NAME, WHERE"
// keeps those whose state, country or country code is WHERE ("Sydney,
// Australia", "London, Ontario", "Paris, US"). Exactly one city is chosen;
// none or several are the outcome as they are. A name without any letter
// or digit (",", "-", "...") chooses none.
PlaceChoice choosePlace(const std::vector<Place>& all, std::string_view name);

// "NAME, WHERE" with the state, the country or the country code that
// makes choosePlace choose the city `candidate` alone; empty when none does
// (two towns of one name in one state).
std::string choosingName(const std::vector<Place>& all, std::size_t candidate);

// Up to `limit` names of cities close to `text` (a letter or two typed
// wrongly, left out, doubled or swapped, as places/near_names.h counts them, or a short form such
// as "St." for "Saint", "Mt." for "Mount", a hyphen for a space), the closest first, each once: for
// the message when nothing matched. A file of far more cities than the
// database is searched only in part, so that the search takes a bounded
// time.
std::vector<std::string> nearNames(const std::vector<Place>& all, std::string_view text,
                                   std::size_t limit = 5);

}  // namespace places
