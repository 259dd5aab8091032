// The window's load of the town file: the count on the screen, the boxes of
// an empty, oversized, unopenable or unreadable file, and the lists it
// leaves.
#include "app/town_load.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/towns/town_test_support.h"
#include "tests/towns/watched_storage.h"
#include "towns/town_zones.h"

namespace {

using namespace towntest;
using Fixture = WatchedFixture;

// Each case runs loadTowns once on a fresh fixture, then compares the lists, the screen, the boxes
// and the file. The total counts whole records up to 3000: the stray byte after ULM adds no town,
// and 3500 records give 3000. A missing or empty file still loads successfully, with a box.
TEST(LoadTowns, FillsTheListsAndCountsRecords) {
  const std::string noDatas = "[]  no datas already stored!";
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nullopt: no file yet
    std::int16_t townTotal;
    std::string countLine;
    std::vector<std::string> boxes;
    std::vector<std::string> firstNames;  // entries 1, 2, ... as loaded
  } cases[] = {
      {"missing file", std::nullopt, 0, " loaded towns from diskette:  0 ", {noDatas}, {}},
      {"empty file", std::string(), 0, " loaded towns from diskette:  0 ", {noDatas}, {}},
      {"one record", ulm, 1, " loaded towns from diskette:  1 ", {}, {"ULM"}},
      {"57 records",
       numberedTowns(57),
       57,
       " loaded towns from diskette:  57 ",
       {},
       {"TOWN1", "TOWN2"}},
      {"a stray byte", ulm + "X", 1, " loaded towns from diskette:  1 ", {}, {"ULM", ""}},
      {"small letters and umlauts",
       record("m\x81nchen", "11.3500", "48.0800", "1") +
           record("k\x94ln", "6.5700", "50.5600", "1") +
           record("g\x84rtringen", "8.54", "48.39", "1"),
       3,
       " loaded towns from diskette:  3 ",
       {},
       {"M\x9ANCHEN", "K\x99LN", "G\x8ERTRINGEN"}},
      {"3500 records",
       numberedTowns(3500),
       3000,
       " loaded towns from diskette:  3000 ",
       {"[] The town file Dataorte holds 3500 towns.\r\n"
        "Only the first 3000 were loaded; the others were not."},
       {"TOWN1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    // A missing file gets no entry at all; storing an empty string would turn the first case into
    // the second.
    if (c.file) f.h.files["Dataorte"] = *c.file;
    // An old name in entry 5 shows whether a load of fewer than five towns also clears the entries
    // it does not fill.
    f.state.townList.townNames[5] = "LEFT OVER";
    EXPECT_TRUE(loadTowns(f.state, f.p));
    EXPECT_EQ(f.state.townTotal, c.townTotal);
    EXPECT_EQ(fixture::firstLineDifference(f.h.transcript, {"", c.countLine}), "");
    EXPECT_EQ(fixture::firstLineDifference(boxTexts(f.h), c.boxes), "");
    // The lists count from 1, so firstNames[0] belongs to entry 1. In the stray byte case entry 2
    // must be 21 blanks, without the X.
    for (std::size_t i = 0; i < c.firstNames.size(); ++i)
      EXPECT_EQ(f.state.townList.townNames[i + 1].str(), pad(c.firstNames[i], 21))
          << "entry " << i + 1;
    if (c.townTotal < 5) {
      EXPECT_EQ(f.state.townList.townNames[5].str(), pad("", 21));
    }
    EXPECT_FALSE(f.storage.readPastEnd);
    // A load never changes the file.
    if (c.file) {
      EXPECT_EQ(fixture::firstDifference(f.h.files["Dataorte"], *c.file), "");
    }
    // This holds for the missing file too: the load leaves a Dataorte where there was none. The
    // lookup above stays behind its condition because indexing could create the entry itself.
    EXPECT_EQ(f.h.files.count("Dataorte"), 1u);
  }
}

// Each failure must return false, give one box with the platform's reason and leave total 0 and
// blank names, even over a list filled earlier. In the read fault case the count line still shows
// 3, since it is on the screen before the failing read, while townTotal ends at 0.
TEST(LoadTowns, AFileThatCannotBeOpenedOrReadLeavesTheListsEmpty) {
  struct Case {
    const char* what;
    bool unopenable;
    bool readOnly;
    bool fileExists;
    // The record number from which reads fail; nullopt lets them all succeed.
    std::optional<std::int64_t> failReadsFrom;
    std::string box;
    std::vector<std::string> lines;
  } cases[] = {
      {"unopenable",
       true,
       false,
       true,
       std::nullopt,
       "[FAULT] The town file Dataorte could not be opened:\r\nthe file cannot be opened",
       {}},
      {"missing in a read-only folder",
       false,
       true,
       false,
       std::nullopt,
       "[FAULT] The town file Dataorte could not be opened:\r\nthe folder is write-protected",
       {}},
      {"read fault at record 2",
       false,
       false,
       true,
       2,
       "[FAULT] The town file Dataorte could not be read:\r\nthe disk could not be read",
       {"", " loaded towns from diskette:  3 "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    if (c.fileExists) f.h.files["Dataorte"] = ulm + bonn + kiel;
    f.h.storageUnopenable = c.unopenable;
    f.h.storageReadOnly = c.readOnly;
    f.storage.failReadsFrom = c.failReadsFrom;
    f.state.townList.townNames[1] = "EARLIER";
    EXPECT_FALSE(loadTowns(f.state, f.p));
    EXPECT_EQ(f.state.townTotal, 0);
    EXPECT_EQ(f.state.townList.townNames[1].str(), pad("", 21));
    EXPECT_EQ(fixture::firstLineDifference(boxTexts(f.h), {c.box}), "");
    EXPECT_EQ(fixture::firstLineDifference(f.h.transcript, c.lines), "");
    // A failed load must neither remove an existing file nor leave a new one in the read-only
    // folder.
    EXPECT_EQ(f.h.files.count("Dataorte"), c.fileExists ? 1u : 0u);
  }
}

// Write protection matters only when the file has to be created; an existing one loads without a
// box.
TEST(LoadTowns, AReadOnlyFileStillLoads) {
  Fixture f;
  f.h.files["Dataorte"] = ulm + bonn;
  f.h.storageReadOnly = true;
  EXPECT_TRUE(loadTowns(f.state, f.p));
  EXPECT_EQ(f.state.townTotal, 2);
  EXPECT_EQ(f.state.townList.townNames[2].str(), pad("BONN", 21));
  EXPECT_TRUE(f.h.boxes.empty());
}

// What of the companion of zones was ignored is said in one box, after the
// count, and the towns it names keep their time zones.
TEST(LoadTowns, SaysInOneBoxWhatOfTheZonesWasIgnored) {
  Fixture f;
  f.h.files["Dataorte"] = ulm + bonn;
  // The damaged line comes first, so the zone of town 2 arrives only if reading goes on after it.
  // Town 1 has no valid line and keeps an empty zone.
  f.h.files["Dataorte.zones"] = "garbage\n" + townZoneLine(2, bonn, "Europe/Berlin");
  ASSERT_TRUE(loadTowns(f.state, f.p));
  EXPECT_EQ(f.state.townTotal, 2);
  EXPECT_EQ(f.state.townList.townZones[1], "");
  EXPECT_EQ(f.state.townList.townZones[2], "Europe/Berlin");
  EXPECT_EQ(fixture::firstLineDifference(f.h.transcript, {"", " loaded towns from diskette:  2 "}),
            "");
  EXPECT_EQ(fixture::firstLineDifference(
                boxTexts(f.h), {"[TOWN ZONES] 1 line of Dataorte.zones ignored (those towns keep "
                                "their time zones): line 1 is damaged."}),
            "");
}

}  // namespace
