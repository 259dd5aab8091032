// The matching of typed zone names.
#include "zones/zone_names.h"

bool looksLikeZoneName(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const char c = typed[first];
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string zoneNameKey(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  // A non-blank exists here, so the last one is at or after `first`: "  New York " gives 9 - 2 + 1
  // = 8 characters.
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string key;
  for (const char c : text) {
    // Blanks are replaced one for one, so two between words give two underscores and miss a name
    // with one.
    if (c == ' ')
      key += '_';
    else
      key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return key;
}

bool zoneNameHolds(std::string_view zone, std::string_view text) {
  return zoneNameKey(zone).find(zoneNameKey(text)) != std::string::npos;
}

ZoneNameMatch matchZoneName(std::string_view typed, const std::vector<std::string>& names) {
  ZoneNameMatch match;
  const std::string key = zoneNameKey(typed);
  // An empty key is part of every name and would make them all candidates.
  if (key.empty()) return match;
  for (const std::string& name : names) {
    const std::string nameKey = zoneNameKey(name);
    if (nameKey == key) {
      match.name = name;
      // A whole name wins over partial matches gathered earlier in the list, so the order of
      // `names` doesn't matter here.
      match.candidates.clear();
      return match;
    }
    if (nameKey.find(key) != std::string::npos) match.candidates.push_back(name);
  }
  if (match.candidates.size() == 1) {
    match.name = match.candidates.front();
    match.candidates.clear();
  }
  return match;
}
