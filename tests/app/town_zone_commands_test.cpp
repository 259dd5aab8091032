// The window's CHANGE and SEEK with the companion of zones beside the town
// file: CHANGE rewrites the line of its own town only, wherever the lines of
// the others stand, and SEEK makes the sought town's zone current.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/save_change.h"
#include "app/seek.h"
#include "app/town_load.h"
#include "platform/headless/headless_platform.h"
#include "tests/towns/town_test_support.h"
#include "towns/town_file.h"
#include "towns/town_zones.h"

namespace {

using towntest::record;

const std::string pune = record("PUNE", "73.5100", "18.3148", "5.5");
const std::string zug = record("ZUG", "8.3100", "47.1000", "1");
const std::string sydney = record("SYDNEY", "151.1300", "-33.5300", "10");
const std::string towns = pune + zug + sydney;

std::string line(int n, const std::string& bytes, const std::string& zone) {
  return townZoneLine(n, bytes, zone);
}

TEST(TownZoneCommands, ChangeRewritesTheLineOfItsTownOnly) {
  platform::HeadlessPlatform h;
  platform::Platform p = h.platform();
  h.files["Dataorte"] = towns;
  h.files["Dataorte.zones"] = line(1, pune, "Asia/Kolkata") + line(3, sydney, "Australia/Sydney");
  // CHANGE of SYDNEY: a zone's name as the new time zone (a wrong one first).
  h.inputAnswers = {std::string("sydney"),   std::string("SYDNEY"),
                    std::string("151.1230"), std::string("-33.5200"),
                    std::string("atlantis"), std::string("australia/sydney")};
  h.lines = {""};
  ProgramState state;
  EXPECT_TRUE(changeTown(state, p, false, 2026));
  const std::string changed = record("SYDNEY", "151.1230", "-33.5200", "10");
  EXPECT_EQ(h.files["Dataorte"], pune + zug + changed);
  EXPECT_EQ(h.files["Dataorte.zones"],
            line(1, pune, "Asia/Kolkata") + line(3, changed, "Australia/Sydney"));
  std::vector<std::string> messages;
  for (const auto& b : h.boxes)
    if (!b.isInput) messages.push_back(b.message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages.front(),
            "'atlantis' is no time zone of the zone database. 'sunrise zones TEXT' lists the "
            "zones whose names hold TEXT.");

  // CHANGE of PUNE with a number: its zone goes, SYDNEY's stays.
  h.inputAnswers = {std::string("pune"), std::string("PUNE"), std::string("73.5100"),
                    std::string("18.3148"), std::string("5.5")};
  h.lines = {""};
  EXPECT_TRUE(changeTown(state, p, false, 2026));
  EXPECT_EQ(h.files["Dataorte.zones"], line(3, changed, "Australia/Sydney"));
  EXPECT_EQ(h.files["Dataorte"], pune + zug + changed);
}

// A town file reordered by hand (SYDNEY and PUNE swapped): CHANGE of the
// town now first writes its own line and keeps the moved line, which names
// 1 but belongs to PUNE, now third, so PUNE keeps its zone.
TEST(TownZoneCommands, ChangeInAReorderedFileKeepsTheMovedLinesOfOtherTowns) {
  platform::HeadlessPlatform h;
  platform::Platform p = h.platform();
  h.files["Dataorte"] = sydney + zug + pune;
  const std::string moved = line(1, pune, "Asia/Kolkata");
  h.files["Dataorte.zones"] = moved + line(3, sydney, "Australia/Sydney");
  h.inputAnswers = {std::string("sydney"), std::string("SYDNEY"), std::string("151.1230"),
                    std::string("-33.5200"), std::string("australia/sydney")};
  h.lines = {""};
  ProgramState state;
  EXPECT_TRUE(changeTown(state, p, false, 2026));
  const std::string changed = record("SYDNEY", "151.1230", "-33.5200", "10");
  EXPECT_EQ(h.files["Dataorte"], changed + zug + pune);
  EXPECT_EQ(h.files["Dataorte.zones"], moved + line(1, changed, "Australia/Sydney"));
  ASSERT_TRUE(loadTowns(state, p));
  EXPECT_EQ(state.townList.townZones[1], "Australia/Sydney");
  EXPECT_EQ(state.townList.townZones[3], "Asia/Kolkata");
}

TEST(TownZoneCommands, SeekMakesTheTownsZoneCurrent) {
  platform::HeadlessPlatform h;
  platform::Platform p = h.platform();
  h.files["Dataorte"] = towns;
  h.files["Dataorte.zones"] = line(3, sydney, "Australia/Sydney");
  ProgramState state;
  h.inputAnswers = {std::string("sydney"), std::string("zug")};
  h.lines = {"", ""};
  EXPECT_EQ(seekTown(state, p, false), 3);
  EXPECT_EQ(state.zoneName, "Australia/Sydney");
  EXPECT_EQ(seekTown(state, p, true), 2);
  EXPECT_EQ(state.zoneName, "");
}

}  // namespace
