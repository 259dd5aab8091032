// The month view: month screens against the reference views, months the
// table has no dates for, and the two prompts.
#include "output/month_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/support/fixture_case.h"

namespace {

// Drives showMonthView through scripted answers on a headless platform and checks the screens it
// leaves. The first answer picks a month, later ones arrive at the repeat prompt, and an empty
// answer there ends the view, which is why the scripts usually close with one. Expected screens
// come either from the "monthViews" part of a fixture or from labelsOnly, which builds a screen
// without times. The transcript holds the output as lines, with "\f" for a cleared screen, and a
// prompt and its answer share one line.
const std::string firstPrompt = "  Number of the month, you want to see ? ";
const std::string repeatPrompt =
    "            ... continue by button <ENTER> ... or by month No. <ENTER>? ";
// Times below these headings are packed as hmmss without separators: 82128 under SR is 8:21:28
// a.m., and 43823 under SS is 4:38:23 p.m.
const std::vector<std::string> headings = {
    "Date     SR     SS          Date     SR     SS      ",
    "         a.m.   p.m.                 a.m.   p.m.",
    "         hmmss  hmmss                hmmss  hmmss  h=hour m=minute s=second",
};

// The screen of a month whose fields are all blank: only the labels.
std::vector<std::string> labelsOnly(long long month, const std::string& answer) {
  std::vector<std::string> lines = headings;
  // Sixteen rows cover 31 days in two columns, the right one 15 days ahead: row 1 holds days 1 and
  // 16, row 16 holds days 16 and 31. Day 16 therefore appears twice.
  for (int day = 1; day <= 16; ++day) {
    char row[128];
    // The width 2 is a minimum, so month 2 gives " 1. 2." while 2147483647 is written out in full
    // and pushes the rest of the row to the right. The row buffer has ample room for that in both
    // columns.
    std::snprintf(row, sizeof row, "%2d.%2lld.               %s%2d.%2lld.               ", day,
                  month, "       ", day + 15, month);
    lines.push_back(row);
  }
  lines.push_back("");
  lines.push_back(repeatPrompt + answer);
  return lines;
}

// The screens between clears, each with the answer its repeat prompt got.
std::vector<std::vector<std::string>> screens(const platform::HeadlessPlatform& p) {
  std::vector<std::vector<std::string>> out;
  // What precedes the first clear, the empty line and the first prompt, belongs to no screen and
  // is dropped.
  for (const std::string& line : p.transcript) {
    if (line == "\f")
      out.emplace_back();
    else if (!out.empty())
      out.back().push_back(line);
  }
  return out;
}

TEST(MonthView, MatchesTheReferenceViews) {
  for (const char* id : fixture::caseIds) {
    for (const char* month : {"2", "6"}) {
      fixture::Case c = fixture::loadCase(id);
      platform::HeadlessPlatform p;
      // The month is typed at the first prompt, and the empty answer leaves the view at the repeat
      // prompt.
      p.lines = {month, ""};
      showMonthView(c.state, p);
      const std::vector<std::string> reference = c.json["monthViews"][month].texts();
      EXPECT_EQ(fixture::firstLineDifference(p.linesSinceClear(), reference,
                                             fixture::Reference::withDayMarks),
                "")
          << id << " month " << month;
      // The opening entries are fixed: an empty line, the prompt with the answer, then the clear
      // that starts the month screen.
      EXPECT_EQ(p.transcript.front(), "") << "an empty line before the first prompt";
      EXPECT_EQ(p.transcript[1], firstPrompt + month);
      EXPECT_EQ(p.transcript[2], "\f");
    }
  }
}

TEST(MonthView, MonthsOfTheTable) {
  fixture::Case common = fixture::loadCase("ref-1995-yes");
  fixture::Case leap = fixture::loadCase("ref-1996-yes");
  struct Case {
    const char* what;
    // Only refers to the loaded state, so `common` and `leap` have to be declared before the table
    // and live as long as it does.
    const ProgramState& state;
    const char* month;
    std::vector<std::size_t> rows;  // rows to check, 0-based after the headings
    std::vector<std::string> expected;
  } cases[] = {
      {"a 31-day month: the 31st only in the right column",
       common.state,
       "1",
       {0, 15},
       {" 1. 1.   82128  43823       16. 1.   81608  45626",
        "16. 1.   81608  45626       31. 1.   80103  51911"}},
      {"February of a common year",
       common.state,
       "2",
       {12, 13, 14, 15},
       {"13. 2.   74159  54002       28. 2.   71518  60336",
        "14. 2.   74020  54138       29. 2.               ",
        "15. 2.   73840  54314       30. 2.               ",
        "16. 2.   73658  54449       31. 2.               "}},
      {"February of a leap year",
       leap.state,
       "2",
       {13, 14},
       {"14. 2.   74044  54114       29. 2.   71352  60446",
        "15. 2.   73904  54250       30. 2.               "}},
      {"December reads up to key 1231",
       common.state,
       "12",
       {15},
       {"16.12.   81501  42833       31.12.   82124  43713"}},
      {"a month number typed with a fraction is rounded, halves to even",
       common.state,
       "6.5",
       {0},
       {" 1. 6.   53833  91017       16. 6.   53330  92037"}},
  };
  for (const Case& c : cases) {
    platform::HeadlessPlatform p;
    p.lines = {c.month, ""};
    showMonthView(c.state, p);
    const std::vector<std::string> screen = p.linesSinceClear();
    // Three headings, sixteen day rows, an empty line and the prompt make 21. It is an ASSERT
    // because the loop below indexes into the screen.
    ASSERT_EQ(screen.size(), 21u) << c.what;
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      EXPECT_EQ(screen[3 + c.rows[i]], c.expected[i]) << c.what;
  }
}

TEST(MonthView, MonthsWithoutDatesShowOnlyTheLabels) {
  fixture::Case c = fixture::loadCase("ref-1995-yes");
  struct Case {
    const char* answer;
    // The number expected in the labels. It can differ from the typed one: values beyond the
    // 32-bit range end at its nearest limit, so "1e12" shows 2147483647.
    long long month;
  } cases[] = {
      {"0", 0}, {"13", 13}, {"-1", -1}, {"99", 99}, {"1e12", 2147483647}, {"-1e12", -2147483648LL},
  };
  for (const Case& m : cases) {
    platform::HeadlessPlatform p;
    p.lines = {m.answer, ""};
    showMonthView(c.state, p);
    EXPECT_EQ(fixture::firstLineDifference(p.linesSinceClear(), labelsOnly(m.month, "")), "")
        << "month " << m.answer;
  }
}

// Here the number at the start of the answer counts and the rest is ignored, so " 13abc" is month
// 13 and "x" is month 0. The first prompt is stricter and asks again for such input.
TEST(MonthView, RepeatPromptTakesTheNumericValue) {
  fixture::Case c = fixture::loadCase("ref-1995-yes");
  platform::HeadlessPlatform p;
  p.lines = {"6", "x", " 13abc", ""};
  showMonthView(c.state, p);
  const auto shown = screens(p);
  // One screen each for months 6, 0 and 13; the final empty answer adds none.
  ASSERT_EQ(shown.size(), 3u);
  // Index 3 is the first day row, behind the three headings.
  EXPECT_EQ(shown[0][3], " 1. 6.   53833  91017       16. 6.   53330  92037");
  EXPECT_EQ(shown[0].back(), repeatPrompt + "x");
  // "x" has no number in it: month 0, all fields blank.
  EXPECT_EQ(fixture::firstLineDifference(shown[1], labelsOnly(0, " 13abc")), "");
  EXPECT_EQ(fixture::firstLineDifference(shown[2], labelsOnly(13, "")), "");
  EXPECT_TRUE(p.lines.empty());
}

// ESC at the repeat prompt leads back as an empty answer does, also after a
// second month: the same screens, the same lines, nothing more asked.
TEST(MonthView, EscapeAtTheRepeatPromptReturnsLikeAnEmptyAnswer) {
  fixture::Case c = fixture::loadCase("ref-1995-yes");
  const std::string escape(platform::HeadlessPlatform::escapeAnswer);
  const std::vector<std::vector<std::string>> scripts = {{"6", ""}, {"6", "7", ""}};
  for (const std::vector<std::string>& script : scripts) {
    platform::HeadlessPlatform byEnter, byEscape;
    byEnter.lines.assign(script.begin(), script.end());
    // Only the last answer differs between the two runs: {"6", "7", ""} becomes "6", "7" and the
    // escape answer.
    byEscape.lines.assign(script.begin(), script.end() - 1);
    byEscape.lines.push_back(escape);
    showMonthView(c.state, byEnter);
    showMonthView(c.state, byEscape);
    EXPECT_EQ(byEscape.transcript, byEnter.transcript) << script.size();
    EXPECT_TRUE(byEscape.lines.empty());
  }
}

TEST(MonthView, FirstPromptAsksAgainUntilANumber) {
  fixture::Case c = fixture::loadCase("ref-1995-yes");
  platform::HeadlessPlatform p;
  p.lines = {"June", "6x", "6", ""};
  showMonthView(c.state, p);
  // Seven entries run up to and including the clear: the empty line, three prompts with their
  // answers, two "Redo from start" lines and the "\f".
  const std::vector<std::string> beforeClear(p.transcript.begin(), p.transcript.begin() + 7);
  EXPECT_EQ(beforeClear, (std::vector<std::string>{"", firstPrompt + "June", "Redo from start",
                                                   firstPrompt + "6x", "Redo from start",
                                                   firstPrompt + "6", "\f"}));
  EXPECT_EQ(p.linesSinceClear(), c.json["monthViews"]["6"].texts());
}

// An empty answer means different things at the two prompts: at the first it is accepted as month
// 0 and shows the bare labels, at the repeat prompt it ends the view.
TEST(MonthView, EmptyFirstAnswerIsMonthZero) {
  fixture::Case c = fixture::loadCase("ref-1995-yes");
  platform::HeadlessPlatform p;
  p.lines = {"", ""};
  showMonthView(c.state, p);
  EXPECT_EQ(fixture::firstLineDifference(p.linesSinceClear(), labelsOnly(0, "")), "");
}

// The 21 lines of the screen leave the prompt on row 21 and the cursor on row 22 after ENTER. The
// first heading still being on row 1 shows that nothing scrolled away.
TEST(MonthView, ScreenFitsWithoutScrolling) {
  fixture::Case c = fixture::loadCase("ref-1995-yes");
  platform::HeadlessPlatform p;
  p.lines = {"6", ""};
  showMonthView(c.state, p);
  EXPECT_EQ(p.screenRow(1).substr(0, 52), headings[0]);
  EXPECT_EQ(p.screenRow(21).substr(0, repeatPrompt.size()), repeatPrompt);
  EXPECT_EQ(p.grid.cursorRow(), 22);
}

}  // namespace
