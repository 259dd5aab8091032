// The kept text screen: the wait past column 80, line ends, scrolling at
// the bottom line (25, or 24 on a short terminal), clearing and colours.
#include "platform/model/text_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::TextGrid;

// The screen as rows with trailing blanks cut, and the cursor.
std::string picture(const TextGrid& g) {
  std::vector<std::string> rows;
  for (int r = 1; r <= platform::screenRows; ++r) {
    std::string s = g.rowText(r);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    rows.push_back(s);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (const std::string& r : rows) out += r + "|";
  return out + "@" + std::to_string(g.cursorRow()) + "," + std::to_string(g.cursorColumn());
}

std::string numbered(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += std::to_string(i) + "|";
  return s;
}

struct Case {
  const char* name;
  std::function<void(TextGrid&)> steps;
  std::string expected;
};

TEST(TextGrid, WritingRules) {
  const std::string eighty(80, 'x');
  const Case cases[] = {
      {"plain line",
       [](TextGrid& g) {
         g.print("ab");
         g.endLine();
         g.print("c");
       },
       "ab|c|@2,2"},
      {"column 80 waits past the edge", [&](TextGrid& g) { g.print(eighty); }, eighty + "|@1,81"},
      {"the next byte goes to the next line",
       [&](TextGrid& g) {
         g.print(eighty);
         g.print("y");
       },
       eighty + "|y|@2,2"},
      {"a line end at the edge adds no empty line",
       [&](TextGrid& g) {
         g.print(eighty);
         g.endLine();
         g.print("z");
       },
       eighty + "|z|@2,2"},
      {"two line ends make one empty line",
       [](TextGrid& g) {
         g.print("a");
         g.endLine();
         g.endLine();
         g.print("b");
       },
       "a||b|@3,2"},
      {"settling the cursor takes the wait to the next line",
       [&](TextGrid& g) {
         g.print(eighty);
         g.settleCursor();
       },
       eighty + "|@2,1"},
      {"settling elsewhere changes nothing",
       [](TextGrid& g) {
         g.print("ab");
         g.settleCursor();
       },
       "ab|@1,3"},
      {"the 25th line end scrolls",
       [](TextGrid& g) {
         for (int i = 1; i <= 26; ++i) {
           g.print(std::to_string(i));
           g.endLine();
         }
       },
       numbered(3, 26) + "@25,1"},
      {"writing past the bottom right corner scrolls",
       [&](TextGrid& g) {
         for (int i = 1; i <= 24; ++i) g.endLine();
         g.print(eighty);
         g.print("w");
       },
       std::string(23, '|') + eighty + "|w|@25,2"},
      {"a 24-line terminal scrolls one line earlier",
       [](TextGrid& g) {
         g.setBottomRow(24);
         for (int i = 1; i <= 25; ++i) {
           g.print(std::to_string(i));
           g.endLine();
         }
       },
       numbered(3, 25) + "@24,1"},
      {"shrinking under the cursor scrolls it into view",
       [](TextGrid& g) {
         for (int i = 1; i <= 24; ++i) {
           g.print(std::to_string(i));
           g.endLine();
         }
         g.print("last");
         g.setBottomRow(24);
       },
       numbered(2, 24) + "last|@24,5"},
      {"clear blanks all and homes the cursor",
       [](TextGrid& g) {
         g.print("abc");
         g.endLine();
         g.clear();
         g.print("d");
       },
       "d|@1,2"},
  };
  for (const Case& c : cases) {
    TextGrid g;
    c.steps(g);
    EXPECT_EQ(picture(g), c.expected) << c.name;
  }
}

TEST(TextGrid, CellsKeepTheirColours) {
  TextGrid g;
  g.setColours(14, 1);
  g.clear();
  g.print("a");
  g.setColours(7, 0);
  g.print("b");
  EXPECT_EQ(g.cell(1, 1), (platform::TextCell{'a', 14, 1}));
  EXPECT_EQ(g.cell(1, 2), (platform::TextCell{'b', 7, 0}));
  EXPECT_EQ(g.cell(1, 3), (platform::TextCell{' ', 14, 1}));  // cleared in yellow on blue
  EXPECT_EQ(g.cell(25, 80), (platform::TextCell{' ', 14, 1}));
}

}  // namespace
