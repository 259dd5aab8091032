// The name matching of SEEK.
#include "towns/town_lookup.h"

#include <memory>
#include <string>

#include "platform/model/code_page.h"
#include "platform/model/letter_folding.h"
#include "towns/town_record.h"
#include "towns/town_records.h"

namespace {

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
