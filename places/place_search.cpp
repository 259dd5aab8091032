// Searching the cities by folded names.
#include "places/place_search.h"

#include <algorithm>
#include <map>
#include <set>

#include "places/letters.h"
#include "places/near_names.h"

namespace places {

namespace {

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Exact names first; when there are none, the names that contain `name`.
std::vector<std::size_t> matchesOf(const std::vector<Place>& all, std::string_view name,
                                   const std::vector<std::size_t>& among) {
  const std::string wanted = foldedName(name);
  std::vector<std::size_t> exact, containing;
  for (std::size_t i : among) {
    const std::string folded = foldedName(all[i].name);
    if (folded == wanted)
      exact.push_back(i);
    else if (folded.find(wanted) != std::string::npos)
      containing.push_back(i);
  }
  return exact.empty() ? containing : exact;
}

std::vector<std::size_t> everyIndex(const std::vector<Place>& all) {
  std::vector<std::size_t> all_indexes(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) all_indexes[i] = i;
  return all_indexes;
}

bool isIn(const Place& p, const std::string& whereFolded) {
  return foldedName(p.state) == whereFolded || foldedName(p.country) == whereFolded ||
         foldedName(p.countryCode) == whereFolded;
}

PlaceChoice choiceOf(std::vector<std::size_t> matches) {
  PlaceChoice choice;
  if (matches.size() == 1) {
    choice.outcome = PlaceChoice::Outcome::chosen;
    choice.chosen = matches.front();
  } else if (!matches.empty()) {
    choice.outcome = PlaceChoice::Outcome::several;
    choice.candidates = std::move(matches);
  }
  return choice;
}

// A folded name with its hyphens as spaces and the short forms of place
// names written out, so that "st. john's" meets "saint john's" and
// "saint louis" meets "st. louis" and "saint-louis".
std::string spelledOut(std::string_view folded) {
  static constexpr std::pair<std::string_view, std::string_view> shortForms[] = {
      {"st", "saint"}, {"st.", "saint"}, {"ste", "sainte"}, {"ste.", "sainte"},
      {"mt", "mount"}, {"mt.", "mount"}, {"ft", "fort"},    {"ft.", "fort"},
  };
  std::string out;
  std::size_t at = 0;
  while (at < folded.size()) {
    const std::size_t end = std::min(folded.find_first_of(" -", at), folded.size());
    std::string_view word = folded.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    for (const auto& [shortForm, whole] : shortForms)
      if (word == shortForm) word = whole;
    if (!out.empty()) out += ' ';
    out += word;
  }
  return out;
}

}  // namespace

std::vector<std::size_t> placesContaining(const std::vector<Place>& all, std::string_view text) {
  const std::string wanted = foldedName(text);
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (foldedName(all[i].name).find(wanted) != std::string::npos) found.push_back(i);
  return found;
}

PlaceChoice choosePlace(const std::vector<Place>& all, std::string_view name) {
  // Signs alone (",", ".") are part of a few names, and would choose one
  // of them as if it had been named.
  if (!hasLetterOrDigit(name)) return {};
  const std::string whole = trimmed(name);
  const std::vector<std::size_t> every = everyIndex(all);
  PlaceChoice choice = choiceOf(matchesOf(all, whole, every));
  // The state or country after a comma; a country's name may hold a comma
  // itself ("Congo, Democratic Republic of the"), so every comma is tried,
  // the last first.
  for (std::size_t comma = whole.rfind(',');
       choice.outcome == PlaceChoice::Outcome::none && comma != std::string::npos;
       comma = comma == 0 ? std::string::npos : whole.rfind(',', comma - 1)) {
    const std::string where = foldedName(trimmed(std::string_view(whole).substr(comma + 1)));
    std::vector<std::size_t> inWhere;
    for (std::size_t i : every)
      if (isIn(all[i], where)) inWhere.push_back(i);
    choice = choiceOf(matchesOf(all, trimmed(std::string_view(whole).substr(0, comma)), inWhere));
  }
  return choice;
}

std::vector<std::string> nearNames(const std::vector<Place>& all, std::string_view text,
                                   std::size_t limit) {
  std::string wanted = foldedName(trimmed(text));
  if (const std::size_t comma = wanted.rfind(','); comma != std::string::npos)
    wanted = trimmed(std::string_view(wanted).substr(0, comma));
  if (wanted.empty() || wanted.size() > longestNearText) return {};
  const std::size_t allowed = allowedEdits(wanted.size());
  const std::string wantedSpelled = spelledOut(wanted);
  // The nearest first; among names as near, the one whose beginning is
  // nearer the text ("zurik" is two from both Zurich and Turin, but one
  // from "zuric").
  std::multimap<std::pair<std::size_t, std::size_t>, std::string> byDistance;
  std::set<std::string> seen;
  // A file of far more cities than the database (or of names far longer)
  // is searched only until the comparisons have taken this many steps of
  // the edit distance: a few tenths of a second. A search of the database
  // takes well under a million.
  constexpr std::size_t stepBudget = 40'000'000;
  const std::size_t stepsPerComparison = (2 * allowed + 1) * (wanted.size() + allowed);
  std::size_t steps = 0;
  for (const Place& p : all) {
    if (steps > stepBudget) break;
    const std::string folded = foldedName(p.name);
    const std::string spelled = spelledOut(folded);
    // A comparison of lengths further apart than the bound takes no steps.
    const auto near = [allowed](std::size_t a, std::size_t b) {
      return (a > b ? a - b : b - a) <= allowed;
    };
    if (near(folded.size(), wanted.size())) steps += stepsPerComparison;
    if (near(spelled.size(), wantedSpelled.size())) steps += stepsPerComparison;
    // A name the text is part of once both are spelled out is near too.
    const bool within = !wantedSpelled.empty() && spelled.find(wantedSpelled) != std::string::npos;
    const std::size_t distance = std::min(boundedEditDistance(wanted, folded, allowed),
                                          boundedEditDistance(wantedSpelled, spelled, allowed));
    if ((distance <= allowed || within) && seen.insert(p.name).second) {
      const std::size_t start =
          boundedEditDistance(wanted, std::string_view(folded).substr(0, wanted.size()), allowed);
      byDistance.emplace(std::pair{distance, start}, p.name);
    }
  }
  std::vector<std::string> names;
  for (const auto& [distance, name] : byDistance) {
    if (names.size() == limit) break;
    names.push_back(name);
  }
  return names;
}

std::string choosingName(const std::vector<Place>& all, std::size_t candidate) {
  const Place& p = all[candidate];
  for (const std::string* where : {&p.country, &p.state, &p.countryCode}) {
    if (where->empty()) continue;
    const std::string name = p.name + ", " + *where;
    const PlaceChoice choice = choosePlace(all, name);
    if (choice.outcome == PlaceChoice::Outcome::chosen && choice.chosen == candidate) return name;
  }
  return "";
}

}  // namespace places
