// The town file "Dataorte": 46-byte records, no header, record n at byte
// 46 * (n - 1). Every operation opens the file, does its work and closes it.
#include "towns/town_file.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "solar/number_text.h"
#include "solar/numeric_value.h"
#include "solar/single.h"
#include "towns/town_record.h"
#include "towns/town_records.h"
#include "towns/town_zones.h"
#include "zones/zone_clock.h"

namespace {

std::unique_ptr<platform::RecordFile> openTownFile(platform::Storage& storage,
                                                   platform::Status& status,
                                                   std::string_view fileName = townFileName) {
  std::unique_ptr<platform::RecordFile> file;
  status = storage.openRecordFile(fileName, townRecordLength, file);
  if (status && !file) status = platform::Status::failure("the file could not be opened");
  if (!status) file.reset();
  return file;
}

// Record n's zone written into the companion before the record itself, so
// that a record is never there without its zone: `records` is then written
// by `writeRecords`; when that fails, the companion is put back as it was.
platform::Status writeWithZone(platform::RecordFile& file, std::int64_t n,
                               std::string_view recordBytes, std::string_view zone,
                               const std::function<platform::Status()>& writeRecords) {
  std::string before;
  bool missing = false;
  if (platform::Status read = file.readCompanion(townZonesSuffix, before, missing); !read)
    return read;
  // The records as they are before the write: a line moved by hand with its
  // record belongs to that record, whatever number it names.
  std::vector<std::string> records;
  if (!missing) {
    std::int64_t bytes = 0;
    if (platform::Status length = file.length(bytes); !length) return length;
    const std::int64_t count = std::min<std::int64_t>(recordCountOf(bytes), TownList::capacity);
    records.resize(static_cast<std::size_t>(count));
    for (std::int64_t k = 1; k <= count; ++k)
      if (platform::Status read = file.read(k, records[static_cast<std::size_t>(k - 1)]); !read)
        return read;
  }
  const std::string after = companionWithTown(
      before, records, n, zone.empty() ? std::string() : townZoneLine(n, recordBytes, zone));
  const bool changes = after != before;
  if (changes)
    if (platform::Status written = file.writeCompanion(townZonesSuffix, after); !written)
      return written;
  platform::Status status = writeRecords();
  if (!status && changes) (void)file.writeCompanion(townZonesSuffix, before);
  return status;
}

}  // namespace

platform::Status townFileLength(platform::Storage& storage, std::int64_t& bytes) {
  bytes = 0;
  platform::Status status;
  auto file = openTownFile(storage, status);
  if (!file) return status;
  return file->length(bytes);
}

TownsRead readTownsAsLoaded(platform::Storage& storage, TownList& list) {
  list = TownList{};
  TownsRead r;
  auto fail = [&](TownReadFault fault) {
    list = TownList{};
    r.fault = fault;
    return r;
  };
  auto file = openTownFile(storage, r.status);
  if (!file) return fail(TownReadFault::open);
  std::int64_t bytes = 0;
  r.status = file->length(bytes);
  if (!r.status) return fail(TownReadFault::read);
  r.counted = true;
  r.count = recordCountOf(bytes);
  r.loaded = static_cast<std::int16_t>(std::min<std::int64_t>(r.count, TownList::capacity));
  if (r.loaded == 0) return r;
  std::vector<std::string> records(static_cast<std::size_t>(r.loaded));
  for (std::int16_t n = 1; n <= r.loaded; ++n) {
    std::string& bytesRead = records[static_cast<std::size_t>(n - 1)];
    r.status = file->read(n, bytesRead);
    if (!r.status) return fail(TownReadFault::read);
    listTownRecord(list, n, bytesRead);
  }
  r.zonesIgnored = readTownZones(*file, records, list, townFileName);
  return r;
}

namespace {

AppendResult appendTo(platform::RecordFile& file, const ProgramState& state, std::string_view zone,
                      TakenName takenName) {
  AppendResult result;
  std::int64_t bytes = 0;
  result.status = file.length(bytes);
  if (!result.status) return result;
  result.recordsBefore = single(static_cast<double>(bytes) / townRecordLength);
  // The new town goes right after the towns the load counts, so that a file
  // ending in a stray piece keeps every town SHOW lists: a piece the load
  // drops is overwritten, a piece it counts as a town is kept. Rounding the
  // count plus one instead would part from the load on exactly half a
  // record, where halves to even go down for one and up for the other.
  const std::int64_t n = recordCountOf(bytes) + 1;
  if (n > TownList::capacity) {
    result.outcome = AppendOutcome::full;
    return result;
  }
  TownRecord r;
  r.name = upperCaseName(state.townName.str());
  r.longitude = state.longitudeText;
  r.latitude = state.latitudeText;
  r.timeZone = state.timeZoneText;
  if (takenName == TakenName::refused) {
    // Read under the same lock as the write, so no other copy comes between.
    std::string other;
    for (std::int64_t k = 1; k < n; ++k) {
      result.status = file.read(k, other);
      if (!result.status) return result;
      if (TownNameText(upperCaseName(decodeTownRecord(other).name.str())) == r.name) {
        result.outcome = AppendOutcome::nameTaken;
        result.takenBy = k;
        return result;
      }
    }
  }
  const std::string record = encodeTownRecord(r);
  std::string bytesToWrite = record;
  std::int64_t firstRecord = n;
  // A piece the load counts as a town before the new one (the load shows it
  // filled up with blanks). It is written filled up the
  // same way, together with the new record, so the file holds blanks there
  // and not the zero bytes a write past its end would leave.
  if (bytes < townRecordLength * (n - 1)) {
    std::string piece;
    result.status = file.read(n - 1, piece);
    if (!result.status) return result;
    piece.resize(townRecordLength, ' ');
    bytesToWrite = piece + bytesToWrite;
    firstRecord = n - 1;
  }
  result.status =
      writeWithZone(file, n, record, zone, [&] { return file.write(firstRecord, bytesToWrite); });
  if (result.status) result.outcome = AppendOutcome::saved;
  return result;
}

}  // namespace

AppendResult appendTown(const ProgramState& state, platform::Storage& storage,
                        std::string_view fileName, std::string_view zone, TakenName takenName) {
  AppendResult result;
  auto file = openTownFile(storage, result.status, fileName);
  if (!file) return result;
  return appendTo(*file, state, zone, takenName);
}

AppendResult appendTownToTownFile(const ProgramState& state, platform::Storage& storage,
                                  std::string_view fileName, std::string_view zone,
                                  TakenName takenName) {
  AppendResult result;
  auto file = openTownFile(storage, result.status, fileName);
  if (!file) return result;
  auto towns = std::make_unique<TownList>();
  std::int16_t total = 0;
  // Read and written through one opening, so nothing comes between the check
  // and the write.
  bool damage = false;
  std::vector<std::string> records;
  if (result.status = readTownRecords(*file, fileName, *towns, total, damage, records);
      !result.status) {
    result.outcome = damage ? AppendOutcome::damaged : AppendOutcome::fault;
    return result;
  }
  return appendTo(*file, state, zone, takenName);
}

platform::Status writeTownRecord(const ProgramState& state, platform::Storage& storage,
                                 std::int16_t n) {
  if (n < 1 || n > TownList::capacity)
    return platform::Status::failure("there is no town number" + numberText(n));
  platform::Status status;
  auto file = openTownFile(storage, status);
  if (!file) return status;
  const TownList& list = state.townList;
  TownRecord r;
  r.name = list.townNames[n];
  r.longitude = list.townLongitudes[n];
  r.latitude = list.townLatitudes[n];
  r.timeZone = list.townTimeZones[n];
  const std::string record = encodeTownRecord(r);
  return writeWithZone(*file, n, record, list.townZones[n], [&] { return file->write(n, record); });
}
