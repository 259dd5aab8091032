// The window model in memory: the focus order and its wrap, the option
// group, the drop-down's list, hit testing and the buttons of a box.
#include "platform/model/window_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::WindowModel;

// A small window: name kind row column height width tab colour text.
const std::vector<ControlSpec> controls = {
    {"Text1", ControlKind::TextBox, 0, 0, 3, 19, 2, 15, "1995"},
    {"Go", ControlKind::Button, 0, 19, 3, 12, 0, 3, "GO"},
    {"Option2", ControlKind::OptionButton, 7, 0, 1, 19, 4, 3, "two"},
    {"Option1", ControlKind::OptionButton, 6, 0, 1, 19, 3, 3, "one"},
    {"Option3", ControlKind::OptionButton, 8, 0, 1, 19, 5, 3, "three"},
    {"Label1", ControlKind::Label, 10, 41, 1, 12, 1, 3, "label:"},
    {"Picture1", ControlKind::PictureBox, 6, 41, 4, 36, 6, 7, ""},
    {"combo1", ControlKind::DropDown, 9, 0, 1, 38, 7, 9, "  pick"},
    {"Low", ControlKind::DropDown, 21, 0, 1, 20, 8, 9, ""},
};

WindowModel model() {
  WindowModel m;
  m.create("A WINDOW", 11, controls);
  return m;
}

TEST(WindowModel, FocusStartsFirstInTheOrderAndWrapsBothWays) {
  WindowModel m = model();
  // Label1 has tab 1 but takes no focus; so does the picture box.
  EXPECT_EQ(m.focus(), "Go");
  std::vector<std::string> forward;
  for (int i = 0; i < 8; ++i) {
    m.moveFocus(1);
    forward.push_back(m.focus());
  }
  EXPECT_EQ(forward, (std::vector<std::string>{"Text1", "Option1", "Option2", "Option3", "combo1",
                                               "Low", "Go", "Text1"}));
  m.moveFocus(-1);
  m.moveFocus(-1);
  EXPECT_EQ(m.focus(), "Low");
}

TEST(WindowModel, OnlyControlsThatTakeTheFocusGetIt) {
  struct Case {
    const char* name;
    bool taken;
  } cases[] = {{"Text1", true},
               {"Label1", false},
               {"Picture1", false},
               {"combo1", true},
               {"Nothing", false}};
  for (const Case& c : cases) {
    WindowModel m = model();
    EXPECT_EQ(m.setFocus(c.name), c.taken) << c.name;
    EXPECT_EQ(m.focus(), c.taken ? c.name : "Go") << c.name;
  }
}

TEST(WindowModel, OptionButtonsFormOneGroup) {
  WindowModel m = model();
  m.setSelected("Option2", true);
  m.setSelected("Option3", true);
  EXPECT_FALSE(m.selected("Option1"));
  EXPECT_FALSE(m.selected("Option2"));
  EXPECT_TRUE(m.selected("Option3"));
  m.setSelected("Option3", false);
  EXPECT_FALSE(m.selected("Option3"));
  // Unknown names are neither selected nor change anything.
  m.setSelected("Option9", true);
  EXPECT_FALSE(m.selected("Option9"));
}

TEST(WindowModel, ArrowsWalkTheOptionGroupByRowAndSelect) {
  // Rows: Option1 6, Option2 7, Option3 8 (created in another order).
  struct Case {
    const char* from;
    int step;
    const char* to;
  } cases[] = {{"Option1", 1, "Option2"},
               {"Option2", 1, "Option3"},
               {"Option3", 1, "Option1"},
               {"Option1", -1, "Option3"},
               {"Option2", -1, "Option1"}};
  for (const Case& c : cases) {
    WindowModel m = model();
    ASSERT_TRUE(m.setFocus(c.from));
    m.walkOptionGroup(c.step);
    EXPECT_EQ(m.focus(), c.to) << c.from << " " << c.step;
    for (const char* o : {"Option1", "Option2", "Option3"})
      EXPECT_EQ(m.selected(o), std::string(o) == c.to) << c.from << " " << c.step << " " << o;
  }
}

TEST(WindowModel, TextsOfBoxesCaptionsAndTheDropDown) {
  WindowModel m = model();
  EXPECT_EQ(m.text("Text1"), "1995");
  EXPECT_EQ(m.text("Go"), "GO");
  EXPECT_EQ(m.text("combo1"), "  pick");
  EXPECT_EQ(m.text("Nothing"), "");
  // A text the program puts into a box is kept whole, however long.
  m.setText("Text1", std::string(300, '7'));
  EXPECT_EQ(m.text("Text1"), std::string(300, '7'));
  m.setText("Label1", "other:");
  EXPECT_EQ(m.text("Label1"), "other:");
  m.printPicture("Picture1", "a");
  m.printPicture("Picture1", "b");
  EXPECT_EQ(m.find("Picture1")->picture, (std::vector<std::string>{"a", "b"}));
  m.clearPicture("Picture1");
  EXPECT_TRUE(m.find("Picture1")->picture.empty());
}

TEST(WindowModel, DropDownChoosesAnItemOfItsList) {
  WindowModel m = model();
  for (const char* item : {"  red", "  green", "  blue"}) m.addItem("combo1", item);
  EXPECT_TRUE(m.choose("combo1", "  green"));
  EXPECT_EQ(m.text("combo1"), "  green");
  EXPECT_FALSE(m.choose("combo1", "  grey"));
  EXPECT_EQ(m.text("combo1"), "  green");
  EXPECT_FALSE(m.choose("Nothing", "  red"));
  m.choose(*m.find("combo1"), 2);
  EXPECT_EQ(m.text("combo1"), "  blue");
  m.choose(*m.find("combo1"), 3);  // no such item: nothing changes
  EXPECT_EQ(m.text("combo1"), "  blue");
}

TEST(WindowModel, DropDownListOpensBelowOrAboveAndMarksTheChosenItem) {
  WindowModel m = model();
  for (const char* item : {"  red", "  green", "  blue"}) {
    m.addItem("combo1", item);
    m.addItem("Low", item);
  }
  m.choose("combo1", "  blue");
  // combo1 on inner row 9 = screen row 10: the list below, from row 11.
  platform::DropDownList below = openDropDown(*m.find("combo1"), 25);
  EXPECT_EQ(below.top, 11);
  EXPECT_EQ(below.left, 1);
  EXPECT_EQ(below.height, 5);
  EXPECT_EQ(below.width, 38);
  EXPECT_EQ(below.chosen, 2);
  // Low on screen row 22: no room below on 25 rows, so above it (row 17).
  platform::DropDownList above = openDropDown(*m.find("Low"), 25);
  EXPECT_EQ(above.top, 22 - 5);
  EXPECT_EQ(above.chosen, 0);
  // Hit testing inside the frame only.
  struct Case {
    int row, column, item;
  } cases[] = {{11, 5, -1}, {12, 1, -1},  {12, 2, 0},  {13, 20, 1},
               {14, 37, 2}, {14, 38, -1}, {15, 5, -1}, {10, 5, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(listItemAt(below, c.row, c.column), c.item) << c.row << "," << c.column;
}

TEST(WindowModel, HitTestingFindsTheControlUnderACell) {
  WindowModel m = model();
  struct Case {
    int row, column;  // screen cells: the inner area starts at (1, 1)
    const char* control;
  } cases[] = {
      {1, 1, "Text1"},   {3, 19, "Text1"},   {4, 1, nullptr},     {1, 20, "Go"},
      {3, 31, "Go"},     {3, 32, nullptr},   {0, 1, nullptr},     {1, 0, nullptr},
      {8, 5, "Option2"}, {11, 42, "Label1"}, {7, 42, "Picture1"}, {10, 38, "combo1"},
      {10, 39, nullptr}, {22, 20, "Low"},
  };
  for (const Case& c : cases) {
    const platform::ModelControl* hit = m.controlAt(c.row, c.column);
    EXPECT_EQ(hit ? hit->layout.name : std::string("none"), c.control ? c.control : "none")
        << c.row << "," << c.column;
  }
}

TEST(WindowModel, OkAndCancelAreasOfABox) {
  platform::BoxLayout box;
  box.top = 8;
  box.left = 20;
  box.height = 7;
  box.width = 40;
  // OK and Cancel: 8 + 3 + 10 = 21 columns, centred: from 20 + 9 = 29.
  const platform::BoxButtons both = boxButtons(box, platform::Buttons::OkCancel);
  EXPECT_EQ(both.row, 13);
  EXPECT_EQ(both.okLeft, 29);
  EXPECT_EQ(both.cancelLeft, 40);
  const platform::BoxButtons ok = boxButtons(box, platform::Buttons::Ok);
  EXPECT_EQ(ok.okLeft, 36);
  using platform::Answer;
  struct Case {
    const platform::BoxButtons* buttons;
    int row, column;
    std::optional<Answer> answer;
  } cases[] = {
      {&both, 13, 28, std::nullopt},   {&both, 13, 29, Answer::Ok},
      {&both, 13, 36, Answer::Ok},     {&both, 13, 37, std::nullopt},
      {&both, 13, 39, std::nullopt},   {&both, 13, 40, Answer::Cancel},
      {&both, 13, 49, Answer::Cancel}, {&both, 13, 50, std::nullopt},
      {&both, 12, 30, std::nullopt},   {&ok, 13, 36, Answer::Ok},
      {&ok, 13, 43, Answer::Ok},       {&ok, 13, 44, std::nullopt},
      {&ok, 13, 47, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(buttonAt(*c.buttons, c.row, c.column), c.answer) << c.row << "," << c.column;
}

}  // namespace
