// The companion of zones beside the town file as any bytes: its lines
// parsed, its zones given to the towns of a small town file, and one town's
// zone put in or taken out as SAVE and CHANGE do. The input's first byte
// chooses the town to save (1 to 4: the file holds three), its second the
// zone; the rest is the companion.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/model/code_page.h"
#include "solar/program_state.h"
#include "towns/town_record.h"
#include "towns/town_zones.h"

namespace {

// Three records of 46 bytes, one with a letter of the code page (Ü is 0x9A).
const std::vector<std::string> records = {
    "PUNE                 73.5100   18.3148   5.5  ",
    "Z\x9ARICH               8.3300    47.2200   1    ",
    "NEW YORK             -74.0023  40.4251   -5   ",
};
// The zone database of the test: the last name is no zone.
constexpr std::array<std::string_view, 4> zones = {"Asia/Kolkata", "Europe/Zurich",
                                                   "America/New_York", "Mars/Olympus_Mons"};

bool knownZone(std::string_view name) {
  return std::find(zones.begin(), zones.begin() + 3, name) != zones.begin() + 3;
}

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

// Gives `list` (its zones cleared first) the towns' zones the companion
// gives, and checks the message: never with a control character, for it is
// shown in a box and on standard error.
// The record a line belongs to: the one it names where that record holds
// its bytes, else the only record that holds them (a town file reordered by
// hand); 0 for none.
std::size_t ownerOf(const TownZoneEntry& entry) {
  const auto named = static_cast<std::size_t>(entry.record);
  if (named >= 1 && named <= records.size() &&
      platform::utf8Of(records[named - 1]) == entry.recordText)
    return named;
  std::size_t owner = 0;
  for (std::size_t k = 1; k <= records.size(); ++k)
    if (platform::utf8Of(records[k - 1]) == entry.recordText) {
      if (owner != 0) return 0;
      owner = k;
    }
  return owner;
}

// Whether a write of town n's zone takes `line` out: it belongs to record
// n, or it names n and belongs to no record.
bool belongsTo(std::string_view line, std::int64_t n) {
  const std::optional<TownZoneEntry> entry = parseTownZoneLine(line);
  if (!entry) return false;
  const std::size_t owner = ownerOf(*entry);
  return owner == static_cast<std::size_t>(n) || (owner == 0 && entry->record == n);
}

void giveZones(std::string_view companion, TownList& list) {
  std::fill(list.townZones.begin(), list.townZones.end(), std::string());
  const std::string message = applyTownZones(companion, records, list, knownZone, "Dataorte.zones");
  for (const char c : message)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
  if (!message.empty() && (message[0] < '1' || message[0] > '9')) std::abort();
  // A town gets a zone only from a sound line naming it exactly as it is,
  // with a zone the database holds; towns the file does not hold get none.
  for (std::size_t k = 1; k < list.townZones.size(); ++k) {
    const std::string& zone = list.townZones[k];
    if (zone.empty()) continue;
    if (k > records.size() || !knownZone(zone)) std::abort();
    bool given = false;
    for (const std::string_view line : linesOf(companion)) {
      const std::optional<TownZoneEntry> entry = parseTownZoneLine(line);
      if (entry && ownerOf(*entry) == k && entry->zone == zone) given = true;
    }
    if (!given) std::abort();
  }
  // Without a message every line counted.
  if (message.empty())
    for (const std::string_view line : linesOf(companion)) {
      if (line.empty() || line == "\r") continue;
      const std::optional<TownZoneEntry> entry = parseTownZoneLine(line);
      if (!entry || ownerOf(*entry) == 0 || list.townZones[ownerOf(*entry)] != entry->zone)
        std::abort();
    }
}

// `list` and `other` give every town but n the same zone.
void sameBesides(const TownList& list, const TownList& other, std::size_t n) {
  for (std::size_t k = 1; k < list.townZones.size(); ++k)
    if (k != n && list.townZones[k] != other.townZones[k]) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const std::string& record : records)
    if (record.size() != static_cast<std::size_t>(townRecordLength)) std::abort();
  if (size < 2) return 0;
  const auto n = static_cast<std::int64_t>(data[0] % (records.size() + 1) + 1);
  const std::string_view zone = zones[data[1] % zones.size()];
  const std::string companion(reinterpret_cast<const char*>(data + 2), size - 2);

  // A sound line is exactly what townZoneLine writes.
  for (const std::string_view line : linesOf(companion)) {
    const std::optional<TownZoneEntry> entry = parseTownZoneLine(line);
    if (!entry) continue;
    if (entry->record < 1 || entry->record > TownList::capacity || entry->zone.empty())
      std::abort();
    std::string_view bare = line;
    if (bare.ends_with('\r')) bare.remove_suffix(1);
    const std::string written =
        std::to_string(entry->record) + '\t' + entry->recordText + '\t' + entry->zone + '\n';
    if (written.substr(0, written.size() - 1) != bare) std::abort();
  }
  // The lists are made once: only their zones change.
  static const auto before = std::make_unique<TownList>();
  static const auto saved = std::make_unique<TownList>();
  static const auto without = std::make_unique<TownList>();
  giveZones(companion, *before);

  // SAVE or CHANGE of town n with the zone: every other line stays as it
  // was, in its order, the town's own line comes last, and a second write
  // of the same changes nothing.
  const std::string recordBytes = static_cast<std::size_t>(n) <= records.size()
                                      ? records[static_cast<std::size_t>(n - 1)]
                                      : std::string(townRecordLength, 'X');
  const std::string line = townZoneLine(n, recordBytes, zone);
  const std::string after = companionWithTown(companion, records, n, line);
  std::string expected;
  for (const std::string_view kept : linesOf(companion))
    if (!belongsTo(kept, n)) expected += std::string(kept) + '\n';
  if (after != expected + line) std::abort();
  if (companionWithTown(after, records, n, line) != after) std::abort();
  giveZones(after, *saved);
  sameBesides(*before, *saved, static_cast<std::size_t>(n));
  const std::string& savedZone = saved->townZones[static_cast<std::size_t>(n)];
  const bool held = static_cast<std::size_t>(n) <= records.size() && knownZone(zone);
  if (savedZone != (held ? std::string(zone) : std::string())) std::abort();

  // The town's zone taken out: none for it, the others as they were.
  const std::string removed = companionWithTown(companion, records, n, "");
  if (removed != expected) std::abort();
  giveZones(removed, *without);
  sameBesides(*before, *without, static_cast<std::size_t>(n));
  if (!without->townZones[static_cast<std::size_t>(n)].empty()) std::abort();
  return 0;
}
