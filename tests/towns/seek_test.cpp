// Seeking a town: exact matches with the numbered choice, partial matches
// with "e", replies that match nothing, and the reuse of loaded lists.
#include "towns/seek.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/towns/town_test_support.h"

using towntest::exactPrompt;
using towntest::numberPrompt;
using towntest::pad;
using towntest::partialLine;
using towntest::partialPrompt;
using towntest::record;
using towntest::rowLine;

namespace {

const std::string notFound = "[FAULT]  sorry, name of this town not found !";

std::string town(std::string_view name, int i) {
  return record(name, std::to_string(i) + ".1", std::to_string(i) + ".2", "1");
}

// Towns 1..10: ULM is 3 and 9.
std::string twoUlms() {
  const char* names[] = {"BONN",  "KIEL",    "ULM",   "HEIDELBERG", "BERGEN",
                         "ULMEN", "BAMBERG", "ESSEN", "ULM",        "HAMBURG"};
  std::string f;
  for (int i = 0; i < 10; ++i) f += town(names[i], i + 1);
  return f;
}

std::string oneUlm() { return town("bonn", 1) + town("ulm", 2) + town("heidelberg", 3); }

std::string loadLine(int n) { return " loaded towns from diskette:  " + std::to_string(n) + " "; }

struct Case {
  const char* what;
  std::string file;
  std::vector<std::optional<std::string>> replies;  // the seek's input box
  std::vector<std::string> lines;                   // typed at the screen prompts
  std::int16_t chosen;
  std::int16_t matchCount;
  std::string townName;  // current town afterwards ("BEFORE" when unchanged)
  std::vector<std::string> transcript;
  std::vector<std::string> boxes;  // message boxes only
};

}  // namespace

TEST(SeekTown, OffersMatchesAndMakesTheChosenTownCurrent) {
  const std::string ulm3 = rowLine(3, "ULM", "3.1", "3.2", "1");
  const std::string ulm9 = rowLine(9, "ULM", "9.1", "9.2", "1");
  const Case cases[] = {
      {"ULM once",
       oneUlm(),
       {"ulm"},
       {""},
       2,
       1,
       "ULM",
       {"", loadLine(3), "", rowLine(2, "ULM", "2.1", "2.2", "1"), "", exactPrompt},
       {}},
      {"trailing blanks do not matter",
       oneUlm(),
       {"Ulm   "},
       {""},
       2,
       1,
       "ULM",
       {"", loadLine(3), "", rowLine(2, "ULM", "2.1", "2.2", "1"), "", exactPrompt},
       {}},
      {"ULM as 3 and 9, choice 3",
       twoUlms(),
       {"ulm"},
       {"", "", "3"},
       3,
       2,
       "ULM",
       {"", loadLine(10), "", ulm3, "", exactPrompt, "", ulm9, "", exactPrompt, numberPrompt + "3"},
       {}},
      {"ULM as 3 and 9, choice 0",
       twoUlms(),
       {"ulm"},
       {"", "", "0"},
       9,
       2,
       "ULM",
       {"", loadLine(10), "", ulm3, "", exactPrompt, "", ulm9, "", exactPrompt, numberPrompt + "0"},
       {}},
      {"a choice that names no loaded town is asked again",
       twoUlms(),
       {"ulm"},
       {"", "", "11", "-1", "x", "2"},
       2,
       2,
       "KIEL",
       {"", loadLine(10), "", ulm3, "", exactPrompt, "", ulm9, "", exactPrompt, numberPrompt + "11",
        numberPrompt + "-1", numberPrompt + "x", "Redo from start", numberPrompt + "2"},
       {}},
      {"BERG: ENTER, then e",
       twoUlms(),
       {"berg"},
       {"", "e"},
       4,
       2,
       "HEIDELBERG",
       {"", loadLine(10), partialLine, rowLine(4, "HEIDELBERG", "4.1", "4.2", "1"), partialPrompt,
        partialLine, rowLine(5, "BERGEN", "5.1", "5.2", "1"), partialPrompt + "e"},
       {}},
      {"BERG: every offer accepted; E and e-blank continue",
       twoUlms(),
       {"berg"},
       {"E", "e ", ""},
       7,
       3,
       "BAMBERG",
       {"", loadLine(10), partialLine, rowLine(4, "HEIDELBERG", "4.1", "4.2", "1"),
        partialPrompt + "E", partialLine, rowLine(5, "BERGEN", "5.1", "5.2", "1"),
        partialPrompt + "e ", partialLine, rowLine(7, "BAMBERG", "7.1", "7.2", "1"), partialPrompt},
       {}},
      {"e at the first offer",
       twoUlms(),
       {"berg"},
       {"e"},
       0,
       1,
       "BEFORE",
       {"", loadLine(10), partialLine, rowLine(4, "HEIDELBERG", "4.1", "4.2", "1"),
        partialPrompt + "e"},
       {}},
      {"one exact match hides the partial ones",
       twoUlms(),
       {"ulmen"},
       {""},
       6,
       1,
       "ULMEN",
       {"", loadLine(10), "", rowLine(6, "ULMEN", "6.1", "6.2", "1"), "", exactPrompt},
       {}},
      {"an empty reply is asked again",
       oneUlm(),
       {"", std::nullopt, "ulm"},
       {""},
       2,
       1,
       "ULM",
       {"", loadLine(3), "", rowLine(2, "ULM", "2.1", "2.2", "1"), "", exactPrompt},
       {}},
      {"not found", oneUlm(), {"paris"}, {}, 0, 0, "BEFORE", {"", loadLine(3)}, {notFound}},
      {"a reply longer than a name matches nothing",
       town("heidelbergheidelbergh", 1),
       {"heidelbergheidelberghe"},
       {},
       0,
       0,
       "BEFORE",
       {"", loadLine(1)},
       {notFound}},
      {"an empty file",
       "",
       {"ulm"},
       {},
       0,
       0,
       "BEFORE",
       {"", loadLine(0)},
       {"[]  no datas already stored!", notFound}},
  };
  for (const Case& c : cases) {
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
  h.files["Dataorte"] = oneUlm();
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
      {"not found", twoUlms(), "paris", {}, 0},
      {"e at the first partial offer", twoUlms(), "berg", {"e"}, 1},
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
