// The lines of the town file's companion of zones.
#include "towns/town_zones.h"

#include <map>
#include <set>

#include "platform/model/code_page.h"

namespace {

constexpr char separator = '\t';
// How many ignored lines the message names one by one.
constexpr std::size_t namedLines = 3;

bool zoneCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
         c == '_' || c == '+' || c == '-';
}

// The lines of a text; a last line without "\n" counts too.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::string townZoneLine(std::int64_t n, std::string_view recordBytes, std::string_view zone) {
  return std::to_string(n) + separator + platform::utf8Of(recordBytes) + separator +
         std::string(zone) + "\n";
}

std::optional<TownZoneEntry> parseTownZoneLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t first = line.find(separator);
  const std::size_t last = line.rfind(separator);
  if (first == std::string_view::npos || first == last) return std::nullopt;
  const std::string_view number = line.substr(0, first);
  if (number.empty() || number.size() > 4 || number[0] == '0') return std::nullopt;
  std::int64_t n = 0;
  for (const char c : number) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n > TownList::capacity) return std::nullopt;
  TownZoneEntry entry;
  entry.record = n;
  entry.recordText = std::string(line.substr(first + 1, last - first - 1));
  entry.zone = std::string(line.substr(last + 1));
  if (entry.recordText.empty() || entry.recordText.find(separator) != std::string::npos ||
      entry.zone.empty())
    return std::nullopt;
  for (const char c : entry.zone)
    if (!zoneCharacter(c)) return std::nullopt;
  return entry;
}

namespace {

// The record a sound line belongs to: the one it names where that record
// holds the line's bytes, else the only record that holds them (a town file
// reordered by hand), else none (0).
class LineOwners {
 public:
  explicit LineOwners(const std::vector<std::string>& records) : records_(records) {}

  std::int64_t of(const TownZoneEntry& entry) {
    const auto named = static_cast<std::size_t>(entry.record);
    if (entry.record >= 1 && named <= records_.size() &&
        platform::utf8Of(records_[named - 1]) == entry.recordText)
      return entry.record;
    // The records by their bytes, made when a line's number first does not fit.
    if (byText_.empty())
      for (std::size_t k = 1; k <= records_.size(); ++k)
        byText_.emplace(platform::utf8Of(records_[k - 1]), static_cast<std::int64_t>(k));
    return byText_.count(entry.recordText) == 1 ? byText_.find(entry.recordText)->second : 0;
  }

 private:
  const std::vector<std::string>& records_;
  std::multimap<std::string, std::int64_t> byText_;
};

}  // namespace

std::string companionWithTown(std::string_view companion, const std::vector<std::string>& records,
                              std::int64_t n, std::string_view line) {
  std::string out;
  LineOwners owners(records);
  for (const std::string_view kept : linesOf(companion)) {
    const std::optional<TownZoneEntry> entry = parseTownZoneLine(kept);
    if (entry) {
      const std::int64_t owner = owners.of(*entry);
      if (owner == n || (owner == 0 && entry->record == n)) continue;
    }
    out += kept;
    out += '\n';
  }
  out += line;
  return out;
}

std::string applyTownZones(std::string_view companion, const std::vector<std::string>& records,
                           TownList& list, const std::function<bool(std::string_view)>& knownZone,
                           std::string_view companionName) {
  std::vector<std::string> reasons;
  std::set<std::int64_t> given;
  LineOwners owners(records);
  std::size_t number = 0;
  for (const std::string_view line : linesOf(companion)) {
    ++number;
    const std::string at = "line " + std::to_string(number);
    if (line.empty() || line == "\r") continue;
    const std::optional<TownZoneEntry> entry = parseTownZoneLine(line);
    if (!entry) {
      reasons.push_back(at + " is damaged");
      continue;
    }
    const std::string town = "town " + std::to_string(entry->record);
    const std::int64_t owner = owners.of(*entry);
    auto n = static_cast<std::size_t>(owner != 0 ? owner : entry->record);
    if (n > records.size()) {
      reasons.push_back(at + " names " + town + ", which the town file does not hold");
    } else if (platform::utf8Of(records[n - 1]) != entry->recordText) {
      reasons.push_back(at + " names " + town + " as it no longer is");
    } else if (!knownZone(entry->zone)) {
      reasons.push_back(at + " names the unknown zone " + entry->zone);
    } else if (!given.insert(static_cast<std::int64_t>(n)).second) {
      reasons.push_back(at + " names " + town + " a second time");
    } else {
      list.townZones[n] = entry->zone;
    }
  }
  if (reasons.empty()) return "";
  std::string message =
      std::to_string(reasons.size()) + (reasons.size() == 1 ? " line" : " lines") + " of " +
      std::string(companionName) + " ignored (those towns keep their time zones): ";
  for (std::size_t i = 0; i < reasons.size() && i < namedLines; ++i)
    message += (i == 0 ? "" : "; ") + reasons[i];
  if (reasons.size() > namedLines)
    message += "; and " + std::to_string(reasons.size() - namedLines) + " more";
  return message + ".";
}
