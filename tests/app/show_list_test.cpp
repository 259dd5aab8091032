// Showing and listing the towns page by page.
#include "app/show_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/town_row.h"
#include "platform/headless/headless_platform.h"
#include "tests/app/town_screens.h"

using towntest::numberedTowns;
using towntest::rowLine;

namespace {

const std::string& heading = towntest::listHeading;
const std::string pagePrompt = " show me page No. ? ";
const std::string& nextPrompt = towntest::nextPagePrompt;

using towntest::loadLine;

// The screen lines of rows first..last of a file of numberedTowns(total).
std::vector<std::string> rows(int first, int last, int total) {
  std::vector<std::string> out;
  for (int k = first; k <= last; ++k) {
    std::string line = k > total ? rowLine(k, "")
                                 : rowLine(k, "TOWN" + std::to_string(k), std::to_string(k) + ".1",
                                           std::to_string(k) + ".2", "1");
    if (k >= 1000) {
      // The number fills columns 1 to 6: the fields go to the next line.
      out.push_back(" " + std::to_string(k) + " ");
      line = "     " + line.substr(6);
    }
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> page(int first, int last, int total, const std::string& reply) {
  std::vector<std::string> out = {"\f", heading};
  for (const std::string& r : rows(first, last, total)) out.push_back(r);
  out.push_back(nextPrompt + reply);
  return out;
}

std::vector<std::string> join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace

TEST(ShowTowns, PagesOfTwentyRows) {
  struct Case {
    const char* what;
    int towns;
    std::vector<std::string> lines;
    std::vector<std::string> transcript;
  } cases[] = {
      {"57 towns, page 3",
       57,
       {"3", ""},
       join({{"", loadLine(57), "  57  towns on  3  pages !", pagePrompt + "3"},
             page(41, 60, 57, "")})},
      {"41 towns: 2 pages announced, town 41 on page 3",
       41,
       {"3", ""},
       join({{"", loadLine(41), "  41  towns on  2  pages !", pagePrompt + "3"},
             page(41, 60, 41, "")})},
      {"19 towns",
       19,
       {"1", ""},
       join({{"", loadLine(19), "  19  towns on  1  pages !", pagePrompt + "1"},
             page(1, 20, 19, "")})},
      {"page 1, then 2, then 2x",
       57,
       {"1", "2", "2x", ""},
       join({{"", loadLine(57), "  57  towns on  3  pages !", pagePrompt + "1"},
             page(1, 20, 57, "2"),
             page(21, 40, 57, "2x"),
             page(21, 40, 57, "")})},
      {"below 1 and a reply without a number show page 1",
       57,
       {"0", "-5", "abc", ""},
       join({{"", loadLine(57), "  57  towns on  3  pages !", pagePrompt + "0"},
             page(1, 20, 57, "-5"),
             page(1, 20, 57, "abc"),
             page(1, 20, 57, "")})},
      {"past the lists shows page 150",
       57,
       {"200", ""},
       join({{"", loadLine(57), "  57  towns on  3  pages !", pagePrompt + "200"},
             page(2981, 3000, 57, "")})},
      {"a page number with a fraction",
       57,
       {"1.5", ""},
       join({{"", loadLine(57), "  57  towns on  3  pages !", pagePrompt + "1.5"},
             page(11, 30, 57, "")})},
      {"a number prompt refuses text",
       57,
       {"x", "2", ""},
       join({{"", loadLine(57), "  57  towns on  3  pages !", pagePrompt + "x", "Redo from start",
              pagePrompt + "2"},
             page(21, 40, 57, "")})},
      {"no towns: page 1 without a question",
       0,
       {""},
       join({{"", loadLine(0), "  0  towns on  1  pages !"}, page(1, 20, 0, "")})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessPlatform h;
    platform::Platform p = h.platform();
    h.files["Dataorte"] = numberedTowns(c.towns);
    h.lines.assign(c.lines.begin(), c.lines.end());
    ProgramState state;
    showTowns(state, p, false, TownsTo::screen);
    EXPECT_EQ(fixture::firstLineDifference(h.transcript, c.transcript), "");
    EXPECT_TRUE(h.lines.empty());
    EXPECT_EQ(h.printed, "");
  }
}

TEST(ShowTowns, RowsFrom1000OnTakeTwoLines) {
  platform::HeadlessPlatform h;
  platform::Platform p = h.platform();
  h.files["Dataorte"] = numberedTowns(1000);
  h.lines = {"50", ""};
  ProgramState state;
  showTowns(state, p, false, TownsTo::screen);
  std::vector<std::string> expected = {heading};
  for (const std::string& r : rows(981, 999, 1000)) expected.push_back(r);
  expected.push_back(" 1000 ");
  expected.push_back("     TOWN1000                  1000.1      1000.2      1    ");
  expected.push_back(nextPrompt);
  EXPECT_EQ(fixture::firstLineDifference(h.linesSinceClear(), expected), "");
}

TEST(ShowTowns, ReusedListsAreShownAsTheyStand) {
  platform::HeadlessPlatform h;
  platform::Platform p = h.platform();
  h.files["Dataorte"] = numberedTowns(57);
  ProgramState state;
  state.townTotal = 2;
  state.townList.townNames[1] = "ULM";
  state.townList.townNames[2] = "BONN";
  h.lines = {"1", ""};
  showTowns(state, p, true, TownsTo::screen);
  std::vector<std::string> expected = {
      "  2  towns on  1  pages !", pagePrompt + "1",  "\f", heading,
      rowLine(1, "ULM"),           rowLine(2, "BONN")};
  for (const std::string& r : rows(3, 20, 2)) expected.push_back(r);
  expected.push_back(nextPrompt);
  EXPECT_EQ(fixture::firstLineDifference(h.transcript, expected), "");
}

TEST(ListTowns, SendsHeadingAndRowsOfEachPageToThePrinter) {
  platform::HeadlessPlatform h;
  platform::Platform p = h.platform();
  h.files["Dataorte"] = numberedTowns(57);
  h.lines = {"1", "3", ""};
  ProgramState state;
  showTowns(state, p, false, TownsTo::printer);
  std::string expected = heading + "\r\n";
  for (std::int16_t k = 1; k <= 20; ++k) expected += townRowBytes(state.townList, k);
  expected += heading + "\r\n";
  for (std::int16_t k = 41; k <= 60; ++k) expected += townRowBytes(state.townList, k);
  EXPECT_EQ(fixture::firstDifference(h.printed, expected), "");
  EXPECT_EQ(h.finishedJobs, 2);
  EXPECT_EQ(
      fixture::firstLineDifference(
          h.transcript, {"", loadLine(57), "  57  towns on  3  pages !", pagePrompt + "1", "\f",
                         " print datas !", nextPrompt + "3", "\f", " print datas !", nextPrompt}),
      "");
  // Spot check of the printed rows themselves.
  EXPECT_EQ(townRowBytes(state.townList, 41), rowLine(41, "TOWN41", "41.1", "41.2", "1") + "\r\n");
  EXPECT_EQ(townRowBytes(state.townList, 58), rowLine(58, "") + "\r\n");
}

TEST(ListTowns, NothingIsPrintedBeforeThePageNumber) {
  platform::HeadlessPlatform h;
  platform::Platform p = h.platform();
  h.files["Dataorte"] = numberedTowns(57);
  ProgramState state;
  EXPECT_THROW(showTowns(state, p, false, TownsTo::printer), platform::ScriptExhausted);
  EXPECT_EQ(h.printed, "");
  EXPECT_EQ(h.finishedJobs, 0);
}

TEST(ListTowns, APrinterFaultEndsTheListWithABox) {
  platform::HeadlessPlatform h;
  platform::Platform p = h.platform();
  h.files["Dataorte"] = numberedTowns(57);
  h.printerFault = "the printer is out of paper";
  h.lines = {"1"};
  ProgramState state;
  showTowns(state, p, false, TownsTo::printer);
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_EQ(h.boxes[0].message,
            "The town list could not be printed:\r\nthe printer is out of paper");
  EXPECT_EQ(h.boxes[0].title, "FAULT");
  EXPECT_EQ(
      fixture::firstLineDifference(h.transcript, {"", loadLine(57), "  57  towns on  3  pages !",
                                                  pagePrompt + "1", "\f", " print datas !"}),
      "");
  EXPECT_EQ(h.abandonedJobs, 1) << "the failed page ends its job: the next print starts clean";
  EXPECT_TRUE(h.lines.empty());
}

TEST(ShowTowns, AFileThatCannotBeOpenedEndsTheView) {
  platform::HeadlessPlatform h;
  platform::Platform p = h.platform();
  h.storageUnopenable = true;
  ProgramState state;
  showTowns(state, p, false, TownsTo::screen);
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_EQ(h.boxes[0].title, "FAULT");
  EXPECT_TRUE(h.transcript.empty());
}
