// The town commands as a user meets them in the main window: SEEK, SAVE,
// CHANGE, SHOW and LIST, their gates, boxes, status lines and the town file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/form1_controls.h"
#include "tests/app/app_session.h"
#include "tests/app/town_screens.h"

namespace {

using apptest::Box;
using apptest::messageBoxes;
using apptest::Session;
using towntest::exactPrompt;
using towntest::numberedTowns;
using towntest::numberPrompt;
using towntest::pad;
using towntest::partialLine;
using towntest::partialPrompt;
using towntest::record;
using towntest::rowLine;

const std::string seekButton = form1::seekButton, saveButton = form1::saveButton,
                  changeButton = form1::changeButton, showButton = form1::showButton,
                  listButton = form1::listButton, calculateButton = form1::calculateButton;

using towntest::nextPagePrompt;
const std::string& heading = towntest::listHeading;

const Box gateClosed{"not allowed! found town already saved!", ""};
const Box boxesEmpty{"not allowed! first input datas of the town!", "S T O P"};
const Box notFound{" sorry, name of this town not found !", "FAULT"};

std::string found(std::string_view name) { return " found      : " + pad(name, 21); }
std::string saved(std::string_view name) { return " saved      : " + pad(name, 21); }
std::string changed(std::string_view name) { return " changed    : " + pad(name, 21); }
using towntest::loadLine;
using towntest::tenTowns;
using towntest::town;
std::string row(int i, std::string_view name) { return towntest::townRow(i, name); }

void typeTown(Session& s, const std::string& name, const std::string& longitude = "9.5900",
              const std::string& latitude = "48.2400", const std::string& zone = "1") {
  s.hp.type(form1::townBox, name);
  s.hp.type(form1::longitudeBox, longitude);
  s.hp.type(form1::latitudeBox, latitude);
  s.hp.type(form1::timeZoneBox, zone);
}

void expectTownBoxesEmpty(const Session& s) {
  for (const char* box :
       {form1::townBox, form1::longitudeBox, form1::latitudeBox, form1::timeZoneBox})
    EXPECT_EQ(s.hp.text(box), "") << box;
}

void expectBoxes(const std::vector<Box>& expected, const Session& s) {
  EXPECT_EQ(messageBoxes(s.hp), expected);
}

}  // namespace

// Every seek conversation of the seek's own test, now from the SEEK button:
// the same screen, then the status line and the emptied boxes.
TEST(SeekCommand, OffersTheMatchesAndReportsTheCurrentTown) {
  for (const towntest::SeekConversation& c : towntest::seekConversations()) {
    SCOPED_TRACE(c.what);
    Session s;
    s.hp.files["Dataorte"] = c.file;
    s.state.townName = "BEFORE";
    typeTown(s, "typed town");
    s.hp.click(seekButton);
    s.hp.inputAnswers.assign(c.replies.begin(), c.replies.end());
    s.hp.lines.assign(c.lines.begin(), c.lines.end());
    s.run();
    EXPECT_EQ(fixture::firstLineDifference(s.hp.transcript, c.transcript), "");
    EXPECT_EQ(fixture::firstLineDifference(s.status(), {found(c.townName)}), "");
    std::vector<std::string> boxes;
    for (const Box& b : messageBoxes(s.hp)) boxes.push_back("[" + b.title + "] " + b.message);
    EXPECT_EQ(fixture::firstLineDifference(boxes, c.boxes), "");
    EXPECT_EQ(s.state.matchCount, c.matchCount);
    EXPECT_EQ(s.state.townIndex, c.chosen);
    expectTownBoxesEmpty(s);
    EXPECT_TRUE(s.hp.windowShown);
    EXPECT_EQ(s.history(), (std::vector<std::string>{"su", "", ""}));
  }
}

TEST(SeekCommand, TwoSeeksInARowShareOneLoad) {
  Session s;
  s.hp.files["Dataorte"] = tenTowns();
  s.hp.click(seekButton);
  s.hp.click(seekButton);
  s.hp.inputAnswers = {"kiel", "essen"};
  s.hp.lines = {"", ""};
  s.run();
  EXPECT_EQ(fixture::firstLineDifference(s.hp.transcript,
                                         {"", loadLine(10), "", row(2, "KIEL"), "", exactPrompt, "",
                                          row(8, "ESSEN"), "", exactPrompt}),
            "");
  EXPECT_EQ(fixture::firstLineDifference(s.status(), {found("ESSEN")}), "");
  EXPECT_EQ(s.history(), (std::vector<std::string>{"su", "su", ""}));
}

TEST(SeekCommand, ARefusedCalculateBetweenTwoSeeksReadsTheFileAgain) {
  Session s;
  s.hp.files["Dataorte"] = tenTowns();
  s.hp.click(seekButton);
  s.hp.click(calculateButton);  // no printer driver chosen: refused
  s.hp.click(seekButton);
  s.hp.inputAnswers = {"kiel", "essen"};
  s.hp.lines = {"", ""};
  s.run();
  EXPECT_EQ(fixture::firstLineDifference(s.hp.transcript,
                                         {"", loadLine(10), "", row(2, "KIEL"), "", exactPrompt, "",
                                          loadLine(10), "", row(8, "ESSEN"), "", exactPrompt}),
            "");
  expectBoxes({{"Please first choose the printer driver!", "S T O P !"}}, s);
  EXPECT_EQ(s.history(), (std::vector<std::string>{"su", "r", "su"}));
}

TEST(SaveCommand, TheGateAfterSeekAndShow) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> before;  // buttons clicked before SAVE
    std::vector<std::string> seeks;   // names typed at the seeks
    std::vector<std::string> lines;
    std::vector<Box> boxes;  // the boxes of the SAVE
    bool written;
  } cases[] = {
      {"right after start", tenTowns(), {}, {}, {}, {{"saved=  10 +1 town", "SAVE A TOWN"}}, true},
      {"after a SEEK that found", tenTowns(), {seekButton}, {"kiel"}, {""}, {gateClosed}, false},
      {"after a SEEK that found nothing",
       tenTowns(),
       {seekButton},
       {"paris"},
       {},
       {gateClosed},
       false},
      {"after SHOW", tenTowns(), {showButton}, {}, {"1", ""}, {gateClosed}, false},
      {"one record: after a SEEK that found nothing",
       town("BONN", 1),
       {seekButton},
       {"paris"},
       {},
       {{"saved=  1 +1 town", "SAVE A TOWN"}},
       true},
      {"one record: after a SEEK that found",
       town("BONN", 1),
       {seekButton},
       {"bonn"},
       {""},
       {gateClosed},
       false},
      {"one record: after SHOW",
       town("BONN", 1),
       {showButton},
       {},
       {"1", ""},
       {{"saved=  1 +1 town", "SAVE A TOWN"}},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.hp.files["Dataorte"] = c.file;
    for (const std::string& b : c.before) s.hp.click(b);
    typeTown(s, "ulm");  // typed again after the seek emptied the boxes
    s.hp.click(saveButton);
    s.hp.inputAnswers.assign(c.seeks.begin(), c.seeks.end());
    s.hp.lines.assign(c.lines.begin(), c.lines.end());
    s.run();
    std::vector<Box> boxes = messageBoxes(s.hp);
    if (!boxes.empty() && boxes.front() == notFound) boxes.erase(boxes.begin());
    EXPECT_EQ(boxes, c.boxes);
    const std::string ulm = record("ULM", "9.5900", "48.2400", "1");
    EXPECT_EQ(fixture::firstDifference(s.hp.files["Dataorte"], c.written ? c.file + ulm : c.file),
              "");
    if (c.written) {
      EXPECT_EQ(s.status(), std::vector<std::string>{saved("ulm")});
    }
    EXPECT_EQ(s.state.commandHistory.latest, "s");
    EXPECT_TRUE(s.hp.windowShown);
  }
}

TEST(SaveCommand, AfterSeekAndCalculateTheEmptiedBoxesStopTheSave) {
  Session s;
  s.hp.files["Dataorte"] = tenTowns();
  s.hp.type(form1::yearBox, "1995");
  s.hp.choose(form1::driverList, "   other continuous paper");
  s.hp.click(seekButton);
  s.hp.click(calculateButton);
  s.hp.click(saveButton);
  s.hp.inputAnswers = {"kiel"};
  s.hp.lines = {""};
  s.run();
  EXPECT_EQ(s.status(), std::vector<std::string>{" calculated : " + pad("KIEL", 21)});
  expectBoxes({boxesEmpty}, s);
  EXPECT_EQ(fixture::firstDifference(s.hp.files["Dataorte"], tenTowns()), "");
}

TEST(SaveCommand, WritesTheNameInCapitalsAndReportsItAsTyped) {
  struct Case {
    const char* what;
    std::optional<std::string> before;
    std::string name, longitude;
    std::string stored;
    std::string message;
    std::string status;
  } cases[] = {
      {"umlauts on a missing file", std::nullopt, "m\x81nchen", "11.3500",
       record("M\x9ANCHEN", "11.3500", "48.2400", "1"), "saved=  0 +1 town", saved("m\x81nchen")},
      {"57 towns", numberedTowns(57), "g\x84rtringen k\x94ln", "8.5400",
       numberedTowns(57) + record("G\x8ERTRINGEN K\x99LN", "8.5400", "48.2400", "1"),
       "saved=  57 +1 town", saved("g\x84rtringen k\x94ln")},
      {"25 characters and a long longitude are cut", std::string(), "abcdefghijklmnopqrstuvwxy",
       "-149.540000", record("ABCDEFGHIJKLMNOPQRSTU", "-149.54000", "48.2400", "1"),
       "saved=  0 +1 town", saved("abcdefghijklmnopqrstu")},
      {"a stray byte", town("BONN", 1) + "X", "ulm", "9.5900",
       town("BONN", 1) + record("ULM", "9.5900", "48.2400", "1"), "saved=  1.021739 +1 town",
       saved("ulm")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    if (c.before) s.hp.files["Dataorte"] = *c.before;
    typeTown(s, c.name, c.longitude);
    s.hp.click(saveButton);
    s.run();
    EXPECT_EQ(fixture::firstDifference(s.hp.files["Dataorte"], c.stored), "");
    expectBoxes({{c.message, "SAVE A TOWN"}}, s);
    ASSERT_EQ(s.hp.boxes.size(), 1u);
    EXPECT_FALSE(s.hp.boxes[0].windowShown);  // shown over the text screen
    EXPECT_EQ(fixture::firstLineDifference(s.status(), {c.status}), "");
    EXPECT_EQ(s.state.townName.str(), pad(c.name, 21));
  }
}

TEST(SaveCommand, RefusalsAndFaultsWriteNothingAndLeaveTheStatusBox) {
  struct Case {
    const char* what;
    std::string file;
    bool emptyBox;
    bool readOnly;
    std::optional<std::int64_t> room;
    Box box;
  } cases[] = {
      {"a town box empty", town("BONN", 1), true, false, std::nullopt, boxesEmpty},
      {"3000 towns",
       numberedTowns(3000),
       false,
       false,
       std::nullopt,
       {"not allowed! the town file already holds 3000 towns!", "S T O P"}},
      {"write-protected",
       town("BONN", 1),
       false,
       true,
       std::nullopt,
       {"The town file Dataorte could not be written:\r\nthe file is write-protected", "FAULT"}},
      {"disk full",
       town("BONN", 1),
       false,
       false,
       60,
       {"The town file Dataorte could not be written:\r\nno room left on the disk", "FAULT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.hp.files["Dataorte"] = c.file;
    s.hp.storageReadOnly = c.readOnly;
    s.hp.storageRoom = c.room;
    s.hp.control(form1::statusBox);
    s.p.window.printPicture(form1::statusBox, "earlier line");
    typeTown(s, "ulm", c.emptyBox ? "" : "9.5900");
    s.hp.click(saveButton);
    s.run();
    expectBoxes({c.box}, s);
    EXPECT_EQ(fixture::firstDifference(s.hp.files["Dataorte"], c.file), "");
    EXPECT_EQ(fixture::firstLineDifference(s.status(), {"earlier line"}), "");
    EXPECT_TRUE(s.hp.windowShown);
  }
}

TEST(ChangeCommand, RewritesTheFoundTownWithTheNewValuesAsTyped) {
  Session s;
  s.hp.files["Dataorte"] = tenTowns();
  s.hp.click(changeButton);
  s.hp.inputAnswers = {"bonn", "Bad Godesberg", "7.0900", "50.4100", "1"};
  s.hp.lines = {""};
  s.run();
  std::string expected = tenTowns();
  expected.replace(0, 46, record("Bad Godesberg", "7.0900", "50.4100", "1"));
  EXPECT_EQ(fixture::firstDifference(s.hp.files["Dataorte"], expected), "");
  EXPECT_EQ(fixture::firstLineDifference(s.status(), {changed("BONN")}), "");
  // The current town keeps the values the seek found.
  EXPECT_EQ(s.state.longitudeText.str(), pad("1.1", 10));
  std::vector<std::string> prompts;
  for (const auto& b : s.hp.boxes) prompts.push_back("[" + b.title + "] " + b.message);
  EXPECT_EQ(fixture::firstLineDifference(
                prompts, {"[INPUT SEEKED TOWN] please input the name of seeked town.",
                          "[INPUT NEW TOWN] Please input new name of town max.20 letters.",
                          "[INPUT NEW LONGITUDE] Please input new geogr.longitude, e.g. 8.2359 for "
                          "8deg23'59''   (if "
                          "west then negative)",
                          "[INPUT NEW LATITUDE] Please input new geogr.latitude, e.g. 47.5930 for "
                          "47deg59'30'' (if "
                          "south then negative)",
                          "[INPUT NEW TIME ZONE] Please input new time zone: MEZ=1, GMT=0, for NEW "
                          "YORK=-5 (if west "
                          "then negative)"}),
            "");
  EXPECT_EQ(s.state.commandHistory.latest, "\x84");
}

TEST(ChangeCommand, WritesNothingWhenTheSeekChoseNoTown) {
  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> answers;
    std::vector<std::string> lines;
    std::vector<Box> boxes;
  } cases[] = {
      {"not found", {"paris"}, {}, {notFound}},
      {"e at the first partial offer", {"berg"}, {"e"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.hp.files["Dataorte"] = tenTowns();
    s.state.townName = "BEFORE";
    s.hp.click(changeButton);
    s.hp.inputAnswers.assign(c.answers.begin(), c.answers.end());
    s.hp.lines.assign(c.lines.begin(), c.lines.end());
    s.run();
    EXPECT_EQ(fixture::firstDifference(s.hp.files["Dataorte"], tenTowns()), "");
    expectBoxes(c.boxes, s);
    EXPECT_EQ(fixture::firstLineDifference(s.status(), {changed("BEFORE")}), "");
    EXPECT_TRUE(s.hp.inputAnswers.empty());
  }
}

TEST(ChangeCommand, AfterASeekUsesItsListsAndAFaultIsReported) {
  Session s;
  s.hp.files["Dataorte"] = tenTowns();
  s.hp.click(seekButton);
  s.hp.click(changeButton);
  s.hp.inputAnswers = {"kiel", "kiel", "Kiel", "10.08", "54.20", "1"};
  s.hp.lines = {"", ""};
  s.hp.storageReadOnly = true;
  s.run();
  // One load only: the change reused the lists of the seek.
  EXPECT_EQ(fixture::firstLineDifference(s.hp.transcript,
                                         {"", loadLine(10), "", row(2, "KIEL"), "", exactPrompt, "",
                                          row(2, "KIEL"), "", exactPrompt}),
            "");
  expectBoxes(
      {{"The town file Dataorte could not be written:\r\nthe file is write-protected", "FAULT"}},
      s);
  EXPECT_EQ(fixture::firstDifference(s.hp.files["Dataorte"], tenTowns()), "");
  EXPECT_EQ(s.state.townList.townNames[2].str(), pad("KIEL", 21));
  EXPECT_EQ(fixture::firstLineDifference(s.status(), {found("KIEL")}), "");
  EXPECT_TRUE(s.hp.windowShown);
}

TEST(ShowCommand, AnnouncesThePagesAndShowsTheAskedPage) {
  struct Case {
    int towns;
    std::string countLine;
    std::string page;
    int first;
  } cases[] = {
      {57, "  57  towns on  3  pages !", "3", 41},
      {41, "  41  towns on  2  pages !", "3", 41},
      {19, "  19  towns on  1  pages !", "1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.towns);
    Session s;
    s.hp.files["Dataorte"] = numberedTowns(c.towns);
    s.hp.click(showButton);
    s.hp.lines = {c.page, ""};
    s.run();
    std::vector<std::string> expected = {heading};
    for (int k = c.first; k < c.first + 20; ++k) {
      if (k <= c.towns) {
        expected.push_back(rowLine(k, "TOWN" + std::to_string(k), std::to_string(k) + ".1",
                                   std::to_string(k) + ".2", "1"));
      } else {
        expected.push_back(rowLine(k, ""));
      }
    }
    expected.push_back(nextPagePrompt);
    EXPECT_EQ(fixture::firstLineDifference(s.hp.linesSinceClear(), expected), "");
    EXPECT_EQ(fixture::firstLineDifference(
                  std::vector<std::string>(s.hp.transcript.begin(), s.hp.transcript.begin() + 5),
                  {"", loadLine(c.towns), c.countLine, " show me page No. ? " + c.page, "\f"}),
              "");
    EXPECT_TRUE(s.status().empty());
    EXPECT_TRUE(s.hp.windowShown);
    EXPECT_EQ(s.state.commandHistory.latest, "z");
  }
}

TEST(ShowCommand, UsesTheListsOfASeekOrShowAndReadsAgainAfterList) {
  struct Case {
    const char* what;
    std::vector<std::string> clicks;
    std::vector<std::string> seeks;
    std::vector<std::string> lines;
    bool secondLoad;  // the last command read the file again
  } cases[] = {
      {"SHOW after SEEK", {seekButton, showButton}, {"kiel"}, {"", "1", ""}, false},
      {"SHOW after SHOW", {showButton, showButton}, {}, {"1", "", "1", ""}, false},
      {"SHOW after LIST", {listButton, showButton}, {}, {"1", "", "1", ""}, true},
      {"LIST after LIST", {listButton, listButton}, {}, {"1", "", "1", ""}, true},
      {"LIST after SHOW", {showButton, listButton}, {}, {"1", "", "1", ""}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.hp.files["Dataorte"] = tenTowns();
    for (const std::string& b : c.clicks) s.hp.click(b);
    s.hp.inputAnswers.assign(c.seeks.begin(), c.seeks.end());
    s.hp.lines.assign(c.lines.begin(), c.lines.end());
    s.run();
    std::vector<std::string> loads;
    for (const std::string& line : s.hp.transcript)
      if (line.rfind(" loaded towns", 0) == 0) loads.push_back(line);
    EXPECT_EQ(fixture::firstLineDifference(
                  loads, c.secondLoad ? std::vector<std::string>{loadLine(10), loadLine(10)}
                                      : std::vector<std::string>{loadLine(10)}),
              "");
  }
}

TEST(ListCommand, SendsHeadingAndRowsToThePrinter) {
  Session s;
  s.hp.files["Dataorte"] = tenTowns();
  s.hp.click(listButton);
  s.hp.lines = {"1", ""};
  s.run();
  std::string expected = heading + "\r\n";
  const char* names[] = {"BONN",  "KIEL",    "ULM",   "HEIDELBERG", "BERGEN",
                         "ULMEN", "BAMBERG", "ESSEN", "ULM",        "HAMBURG"};
  for (int k = 1; k <= 20; ++k)
    expected += (k <= 10 ? row(k, names[k - 1]) : rowLine(k, "")) + "\r\n";
  EXPECT_EQ(fixture::firstDifference(s.hp.printed, expected), "");
  EXPECT_EQ(s.hp.finishedJobs, 1);
  EXPECT_EQ(
      fixture::firstLineDifference(s.hp.linesSinceClear(), {" print datas !", nextPagePrompt}), "");
  EXPECT_TRUE(s.status().empty());
  EXPECT_EQ(s.state.commandHistory.latest, "li");
}

TEST(ChangeCommand, NewValuesAreCutOrFilledToTheirWidths) {
  struct Case {
    const char* what;
    std::vector<std::optional<std::string>> answers;  // name, longitude, latitude, time zone
    std::string stored;
  } cases[] = {
      {"a name of 21 characters keeps all 21",
       {"Bad Godesberg am Rhei", "7.0900", "50.4100", "1"},
       record("Bad Godesberg am Rhei", "7.0900", "50.4100", "1")},
      {"from the 22nd character on the name is cut",
       {"Bad Godesberg am Rhein", "7.09000000001", "50.41000000001", "-10.25"},
       record("Bad Godesberg am Rhei", "7.09000000", "50.4100000", "-10.2")},
      {"empty replies give blank fields, written all the same",
       {"", "", "", ""},
       std::string(46, ' ')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.hp.files["Dataorte"] = tenTowns();
    s.hp.click(changeButton);
    s.hp.inputAnswers = {"bonn"};
    s.hp.inputAnswers.insert(s.hp.inputAnswers.end(), c.answers.begin(), c.answers.end());
    s.hp.lines = {""};
    s.run();
    std::string expected = tenTowns();
    expected.replace(0, 46, c.stored);
    EXPECT_EQ(fixture::firstDifference(s.hp.files["Dataorte"], expected), "");
    EXPECT_EQ(fixture::firstLineDifference(s.status(), {changed("BONN")}), "");
    EXPECT_TRUE(s.hp.inputAnswers.empty());
  }
}

TEST(SeekCommand, ReadsTheFileAgainAfterAnyCommandButSeek) {
  struct Case {
    const char* what;
    std::vector<std::string> before;  // buttons clicked before the SEEK
    std::vector<std::string> seeks;
    std::vector<std::string> lines;
    int loads;
  } cases[] = {
      {"SEEK after SHOW", {showButton}, {"kiel"}, {"1", "", ""}, 2},
      {"SEEK after LIST", {listButton}, {"kiel"}, {"1", "", ""}, 2},
      {"SEEK after CHANGE", {changeButton}, {"paris", "kiel"}, {""}, 2},
      {"SEEK after SEEK", {seekButton}, {"paris", "kiel"}, {""}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.hp.files["Dataorte"] = tenTowns();
    for (const std::string& b : c.before) s.hp.click(b);
    s.hp.click(seekButton);
    s.hp.inputAnswers.assign(c.seeks.begin(), c.seeks.end());
    s.hp.lines.assign(c.lines.begin(), c.lines.end());
    s.run();
    std::vector<std::string> loads;
    for (const std::string& line : s.hp.transcript)
      if (line.rfind(" loaded towns", 0) == 0) loads.push_back(line);
    EXPECT_EQ(fixture::firstLineDifference(
                  loads, std::vector<std::string>(static_cast<std::size_t>(c.loads), loadLine(10))),
              "");
    EXPECT_EQ(fixture::firstLineDifference(s.status(), {found("KIEL")}), "");
    EXPECT_EQ(s.state.townIndex, 2);
    EXPECT_TRUE(s.hp.lines.empty());
  }
}
