// The town row on the screen and as printer bytes.
#include "app/town_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/towns/town_test_support.h"

using towntest::pad;

namespace {

// Only entries 7 and 1000 are filled, one on each side of the width limit for the number; other
// rows show blank fields.
TownList sampleList() {
  TownList l;
  l.townNames[7] = "HEIDELBERG";
  l.townLongitudes[7] = "8.4200";
  l.townLatitudes[7] = "49.2500";
  l.townTimeZones[7] = "1";
  l.townNames[1000] = "M\x9ANCHEN";
  l.townLongitudes[1000] = "11.3500";
  l.townLatitudes[1000] = "48.0800";
  l.townTimeZones[1000] = "1";
  return l;
}

}  // namespace

// The number has columns 1 to 5, so " 999 " just fits, while " 1000 " takes six and pushes the
// name to the same column of a second line. Number 3001 lies outside the lists and must give blank
// fields. Each case checks screen, bytes and printer against the same expected lines.
TEST(TownRow, PlacesTheFiveItemsAtTheirTabStops) {
  const std::string blank21(21, ' '), blank10(10, ' '), blank5(5, ' ');
  struct Case {
    const char* what;
    std::int16_t n;
    std::vector<std::string> lines;
  } cases[] = {
      {"town 7", 7, {" 7   " + pad("HEIDELBERG", 21) + "     8.4200      49.2500     1    "}},
      {"past townTotal",
       8,
       {" 8   " + blank21 + "     " + blank10 + "  " + blank10 + "  " + blank5}},
      {"town 20", 20, {" 20  " + blank21 + "     " + blank10 + "  " + blank10 + "  " + blank5}},
      {"town 999", 999, {" 999 " + blank21 + "     " + blank10 + "  " + blank10 + "  " + blank5}},
      {"town 1000 takes two lines",
       1000,
       {" 1000 ", "     " + pad("M\x9ANCHEN", 21) + "     11.3500     48.0800     1    "}},
      {"outside the lists",
       3001,
       {" 3001 ", "     " + blank21 + "     " + blank10 + "  " + blank10 + "  " + blank5}},
  };
  const TownList list = sampleList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessPlatform h;
    showTownRow(list, h, c.n);
    EXPECT_EQ(fixture::firstLineDifference(h.transcript, c.lines), "");
    // A one-line row is 5 + 21 + 5 + 10 + 2 + 10 + 2 + 5 = 60 characters, trailing blanks
    // included.
    if (c.lines.size() == 1) {
      EXPECT_EQ(c.lines[0].size(), 60u);
    }
    std::string bytes;
    // On paper each line ends in CR LF, so town 1000 has two such endings.
    for (const std::string& line : c.lines) bytes += line + "\r\n";
    EXPECT_EQ(fixture::firstDifference(townRowBytes(list, c.n), bytes), "");
    platform::Status s = printTownRow(list, h, c.n);
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(fixture::firstDifference(h.printed, bytes), "");
  }
}

TEST(TownRow, StartsOnANewLineWhenTheCursorIsPastColumnOne) {
  platform::HeadlessPlatform h;
  // This leaves the cursor behind the x, and the row must not be appended to that line.
  h.print("x");
  showTownRow(sampleList(), h, 7);
  EXPECT_EQ(
      fixture::firstLineDifference(
          h.transcript, {"x", " 7   HEIDELBERG                8.4200      49.2500     1    "}),
      "");
}

// The printer's own message must come back unchanged in the status, with nothing counted as
// printed.
TEST(TownRow, APrinterFaultIsReported) {
  platform::HeadlessPlatform h;
  h.printerFault = "the printer is out of paper";
  platform::Status s = printTownRow(sampleList(), h, 7);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.message, "the printer is out of paper");
  EXPECT_EQ(h.printed, "");
}
