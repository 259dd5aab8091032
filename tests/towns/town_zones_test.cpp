// The companion of zones beside the town file: what a load takes from it
// and what it ignores, and what a save and a record's rewrite write into
// it, all or nothing, with nothing of either file lost.
#include "towns/town_zones.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "platform/model/code_page.h"
#include "tests/towns/town_test_support.h"
#include "towns/town_file.h"
#include "towns/town_lookup.h"

namespace {

using towntest::record;

const std::string pune = record("PUNE", "73.5100", "18.3148", "5.5");
const std::string zug = record("ZUG", "8.3100", "47.1000", "1");
const std::string sydney = record("SYDNEY", "151.1300", "-33.5300", "10");
const std::string towns = pune + zug + sydney;
// A record the town file does not hold.
const std::string oslo = record("OSLO", "10.4500", "59.5500", "1");

// Inputs and expectations both take their lines from townZoneLine, so a change of layout there
// moves both together. The lines spelled out with tabs in the load cases below would have to be
// changed by hand.
std::string line(int n, const std::string& bytes, const std::string& zone) {
  return townZoneLine(n, bytes, zone);
}

TEST(TownZones, ALoadTakesTheLinesThatMatchAndSaysOnceWhatItIgnored) {
  struct Case {
    std::string what;
    std::optional<std::string> companion;  // none: no companion file
    std::vector<std::string> zones;        // of towns 1 to 3
    std::string message;                   // "" : no box
  };
  const std::string head =
      "3 lines of Dataorte.zones ignored (those towns keep their time zones): ";
  const Case cases[] = {
      {"no companion", std::nullopt, {"", "", ""}, ""},
      {"an empty one", "", {"", "", ""}, ""},
      {"two towns",
       line(1, pune, "Asia/Kolkata") + line(3, sydney, "Australia/Sydney"),
       {"Asia/Kolkata", "", "Australia/Sydney"},
       ""},
      {"without the last line end",
       line(1, pune, "Asia/Kolkata").substr(0, line(1, pune, "Asia/Kolkata").size() - 1),
       {"Asia/Kolkata", "", ""},
       ""},
      {"damaged, unknown zone, another record",
       "garbage\n" + line(1, pune, "Mars/Olympus") + line(2, oslo, "Europe/Oslo") +
           line(3, sydney, "Australia/Sydney"),
       {"", "", "Australia/Sydney"},
       head + "line 1 is damaged; line 2 names the unknown zone Mars/Olympus; line 3 names town 2 "
              "as it no longer is."},
      // Records moved by hand: each line goes with the one record that
      // holds its bytes, wherever it is now.
      {"a town file reordered",
       line(3, pune, "Asia/Kolkata") + line(1, sydney, "Australia/Sydney") +
           line(9, zug, "Europe/Zurich"),
       {"Asia/Kolkata", "Europe/Zurich", "Australia/Sydney"},
       ""},
      {"a moved record named twice",
       line(1, pune, "Asia/Kolkata") + line(2, pune, "Asia/Calcutta"),
       {"Asia/Kolkata", "", ""},
       "1 line of Dataorte.zones ignored (those towns keep their time zones): line 2 names town 2 "
       "a second time."},
      {"a record the file does not hold, named twice, a leading zero",
       line(7, oslo, "Asia/Kolkata") + line(1, pune, "Asia/Kolkata") +
           line(1, pune, "Asia/Calcutta") + "01\t" + platform::utf8Of(pune) + "\tAsia/Kolkata\n",
       {"Asia/Kolkata", "", ""},
       "3 lines of Dataorte.zones ignored (those towns keep their time zones): line 1 names town "
       "7, which the town file does not hold; line 3 names town 1 a second time; line 4 is "
       "damaged."},
      {"a zone name with a blank, no record text, binary",
       "1\t" + platform::utf8Of(pune) + "\tAsia/Kol kata\n1\t\tAsia/Kolkata\n\x01\x02\xff\n" +
           line(2, zug, "Europe/Zurich"),
       {"", "Europe/Zurich", ""},
       head + "line 1 is damaged; line 2 is damaged; line 3 is damaged."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessPlatform h;
    h.files["Dataorte"] = towns;
    if (c.companion) h.files["Dataorte.zones"] = *c.companion;
    ProgramState state;
    const TownsRead read = readTownsAsLoaded(h, state.townList);
    ASSERT_EQ(read.fault, TownReadFault::none);
    EXPECT_EQ(read.loaded, 3);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(state.townList.townZones[n], c.zones[n - 1]) << n;
    EXPECT_EQ(read.zonesIgnored, c.message);
    // Reading changes neither file.
    EXPECT_EQ(h.files["Dataorte"], towns);
    if (c.companion) {
      EXPECT_EQ(h.files["Dataorte.zones"], *c.companion);
    }
    EXPECT_EQ(h.files.count("Dataorte.zones"), c.companion ? 1u : 0u);

    // The quiet read of the command line takes the same zones.
    TownList list;
    std::int16_t total = 0;
    std::string ignored;
    ASSERT_TRUE(readTownFile(h, "Dataorte", list, total, ignored).ok);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(list.townZones[n], c.zones[n - 1]) << n;
    EXPECT_EQ(ignored, c.message);
  }
}

// A line whose bytes two records hold names neither of them: it goes only
// with the record of its own number, or is ignored.
TEST(TownZones, ALineOfTwoRecordsBytesStaysWithItsNumber) {
  const std::vector<std::string> records = {pune, zug, pune};
  const auto known = [](std::string_view) { return true; };
  TownList list;
  EXPECT_EQ(applyTownZones(line(2, pune, "Asia/Kolkata") + line(3, pune, "Asia/Calcutta"), records,
                           list, known, "Dataorte.zones"),
            "1 line of Dataorte.zones ignored (those towns keep their time zones): line 1 names "
            "town 2 as it no longer is.");
  EXPECT_EQ(list.townZones[1], "");
  EXPECT_EQ(list.townZones[2], "");
  EXPECT_EQ(list.townZones[3], "Asia/Calcutta");
}

TEST(TownZones, SaveWritesItsLineAndKeepsEveryOtherOne) {
  const std::string damaged = "not a line of zones\n";
  struct Case {
    std::string what;
    std::optional<std::string> before;
    std::string zone;
    std::optional<std::string> after;  // none: no companion
  };
  const Case cases[] = {
      {"the first zone", std::nullopt, "Asia/Kolkata",
       line(4, record("PUNE", "73.5100", "18.3148", "5.5"), "Asia/Kolkata")},
      {"no zone, no companion", std::nullopt, "", std::nullopt},
      {"no zone: the companion stays", damaged, "", damaged},
      {"kept lines, damaged or not", damaged + line(1, pune, "Asia/Kolkata"), "Asia/Kolkata",
       damaged + line(1, pune, "Asia/Kolkata") +
           line(4, record("PUNE", "73.5100", "18.3148", "5.5"), "Asia/Kolkata")},
      {"a stale line of the new record goes",
       line(4, oslo, "Europe/Oslo") + line(3, sydney, "Australia/Sydney"), "Asia/Kolkata",
       line(3, sydney, "Australia/Sydney") +
           line(4, record("PUNE", "73.5100", "18.3148", "5.5"), "Asia/Kolkata")},
      // ZUG's line, moved by hand to number 4, is ZUG's (record 2): it stays.
      {"a moved line of another record stays",
       line(4, zug, "Europe/Zurich") + line(3, sydney, "Australia/Sydney"), "Asia/Kolkata",
       line(4, zug, "Europe/Zurich") + line(3, sydney, "Australia/Sydney") +
           line(4, record("PUNE", "73.5100", "18.3148", "5.5"), "Asia/Kolkata")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessPlatform h;
    h.files["Dataorte"] = towns;
    if (c.before) h.files["Dataorte.zones"] = *c.before;
    ProgramState state;
    state.townName = "Pune";
    state.longitudeText = "73.5100";
    state.latitudeText = "18.3148";
    state.timeZoneText = "5.5";
    const AppendResult r = appendTown(state, h, townFileName, c.zone);
    EXPECT_EQ(r.outcome, AppendOutcome::saved);
    EXPECT_EQ(h.files["Dataorte"], towns + record("PUNE", "73.5100", "18.3148", "5.5"));
    EXPECT_EQ(h.files.count("Dataorte.zones"), c.after ? 1u : 0u);
    if (c.after) {
      EXPECT_EQ(h.files["Dataorte.zones"], *c.after);
    }
  }
}

// Each fault strikes a save that has to write both files, so neither a town without its zone nor a
// zone line without its town may be left behind.
TEST(TownZones, AFaultLeavesBothFilesAsTheyWere) {
  const std::string before = line(1, pune, "Asia/Kolkata");
  struct Case {
    std::string what;
    // A plain function pointer is enough because the lambdas below capture nothing; one with a
    // capture would not convert.
    void (*fault)(platform::HeadlessPlatform&);
  };
  const Case cases[] = {
      {"write-protected", [](platform::HeadlessPlatform& h) { h.storageReadOnly = true; }},
      {"the companion cannot be read or written",
       [](platform::HeadlessPlatform& h) { h.companionFault = "the disk is gone"; }},
      // Room for the companion but not for the new record: the companion is put back.
      {"no room for the record",
       [](platform::HeadlessPlatform& h) { h.storageRoom = 46 * 3 + 10; }},
  };
  // The storage limit is 148 bytes. The three records take 138 and fit, but a fourth would make
  // 184.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessPlatform h;
    h.files["Dataorte"] = towns;
    h.files["Dataorte.zones"] = before;
    c.fault(h);
    ProgramState state;
    state.townName = "SYDNEY";
    state.longitudeText = "151.1300";
    state.latitudeText = "-33.5300";
    state.timeZoneText = "10";
    const AppendResult r = appendTown(state, h, townFileName, "Australia/Sydney");
    EXPECT_EQ(r.outcome, AppendOutcome::fault);
    EXPECT_FALSE(r.status.ok);
    EXPECT_EQ(h.files["Dataorte"], towns);
    EXPECT_EQ(h.files["Dataorte.zones"], before);
  }
}

// The command line's save: the strict check of the file, the refusal of a
// name the file holds and the zone, all under one lock; either both files
// get the town or neither changes. The window's SAVE keeps a stray piece the
// load counts as a town and takes a name twice.
TEST(TownZones, TheCommandLinesSaveWritesTheZoneOnlyWithTheTown) {
  // This line must survive in every case, even beside the text of notes, where no PUNE record
  // exists for it to match.
  const std::string kept = line(1, pune, "Asia/Kolkata");
  const std::string newSydney = record("SYDNEY", "151.1300", "-33.5300", "10");
  // 30 of a record's 46 bytes; the 16 blanks below fill it up. After PUNE the filled piece ends at
  // byte 92, so the new record starts on a record boundary and is town 3.
  const std::string piece = zug.substr(0, 30);
  const std::string filledPiece = piece + std::string(16, ' ');
  struct Case {
    std::string what;
    std::string before;
    bool strict;  // appendTownToTownFile and TakenName::refused, or SAVE's appendTown
    AppendOutcome outcome;
    std::string after;       // the town file
    std::string afterZones;  // the companion
  };
  // The strict save refuses Sydney because SYDNEY is already town 3, so the comparison does not
  // depend on the case typed. The window's SAVE adds it as town 4, and only that number gets a
  // zone line; the older SYDNEY stays without one.
  const Case cases[] = {
      {"a sound file", pune + zug, true, AppendOutcome::saved, pune + zug + newSydney,
       kept + line(3, newSydney, "Australia/Sydney")},
      {"a name the file holds", towns, true, AppendOutcome::nameTaken, towns, kept},
      {"a stray piece", pune + piece, true, AppendOutcome::damaged, pune + piece, kept},
      {"a text of notes", "Buy milk.\n", true, AppendOutcome::damaged, "Buy milk.\n", kept},
      {"3000 towns", towntest::numberedTowns(3000), true, AppendOutcome::full,
       towntest::numberedTowns(3000), kept},
      {"SAVE takes a name twice", towns, false, AppendOutcome::saved, towns + newSydney,
       kept + line(4, newSydney, "Australia/Sydney")},
      {"SAVE keeps a piece counted as a town", pune + piece, false, AppendOutcome::saved,
       pune + filledPiece + newSydney, kept + line(3, newSydney, "Australia/Sydney")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessPlatform h;
    h.files["Dataorte"] = c.before;
    h.files["Dataorte.zones"] = kept;
    ProgramState state;
    state.townName = "Sydney";
    state.longitudeText = "151.1300";
    state.latitudeText = "-33.5300";
    state.timeZoneText = "10";
    const AppendResult r = c.strict ? appendTownToTownFile(state, h, townFileName,
                                                           "Australia/Sydney", TakenName::refused)
                                    : appendTown(state, h, townFileName, "Australia/Sydney");
    EXPECT_EQ(r.outcome, c.outcome);
    // takenBy is the number of the town holding the name, 3 for SYDNEY in the full list, and 0 for
    // every other outcome.
    EXPECT_EQ(r.takenBy, c.outcome == AppendOutcome::nameTaken ? 3 : 0);
    // The case of 3000 towns compares 138000 bytes, so a failure should name the first difference,
    // not print both files.
    EXPECT_EQ(fixture::firstDifference(h.files["Dataorte"], c.after), "");
    EXPECT_EQ(h.files["Dataorte.zones"], c.afterZones);
  }
}

}  // namespace
