// Seeking a town: exact matches with the numbered choice, partial matches
// with "e", replies that match nothing, and the reuse of loaded lists.
#include "app/seek.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/app/town_screens.h"

using towntest::exactPrompt;
using towntest::pad;
using towntest::rowLine;

TEST(SeekTown, OffersMatchesAndMakesTheChosenTownCurrent) {
  for (const towntest::SeekConversation& c : towntest::seekConversations()) {
    SCOPED_TRACE(c.what);
    platform::HeadlessPlatform h;
    platform::Platform p = h.platform();
    h.files["Dataorte"] = c.file;
    h.inputAnswers.assign(c.replies.begin(), c.replies.end());
    h.lines.assign(c.lines.begin(), c.lines.end());
    ProgramState state;
    state.townName = "BEFORE";
    state.matchCount = 5;
    const std::int16_t chosen = seekTown(state, p, false);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(state.matchCount, c.matchCount);
    EXPECT_EQ(state.townName.str(), pad(c.townName, 21));
    if (c.chosen != 0) {
      EXPECT_EQ(state.townIndex, c.chosen);
      EXPECT_EQ(state.longitudeText.str(), pad(std::to_string(c.chosen) + ".1", 10));
      EXPECT_EQ(state.latitudeText.str(), pad(std::to_string(c.chosen) + ".2", 10));
      EXPECT_EQ(state.timeZoneText.str(), pad("1", 5));
    } else {
      EXPECT_EQ(state.townIndex, 0);
    }
    EXPECT_EQ(fixture::firstLineDifference(h.transcript, c.transcript), "");
    std::vector<std::string> boxes;
    for (const auto& b : h.boxes) {
      if (b.isInput) {
        EXPECT_EQ(b.message, "please input the name of seeked town.");
        EXPECT_EQ(b.title, "INPUT SEEKED TOWN");
        EXPECT_EQ(b.defaultAnswer, "");
      } else {
        boxes.push_back("[" + b.title + "] " + b.message);
      }
    }
    EXPECT_EQ(fixture::firstLineDifference(boxes, c.boxes), "");
    EXPECT_TRUE(h.lines.empty());
    EXPECT_TRUE(h.inputAnswers.empty());
  }
}

TEST(SeekTown, ReusesTheLoadedListsWithoutReadingTheFile) {
  platform::HeadlessPlatform h;
  platform::Platform p = h.platform();
  h.files["Dataorte"] = towntest::oneUlm();
  ProgramState state;
  state.townTotal = 1;
  state.townList.townNames[1] = "ULM";
  state.townList.townLongitudes[1] = "9.59";
  h.inputAnswers = {"ulm"};
  h.lines = {""};
  EXPECT_EQ(seekTown(state, p, true), 1);
  EXPECT_EQ(state.longitudeText.str(), pad("9.59", 10));
  EXPECT_EQ(
      fixture::firstLineDifference(h.transcript, {"", rowLine(1, "ULM", "9.59"), "", exactPrompt}),
      "");
}

TEST(SeekTown, AFileThatCannotBeReadEndsTheSeek) {
  platform::HeadlessPlatform h;
  platform::Platform p = h.platform();
  h.storageUnopenable = true;
  ProgramState state;
  state.townName = "BEFORE";
  state.matchCount = 2;
  h.inputAnswers = {"ulm"};
  EXPECT_EQ(seekTown(state, p, false), 0);
  EXPECT_EQ(state.matchCount, 0);
  EXPECT_EQ(state.townName.str(), pad("BEFORE", 21));
  ASSERT_EQ(h.boxes.size(), 2u);
  EXPECT_EQ(h.boxes[1].message,
            "The town file Dataorte could not be opened:\r\nthe file cannot be opened");
  EXPECT_EQ(h.boxes[1].title, "FAULT");
  EXPECT_TRUE(h.transcript.empty());
}

TEST(SeekTown, ASeekThatMakesNoTownCurrentKeepsTheEarlierOne) {
  struct Case {
    const char* what;
    std::string file;
    std::string reply;
    std::vector<std::string> lines;
    std::int16_t matchCount;
  } cases[] = {
      {"not found", towntest::tenTowns(), "paris", {}, 0},
      {"e at the first partial offer", towntest::tenTowns(), "berg", {"e"}, 1},
      {"an empty file", "", "ulm", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessPlatform h;
    platform::Platform p = h.platform();
    h.files["Dataorte"] = c.file;
    h.inputAnswers = {c.reply};
    h.lines.assign(c.lines.begin(), c.lines.end());
    ProgramState state;
    state.townIndex = 7;
    state.townName = "BAMBERG";
    state.longitudeText = "10.5300";
    state.latitudeText = "49.5400";
    state.timeZoneText = "1";
    EXPECT_EQ(seekTown(state, p, false), 0);
    EXPECT_EQ(state.matchCount, c.matchCount);
    EXPECT_EQ(state.townIndex, 7);
    EXPECT_EQ((std::vector<std::string>{state.townName.str(), state.longitudeText.str(),
                                        state.latitudeText.str(), state.timeZoneText.str()}),
              (std::vector<std::string>{pad("BAMBERG", 21), pad("10.5300", 10), pad("49.5400", 10),
                                        pad("1", 5)}));
    EXPECT_TRUE(h.lines.empty());
  }
}
