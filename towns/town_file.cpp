// The town file "Dataorte": 46-byte records, no header, record n at byte
// 46 * (n - 1). Every operation opens the file, does its work and closes it.
#include "towns/town_file.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/dialogs.h"
#include "solar/number_text.h"
#include "solar/numeric_value.h"
#include "solar/single.h"
#include "towns/town_record.h"
#include "towns/town_records.h"
#include "towns/town_zones.h"
#include "zones/zone_clock.h"

namespace {

constexpr std::string_view loadedTownsLine = " loaded towns from diskette: ";
constexpr std::string_view noDatasStored = " no datas already stored!";
constexpr std::string_view faultTitle = "FAULT";
// "not allowed! the town file already holds 3000 towns!"
constexpr std::string_view fullBefore = "not allowed! the town file already holds ";
constexpr std::string_view fullAfter = " towns!";
constexpr std::string_view fullTitle = "S T O P";
constexpr std::string_view zonesTitle = "TOWN ZONES";

std::unique_ptr<platform::RecordFile> openTownFile(platform::Storage& storage,
                                                   platform::Status& status,
                                                   std::string_view fileName = townFileName) {
  std::unique_ptr<platform::RecordFile> file;
  status = storage.openRecordFile(fileName, townRecordLength, file);
  if (status && !file) status = platform::Status::failure("the file could not be opened");
  if (!status) file.reset();
  return file;
}

void failLoad(ProgramState& state, platform::Dialogs& dialogs, std::string_view verb,
              const platform::Status& status) {
  state.townList = TownList{};
  state.townTotal = 0;
  showTownFileFault(dialogs, verb, status);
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

void showTownFileFault(platform::Dialogs& dialogs, std::string_view verb,
                       const platform::Status& status) {
  std::string message = "The town file ";
  message += townFileName;
  message += " could not be ";
  message += verb;
  message += ":";
  message += platform::messageLineBreak;
  message += status.message.empty() ? std::string("unknown fault") : status.message;
  (void)dialogs.messageBox(message, faultTitle, platform::Buttons::Ok);
}

void showTownFileFull(platform::Dialogs& dialogs) {
  const std::string message =
      std::string(fullBefore) + std::to_string(TownList::capacity) + std::string(fullAfter);
  (void)dialogs.messageBox(message, fullTitle, platform::Buttons::Ok);
}

platform::Status townFileLength(platform::Storage& storage, std::int64_t& bytes) {
  bytes = 0;
  platform::Status status;
  auto file = openTownFile(storage, status);
  if (!file) return status;
  return file->length(bytes);
}

bool loadTowns(ProgramState& state, platform::Platform& p) {
  state.townList = TownList{};
  platform::Status status;
  auto file = openTownFile(p.storage, status);
  if (!file) {
    failLoad(state, p.dialogs, townFileCouldNotBeOpened, status);
    return false;
  }
  std::int64_t bytes = 0;
  status = file->length(bytes);
  if (!status) {
    failLoad(state, p.dialogs, townFileCouldNotBeRead, status);
    return false;
  }
  const std::int64_t count = recordCountOf(bytes);
  const auto loaded = static_cast<std::int16_t>(std::min<std::int64_t>(count, TownList::capacity));

  p.screen.endLine();
  p.screen.print(loadedTownsLine);
  p.screen.print(numberItem(loaded));
  p.screen.endLine();

  if (loaded == 0) {
    (void)p.dialogs.messageBox(noDatasStored, "", platform::Buttons::Ok);
    state.townTotal = 0;
    return true;
  }
  TownList& list = state.townList;
  std::vector<std::string> records(static_cast<std::size_t>(loaded));
  for (std::int16_t n = 1; n <= loaded; ++n) {
    std::string& bytesRead = records[static_cast<std::size_t>(n - 1)];
    status = file->read(n, bytesRead);
    if (!status) {
      failLoad(state, p.dialogs, townFileCouldNotBeRead, status);
      return false;
    }
    listTownRecord(list, n, bytesRead);
  }
  state.townTotal = loaded;
  if (const std::string ignored = readTownZones(*file, records, list, townFileName);
      !ignored.empty())
    (void)p.dialogs.messageBox(ignored, zonesTitle, platform::Buttons::Ok);

  if (count > TownList::capacity) {
    std::string message = "The town file ";
    message += townFileName;
    message += " holds";
    message += numberItem(count);
    message += "towns.";
    message += platform::messageLineBreak;
    message += "Only the first " + std::to_string(TownList::capacity) +
               " were loaded; the others were not.";
    (void)p.dialogs.messageBox(message, "", platform::Buttons::Ok);
  }
  return true;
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
