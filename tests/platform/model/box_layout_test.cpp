// Breaking box texts into lines and placing the boxes on the screen.
#include "platform/model/box_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(BoxLayout, SplitMessage) {
  struct Case {
    std::string message;
    Lines lines;
  };
  const Case cases[] = {
      {"one", {"one"}},
      {"\r\n first\r\n second", {"", " first", " second"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"end\r\n", {"end", ""}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::splitMessage(c.message), c.lines) << c.message;
}

TEST(BoxLayout, WrapLine) {
  struct Case {
    std::string line;
    int width;
    Lines lines;
  };
  const Case cases[] = {
      {"short", 10, {"short"}},
      {"exactly10!", 10, {"exactly10!"}},
      {"one two three", 7, {"one two", "three"}},
      {" lead blank stays", 12, {" lead blank", "stays"}},
      {"abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      {"    x", 3, {"   ", " x"}},
      {"", 5, {""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::wrapLine(c.line, c.width), c.lines) << c.line << " / " << c.width;
}

TEST(BoxLayout, MessageBoxGeometry) {
  struct Case {
    const char* name;
    std::string message;
    std::string title;
    int buttons;
    int screenHeight;
    int top, left, height, width, textWidth, textLeft, visibleLines, lineCount;
  };
  std::string tall;
  for (int i = 0; i < 30; ++i) tall += "line\r\n";
  const Case cases[] = {
      {"short message", "not allowed! calculate first!", "", 8, 25,  //
       10, 23, 5, 33, 29, 2, 1, 1},
      {"title wider than text", "x", "Important hints", 8, 25,  //
       10, 29, 5, 21, 17, 2, 1, 1},
      {"buttons decide", "ok", "", 21, 25,  //
       10, 27, 5, 25, 21, 2, 1, 1},
      // Up to the screen's width: the blanks beside the text go only when
      // the text needs their columns, and only a line beyond 78 is broken.
      {"76 keeps both blanks", std::string(76, 'a'), "", 8, 25,  //
       10, 0, 5, 80, 76, 2, 1, 1},
      {"77 keeps one blank", std::string(77, 'a'), "", 8, 25,  //
       10, 0, 5, 80, 77, 1, 1, 1},
      {"78 fills the inside", std::string(78, 'a'), "", 8, 25,  //
       10, 0, 5, 80, 78, 1, 1, 1},
      // A line that must be broken anyway is broken with the blanks kept.
      {"79 wraps at 76", std::string(79, 'a'), "", 8, 25,  //
       9, 0, 6, 80, 76, 2, 2, 2},
      {"long line wraps at 76", std::string(100, 'a'), "", 8, 25,  //
       9, 0, 6, 80, 76, 2, 2, 2},
      {"a whole 77 sets the width", std::string(100, 'a') + "\r\n" + std::string(77, 'b'), "", 8,
       25,  //
       9, 0, 7, 80, 77, 1, 3, 3},
      {"too tall scrolls", tall, "T", 8, 25,  //
       0, 34, 25, 12, 8, 2, 21, 31},
      {"too tall on 24 lines", tall, "T", 8, 24,  //
       0, 34, 24, 12, 8, 2, 20, 31},
  };
  for (const Case& c : cases) {
    platform::BoxLayout b =
        platform::layoutMessageBox(c.message, c.title, c.buttons, c.screenHeight);
    EXPECT_EQ((std::vector<int>{b.top, b.left, b.height, b.width, b.textWidth, b.textLeft,
                                b.visibleLines, static_cast<int>(b.lines.size())}),
              (std::vector<int>{c.top, c.left, c.height, c.width, c.textWidth, c.textLeft,
                                c.visibleLines, c.lineCount}))
        << c.name;
  }
}

TEST(BoxLayout, InputBoxKeepsRoomToType) {
  platform::BoxLayout b = platform::layoutInputBox(
      "Sommertime from last weekend of month No.## to last weekend of month No.## ...",
      "summertime changes from march to october  o.k.?", 21, 25);
  EXPECT_EQ(b.width, 76);
  EXPECT_EQ(b.lines, (Lines{"Sommertime from last weekend of month No.## to last weekend of month",
                            "No.## ..."}));
  EXPECT_EQ(b.height, 2 + platform::inputBoxExtraRows);
  EXPECT_EQ(b.top, 8);

  platform::BoxLayout small = platform::layoutInputBox("Name?", "", 21, 24);
  EXPECT_EQ(small.width, 44);
  EXPECT_EQ(small.left, 18);
}

}  // namespace
