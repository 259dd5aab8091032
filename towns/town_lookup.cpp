// The name matching of SEEK, and a quiet, strict read of the town file.
#include "towns/town_lookup.h"

#include <memory>
#include <string>

#include "platform/model/code_page.h"
#include "platform/model/letter_folding.h"
#include "towns/town_file.h"
#include "towns/town_record.h"

namespace {

platform::Status damaged(std::string_view fileName, const std::string& why) {
  return platform::Status::failure("the town file " + std::string(fileName) +
                                   " is damaged: " + why);
}

// A name of the code page folded for the search, the blanks after it cut.
std::string foldedTownName(std::string_view name) {
  return platform::foldedName(platform::utf8Of(withoutFill(name)));
}

}  // namespace

TownMatches matchTowns(const TownList& list, std::int16_t total, std::string_view name) {
  // The key is not cut to the name's width: a longer one matches no name.
  const std::string s = upperCaseName(name);
  std::string t = s;
  if (t.size() < townNameWidth) t.resize(townNameWidth, ' ');
  TownMatches matches;
  for (std::int16_t k = 1; k <= total; ++k)
    if (list.townNames[k].str() == t) matches.towns.push_back(k);
  matches.exact = !matches.towns.empty();
  if (matches.exact) return matches;
  for (std::int16_t k = 1; k <= total; ++k)
    if (list.townNames[k].str().find(s) != std::string::npos) matches.towns.push_back(k);
  if (!matches.towns.empty() || s.size() > townNameWidth) return matches;
  // Only where the bytes find nothing: without regard to accents and case,
  // as the search for cities compares ("zurich" finds ZÜRICH).
  const std::string key = foldedTownName(s);
  if (key.empty()) return matches;
  for (std::int16_t k = 1; k <= total; ++k)
    if (foldedTownName(list.townNames[k].str()) == key) matches.towns.push_back(k);
  matches.exact = !matches.towns.empty();
  if (matches.exact) return matches;
  for (std::int16_t k = 1; k <= total; ++k)
    if (foldedTownName(list.townNames[k].str()).find(key) != std::string::npos)
      matches.towns.push_back(k);
  return matches;
}

void listTownRecord(TownList& list, std::int16_t n, std::string_view bytes) {
  const TownRecord r = decodeTownRecord(bytes);
  list.townNames[n] = upperCaseName(r.name.str());
  list.townLongitudes[n] = r.longitude;
  list.townLatitudes[n] = r.latitude;
  list.townTimeZones[n] = r.timeZone;
}

platform::Status readTownFile(platform::Storage& storage, std::string_view fileName, TownList& list,
                              std::int16_t& total, std::string& zonesIgnored) {
  list = TownList{};
  total = 0;
  zonesIgnored.clear();
  std::unique_ptr<platform::RecordFile> file;
  platform::Status status = storage.openRecordFile(fileName, townRecordLength, file);
  if (status && !file) status = platform::Status::failure("the file could not be opened");
  if (!status) return status;
  bool damage = false;
  std::vector<std::string> records;
  if (status = readTownRecords(*file, fileName, list, total, damage, records); !status)
    return status;
  zonesIgnored = readTownZones(*file, records, list, fileName);
  return status;
}

platform::Status readTownRecords(platform::RecordFile& file, std::string_view fileName,
                                 TownList& list, std::int16_t& total, bool& damage,
                                 std::vector<std::string>& records) {
  list = TownList{};
  total = 0;
  records.clear();
  damage = true;  // until the checks are passed or the file fails
  platform::Status status;
  std::int64_t bytes = 0;
  if (status = file.length(bytes); !status) {
    damage = false;
    return status;
  }
  if (bytes % townRecordLength != 0)
    return damaged(fileName, std::to_string(bytes) + " bytes are no whole number of " +
                                 std::to_string(townRecordLength) + "-byte records");
  const std::int64_t count = bytes / townRecordLength;
  if (count > TownList::capacity)
    return damaged(fileName, "it holds " + std::to_string(count) + " towns, more than " +
                                 std::to_string(TownList::capacity));
  records.resize(static_cast<std::size_t>(count));
  for (std::int16_t n = 1; n <= count; ++n) {
    std::string& record = records[static_cast<std::size_t>(n - 1)];
    if (status = file.read(n, record); !status) {
      damage = false;
      return status;
    }
    if (record.size() != static_cast<std::size_t>(townRecordLength))
      return damaged(fileName, "town " + std::to_string(n) + " could not be read whole");
    for (char c : record)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        return damaged(fileName, "town " + std::to_string(n) + " holds control bytes");
    listTownRecord(list, n, record);
  }
  total = static_cast<std::int16_t>(count);
  damage = false;
  return platform::Status::success();
}
