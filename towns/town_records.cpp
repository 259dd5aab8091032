#include "towns/town_records.h"

#include <algorithm>
#include <string>

#include "solar/numeric_value.h"
#include "towns/town_record.h"
#include "towns/town_zones.h"
#include "zones/zone_clock.h"

namespace {

platform::Status damaged(std::string_view fileName, const std::string& why) {
  return platform::Status::failure("the town file " + std::string(fileName) +
                                   " is damaged: " + why);
}

}  // namespace

std::int64_t recordCountOf(std::int64_t bytes) {
  return static_cast<std::int64_t>(roundHalfEven(static_cast<double>(bytes) / townRecordLength));
}

void listTownRecord(TownList& list, std::int16_t n, std::string_view bytes) {
  const TownRecord r = decodeTownRecord(bytes);
  list.townNames[n] = upperCaseName(r.name.str());
  list.townLongitudes[n] = r.longitude;
  list.townLatitudes[n] = r.latitude;
  list.townTimeZones[n] = r.timeZone;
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

std::string readTownZones(platform::RecordFile& file, const std::vector<std::string>& records,
                          TownList& list, std::string_view fileName) {
  std::string companion;
  bool missing = false;
  const std::string companionName = std::string(fileName) + std::string(townZonesSuffix);
  if (const platform::Status read = file.readCompanion(townZonesSuffix, companion, missing); !read)
    return "The zones of the towns (" + companionName + ") could not be read, the towns keep " +
           "their time zones: " + read.message;
  if (missing) return "";
  // The names are read once for all the lines.
  const std::vector<std::string> names = zoneNames();
  return applyTownZones(
      companion, records, list,
      [&names](std::string_view zone) {
        return std::binary_search(names.begin(), names.end(), zone);
      },
      companionName);
}
