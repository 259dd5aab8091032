// The town file as any bytes: the 46-byte records decoded and encoded
// again, the strict read of the command line, the window's read, and the
// command line's save into it (which writes only into a sound town file,
// under a name it does not hold yet, with the town's zone beside it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/headless/headless_platform.h"
#include "solar/program_state.h"
#include "towns/town_file.h"
#include "towns/town_lookup.h"
#include "towns/town_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // One record: decoding and encoding keep every one of its 46 bytes.
  const std::string record = bytes.substr(0, townRecordLength);
  const std::string encoded = encodeTownRecord(decodeTownRecord(record));
  std::string filled = record;
  filled.resize(townRecordLength, ' ');
  if (encoded != filled) std::abort();
  if (upperCaseName(bytes).size() != bytes.size()) std::abort();

  // The whole file.
  platform::HeadlessPlatform h;
  h.files[townFileName] = bytes;
  auto list = std::make_unique<TownList>();
  std::int16_t total = 0;
  std::string zonesIgnored;
  const bool sound = readTownFile(h, townFileName, *list, total, zonesIgnored).ok;
  if (sound && total * static_cast<std::size_t>(townRecordLength) != size) std::abort();
  if (sound) (void)matchTowns(*list, total, bytes.substr(0, townNameWidth));

  auto state = std::make_unique<ProgramState>();
  // The window's read takes whatever the file holds, within the lists.
  const TownsRead loaded = readTownsAsLoaded(h, state->townList);
  if (loaded.fault != TownReadFault::none || loaded.loaded < 0 ||
      loaded.loaded > TownList::capacity || (sound && loaded.loaded != total))
    std::abort();

  state->townName = "FUZZ";
  state->longitudeText = "8.2359";
  state->latitudeText = "47.4559";
  state->timeZoneText = "1";
  const AppendResult saved =
      appendTownToTownFile(*state, h, townFileName, "Europe/Zurich", TakenName::refused);
  // Only a sound file with room for one more town of a new name is written
  // into, and its companion gets the zone with the town and only then.
  const bool written = h.files[townFileName] != bytes;
  if (written != (saved.outcome == AppendOutcome::saved)) std::abort();
  if (written && (!sound || total >= TownList::capacity)) std::abort();
  const std::string companion = std::string(townFileName) + ".zones";
  if (h.files.contains(companion) != written) std::abort();
  if (saved.outcome == AppendOutcome::nameTaken &&
      (saved.takenBy < 1 || saved.takenBy > total ||
       list->townNames[static_cast<std::size_t>(saved.takenBy)].str() != state->townName.str()))
    std::abort();
  return 0;
}
