// The town file: loads of sound, short, odd and oversized files, appends,
// overwrites, and the faults of a file that cannot be opened, read or written.
#include "towns/town_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/towns/town_test_support.h"
#include "tests/towns/watched_storage.h"
#include "towns/town_record.h"

using towntest::bonn;
using towntest::kiel;
using towntest::numberedTowns;
using towntest::pad;
using towntest::record;
using towntest::ulm;
using Fixture = towntest::WatchedFixture;

TEST(ReadTownsAsLoaded, KeepsTheCoordinateFieldsByteForByte) {
  Fixture f;
  f.h.files["Dataorte"] = ulm + record("anchorage", "-149.5400", "61.1300", "-9") + bonn;
  TownList& l = f.state.townList;
  const TownsRead r = readTownsAsLoaded(f.storage, l);
  ASSERT_EQ(r.fault, TownReadFault::none);
  EXPECT_EQ(r.loaded, 3);
  EXPECT_EQ(l.townNames[2].str(), pad("ANCHORAGE", 21));
  EXPECT_EQ(l.townLongitudes[2].str(), pad("-149.5400", 10));
  EXPECT_EQ(l.townLatitudes[2].str(), pad("61.1300", 10));
  EXPECT_EQ(l.townTimeZones[2].str(), pad("-9", 5));
  EXPECT_EQ(l.townNames[3].str(), pad("BONN", 21));
  EXPECT_EQ(l.townLatitudes[3].str(), pad("50.4400", 10));
}

TEST(ReadTownsAsLoaded, EveryTruncationOfASoundFileLoadsWithinTheFile) {
  const std::string sound = ulm + record("heidelberg", "8.4200", "49.2500", "1") + kiel;
  for (std::size_t length = 0; length <= sound.size(); ++length) {
    SCOPED_TRACE(length);
    Fixture f;
    f.h.files["Dataorte"] = sound.substr(0, length);
    const TownsRead r = readTownsAsLoaded(f.storage, f.state.townList);
    ASSERT_EQ(r.fault, TownReadFault::none);
    ASSERT_TRUE(r.counted);
    // Records by rounding, halves to even: a piece of more than half a record counts.
    const auto expectedTotal = static_cast<std::int16_t>(std::nearbyint(length / 46.0));
    EXPECT_EQ(r.count, expectedTotal);
    EXPECT_EQ(r.loaded, expectedTotal);
    EXPECT_FALSE(f.storage.readPastEnd);
    for (int n = 1; n <= 3; ++n) {
      std::string bytes;
      if (n <= expectedTotal && length > 46u * (n - 1))
        bytes = upperCaseName(
            sound.substr(46 * (n - 1), std::min<std::size_t>(46, length - 46 * (n - 1))));
      TownRecord expected = decodeTownRecord(bytes);
      EXPECT_EQ(f.state.townList.townNames[n].str(), expected.name.str()) << "town " << n;
      EXPECT_EQ(f.state.townList.townLongitudes[n].str(), expected.longitude.str()) << "town " << n;
      EXPECT_EQ(f.state.townList.townLatitudes[n].str(), expected.latitude.str()) << "town " << n;
      EXPECT_EQ(f.state.townList.townTimeZones[n].str(), expected.timeZone.str()) << "town " << n;
    }
    EXPECT_EQ(fixture::firstDifference(f.h.files["Dataorte"], sound.substr(0, length)), "");
  }
}

TEST(AppendTown, WritesTheCurrentTownAfterTheLastRecord) {
  struct Case {
    const char* what;
    std::optional<std::string> before;
    const char* name;
    const char* longitude;
    double recordsBefore;
    std::string after;
  } cases[] = {
      {"missing file", std::nullopt, "ulm", "9.5900", 0, ulm},
      {"empty file", std::string(), "Ulm", "9.5900", 0, ulm},
      {"one record", bonn, "ulm", "9.5900", 1, bonn + ulm},
      {"57 records", numberedTowns(57), "ulm", "9.5900", 57, numberedTowns(57) + ulm},
      {"a stray byte is overwritten", bonn + "X", "ulm", "9.5900",
       static_cast<double>(47.0f / 46.0f), bonn + ulm},
      // More than half a record at the end counts as a record: it is kept,
      // filled up with blanks as the load shows it, and the new town goes
      // after it.
      {"a large stray piece is kept", bonn + std::string(24, 'x'), "ulm", "9.5900",
       static_cast<double>(70.0f / 46.0f),
       bonn + std::string(24, 'x') + std::string(22, ' ') + ulm},
      // Exactly half a record goes as the load counts it, halves to even:
      // after two whole records (2.5 loads as 2) it is not a town and is
      // overwritten; after one (1.5 loads as 2) it is town 2 and is kept.
      {"half a record after two", bonn + bonn + std::string(23, 'y'), "ulm", "9.5900",
       static_cast<double>(115.0f / 46.0f), bonn + bonn + ulm},
      {"half a record after one", bonn + std::string(23, 'y'), "ulm", "9.5900",
       static_cast<double>(69.0f / 46.0f),
       bonn + std::string(23, 'y') + std::string(23, ' ') + ulm},
      {"half a record alone", std::string(23, 'y'), "ulm", "9.5900",
       static_cast<double>(23.0f / 46.0f), ulm},
      {"umlauts in capitals", std::string(), "m\x81nchen k\x94ln g\x84rt", "11.3500", 0,
       record("M\x9ANCHEN K\x99LN G\x8ERT", "11.3500", "48.2400", "1")},
      {"a long longitude is cut", std::string(), "ulm", "9.59000000001", 0,
       record("ULM", "9.59000000", "48.2400", "1")},
      {"a long name is cut", std::string(), "ulmulmulmulmulmulmulmulm", "9.5900", 0,
       record("ULMULMULMULMULMULMULM", "9.5900", "48.2400", "1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    if (c.before) f.h.files["Dataorte"] = *c.before;
    f.state.townName = c.name;
    f.state.longitudeText = c.longitude;
    f.state.latitudeText = "48.2400";
    f.state.timeZoneText = "1";
    AppendResult r = appendTown(f.state, f.p.storage);
    EXPECT_EQ(r.outcome, AppendOutcome::saved);
    EXPECT_TRUE(r.status.ok) << r.status.message;
    EXPECT_EQ(r.recordsBefore, c.recordsBefore);
    EXPECT_EQ(fixture::firstDifference(f.h.files["Dataorte"], c.after), "");
    // The current town keeps the name as typed.
    EXPECT_EQ(f.state.townName.str(), pad(c.name, 21));
    EXPECT_TRUE(f.h.boxes.empty());
  }
}

// SAVE after a load of every length of a file, whole records and every
// piece up to the next: each town the load listed keeps its number and its
// bytes, and the new town is the one after them.
TEST(AppendTown, NeverOverwritesATownTheLoadListed) {
  const std::string whole = ulm + bonn + kiel;
  const std::string piece = record("PIECETOWN", "1.0000", "2.0000", "3");
  const std::string saved = record("NEWTOWN", "9.5900", "48.2400", "1");
  for (std::size_t records = 0; records <= 2; ++records) {
    for (std::size_t extra = 0; extra <= 46; ++extra) {
      const std::string before = whole.substr(0, 46 * records) + piece.substr(0, extra);
      SCOPED_TRACE(before.size());
      Fixture f;
      f.h.files["Dataorte"] = before;
      const std::int16_t listed = readTownsAsLoaded(f.storage, f.state.townList).loaded;
      const TownList shown = f.state.townList;

      f.state.townName = "newtown";
      f.state.longitudeText = "9.5900";
      f.state.latitudeText = "48.2400";
      f.state.timeZoneText = "1";
      AppendResult r = appendTown(f.state, f.p.storage);
      ASSERT_EQ(r.outcome, AppendOutcome::saved) << r.status.message;

      const std::string& after = f.h.files["Dataorte"];
      ASSERT_EQ(after.size(), 46u * (listed + 1));
      EXPECT_EQ(fixture::firstDifference(after.substr(46u * listed), saved), "");
      ProgramState reloaded;
      ASSERT_EQ(readTownsAsLoaded(f.h, reloaded.townList).loaded, listed + 1);
      for (std::int16_t n = 1; n <= listed; ++n) {
        EXPECT_EQ(reloaded.townList.townNames[n].str(), shown.townNames[n].str()) << "town " << n;
        EXPECT_EQ(reloaded.townList.townLongitudes[n].str(), shown.townLongitudes[n].str());
        EXPECT_EQ(reloaded.townList.townLatitudes[n].str(), shown.townLatitudes[n].str());
        EXPECT_EQ(reloaded.townList.townTimeZones[n].str(), shown.townTimeZones[n].str());
      }
      EXPECT_EQ(reloaded.townList.townNames[listed + 1].str(), pad("NEWTOWN", 21));
    }
  }
}

TEST(AppendTown, RefusesOrFailsWithoutWritingAnything) {
  struct Case {
    const char* what;
    std::optional<std::string> before;
    bool readOnly;
    bool unopenable;
    std::optional<std::int64_t> room;
    AppendOutcome outcome;
    std::string reason;
  } cases[] = {
      {"3000 towns already", numberedTowns(3000), false, false, std::nullopt, AppendOutcome::full,
       ""},
      {"3000 towns and a half record", numberedTowns(3000) + std::string(30, 'x'), false, false,
       std::nullopt, AppendOutcome::full, ""},
      {"read-only file", bonn, true, false, std::nullopt, AppendOutcome::fault,
       "the file is write-protected"},
      {"read-only folder", std::nullopt, true, false, std::nullopt, AppendOutcome::fault,
       "the folder is write-protected"},
      {"unopenable", bonn, false, true, std::nullopt, AppendOutcome::fault,
       "the file cannot be opened"},
      {"no room", bonn, false, false, 46 + 45, AppendOutcome::fault, "no room left on the disk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    if (c.before) f.h.files["Dataorte"] = *c.before;
    f.h.storageReadOnly = c.readOnly;
    f.h.storageUnopenable = c.unopenable;
    f.h.storageRoom = c.room;
    f.state.townName = "ulm";
    AppendResult r = appendTown(f.state, f.p.storage);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.status.message, c.reason);
    if (c.before) {
      EXPECT_EQ(fixture::firstDifference(f.h.files["Dataorte"], *c.before), "");
    } else {
      EXPECT_EQ(f.h.files.count("Dataorte"), 0u);
    }
  }
}

TEST(AppendTown, The3000thTownIsStillSaved) {
  Fixture f;
  f.h.files["Dataorte"] = numberedTowns(2999);
  f.state.townName = "ulm";
  f.state.longitudeText = "9.5900";
  f.state.latitudeText = "48.2400";
  f.state.timeZoneText = "1";
  AppendResult r = appendTown(f.state, f.p.storage);
  EXPECT_EQ(r.outcome, AppendOutcome::saved);
  EXPECT_EQ(r.recordsBefore, 2999);
  EXPECT_EQ(fixture::firstDifference(f.h.files["Dataorte"], numberedTowns(2999) + ulm), "");
}

// The command line's save writes only into a file that reads whole as a town
// file; the window's SAVE keeps its way with a stray piece (above).
TEST(AppendTownToTownFile, WritesOnlyIntoASoundTownFile) {
  struct Case {
    const char* what;
    std::string before;
    std::optional<std::int64_t> failReadsFrom;
    AppendOutcome outcome;
    std::string reason;
  } cases[] = {
      {"empty", "", std::nullopt, AppendOutcome::saved, ""},
      {"two towns", bonn + kiel, std::nullopt, AppendOutcome::saved, ""},
      {"2 bytes after a town", bonn + "x\n", std::nullopt, AppendOutcome::damaged,
       "the town file Dataorte is damaged: 48 bytes are no whole number of 46-byte records"},
      {"a short text", "notes\n", std::nullopt, AppendOutcome::damaged,
       "the town file Dataorte is damaged: 6 bytes are no whole number of 46-byte records"},
      {"a line feed in a town", bonn + std::string(45, 'x') + "\n", std::nullopt,
       AppendOutcome::damaged, "the town file Dataorte is damaged: town 2 holds control bytes"},
      {"3001 towns", numberedTowns(3001), std::nullopt, AppendOutcome::damaged,
       "the town file Dataorte is damaged: it holds 3001 towns, more than 3000"},
      {"3000 towns", numberedTowns(3000), std::nullopt, AppendOutcome::full, ""},
      {"unreadable", bonn + kiel, 2, AppendOutcome::fault, "the disk could not be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.h.files["Dataorte"] = c.before;
    f.storage.failReadsFrom = c.failReadsFrom;
    f.state.townName = "ulm";
    f.state.longitudeText = "9.5900";
    f.state.latitudeText = "48.2400";
    f.state.timeZoneText = "1";
    const AppendResult r = appendTownToTownFile(f.state, f.storage, "Dataorte");
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.status.message, c.reason);
    const std::string after = c.outcome == AppendOutcome::saved ? c.before + ulm : c.before;
    EXPECT_EQ(fixture::firstDifference(f.h.files["Dataorte"], after), "");
  }
}

TEST(WriteTownRecord, TouchesOnlyItsOwnRecord) {
  struct Case {
    const char* what;
    std::string before;
    std::int16_t n;
    std::string after;
  } cases[] = {
      {"middle record", ulm + bonn + kiel, 2,
       ulm + record("bad Godesberg", "7.09", "50.41", "1") + kiel},
      {"first record", ulm + bonn + kiel, 1,
       record("bad Godesberg", "7.09", "50.41", "1") + bonn + kiel},
      {"last record before a stray byte", ulm + bonn + "X", 2,
       ulm + record("bad Godesberg", "7.09", "50.41", "1") + "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.h.files["Dataorte"] = c.before;
    ASSERT_EQ(readTownsAsLoaded(f.storage, f.state.townList).fault, TownReadFault::none);
    // Written as the entries stand: a new name keeps its small letters.
    f.state.townList.townNames[c.n] = "bad Godesberg";
    f.state.townList.townLongitudes[c.n] = "7.09";
    f.state.townList.townLatitudes[c.n] = "50.41";
    f.state.townList.townTimeZones[c.n] = "1";
    platform::Status s = writeTownRecord(f.state, f.p.storage, c.n);
    EXPECT_TRUE(s.ok) << s.message;
    EXPECT_EQ(fixture::firstDifference(f.h.files["Dataorte"], c.after), "");
  }
}

TEST(WriteTownRecord, AFaultLeavesTheFileAsItWas) {
  struct Case {
    const char* what;
    bool readOnly;
    bool unopenable;
    std::int16_t n;
    std::string reason;
  } cases[] = {
      {"read-only", true, false, 2, "the file is write-protected"},
      {"unopenable", false, true, 2, "the file cannot be opened"},
      {"town 0", false, false, 0, "there is no town number 0"},
      {"town 3001", false, false, 3001, "there is no town number 3001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.h.files["Dataorte"] = ulm + bonn;
    f.state.townList.townNames[2] = "NEW";
    f.h.storageReadOnly = c.readOnly;
    f.h.storageUnopenable = c.unopenable;
    platform::Status s = writeTownRecord(f.state, f.p.storage, c.n);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.message, c.reason);
    EXPECT_EQ(fixture::firstDifference(f.h.files["Dataorte"], ulm + bonn), "");
  }
}

TEST(TownFileLength, GivesTheBytesAndCreatesAMissingFile) {
  struct Case {
    std::optional<std::string> file;
    std::int64_t bytes;
  } cases[] = {{std::nullopt, 0}, {ulm + "X", 47}, {numberedTowns(57), 57 * 46}};
  for (const Case& c : cases) {
    Fixture f;
    if (c.file) f.h.files["Dataorte"] = *c.file;
    std::int64_t bytes = -1;
    platform::Status s = townFileLength(f.p.storage, bytes);
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(f.h.files.count("Dataorte"), 1u);
  }
  Fixture f;
  f.h.storageUnopenable = true;
  std::int64_t bytes = -1;
  platform::Status s = townFileLength(f.p.storage, bytes);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(bytes, 0);
}
