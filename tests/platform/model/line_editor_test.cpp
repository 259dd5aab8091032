// Editing one line: the keys, the limit, and the part of a narrow field in view.
#include "platform/model/line_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::LineEditor;

// Keys: letters insert; < > left/right, ^ home, $ end, B backspace, D delete.
void run(LineEditor& e, const std::string& keys) {
  for (char k : keys) {
    switch (k) {
      case '<':
        e.left();
        break;
      case '>':
        e.right();
        break;
      case '^':
        e.home();
        break;
      case '$':
        e.end();
        break;
      case 'B':
        e.backspace();
        break;
      case 'D':
        e.erase();
        break;
      default:
        e.insert(static_cast<unsigned char>(k));
    }
  }
}

TEST(LineEditor, Keys) {
  struct Case {
    std::string start, keys, text;
    std::size_t caret;
  };
  const Case cases[] = {
      {"", "abc", "abc", 3},
      {"", "abc<<x", "axbc", 2},
      {"Start=03  End=10", "^>>>>>>DD04", "Start=04  End=10", 8},
      {"Start=03  End=10", "BB09", "Start=03  End=09", 16},
      {"abc", "^B", "abc", 0},
      {"abc", "$D", "abc", 3},
      {"abc", "^D", "bc", 0},
      {"abc", "<<<<<<>>>>>>", "abc", 3},
  };
  for (const Case& c : cases) {
    LineEditor e(c.start);
    run(e, c.keys);
    EXPECT_EQ(e.text(), c.text) << c.start << " + " << c.keys;
    EXPECT_EQ(e.caret(), c.caret) << c.start << " + " << c.keys;
  }
}

TEST(LineEditor, FullLineRefusesMore) {
  LineEditor e("abcd", 5);
  EXPECT_TRUE(e.insert('e'));
  EXPECT_FALSE(e.insert('f'));
  EXPECT_EQ(e.text(), "abcde");
  LineEditor cut("abcdefg", 3);
  EXPECT_EQ(cut.text(), "abc");
}

TEST(LineEditor, ViewFollowsTheCaret) {
  LineEditor e("0123456789");     // caret after the last byte
  EXPECT_EQ(e.viewStart(4), 7u);  // "789" and the caret cell
  e.home();
  EXPECT_EQ(e.viewStart(4), 0u);
  run(e, ">>>>");
  EXPECT_EQ(e.viewStart(4), 1u);
  e.end();
  EXPECT_EQ(e.viewStart(20), 0u);  // wide enough: everything in view
  LineEditor shrink("0123456789");
  EXPECT_EQ(shrink.viewStart(4), 7u);
  run(shrink, "BBBBBB");  // "0123", caret at 4
  EXPECT_EQ(shrink.viewStart(4), 1u);
}

// The program may put a text longer than the limit into a box (one filled
// from the command line): it is kept whole, and only typing stops at the limit.
TEST(LineEditor, WholeTextKeepsALongTextAndTypingStops) {
  const std::string long300(300, '7');
  LineEditor e("", 255);
  e.setWholeText(long300);
  EXPECT_EQ(e.text(), long300);
  EXPECT_EQ(e.caret(), 300u);
  EXPECT_FALSE(e.insert('8'));
  e.backspace();
  EXPECT_FALSE(e.insert('8'));
  EXPECT_EQ(e.text(), std::string(299, '7'));
  LineEditor f("", 3);
  run(f, "abcd");
  EXPECT_EQ(f.text(), "abc");
  f.setWholeText("wxyz");
  EXPECT_EQ(f.text(), "wxyz");
  f.setText("wxyz");
  EXPECT_EQ(f.text(), "wxy");
}

}  // namespace
