// Reading printer bytes back into sheets: where a sheet ends, which control
// sequences change the look and which are left out.
#include "render/printed_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/printer_codes.h"
#include "output/printer_setup.h"

namespace {

using namespace std::string_literals;
using Pages = std::vector<std::vector<std::string>>;

std::string emptyLines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\r\n";
  return s;
}

Pages textOf(const std::vector<render::PrintedPage>& pages) {
  Pages out;
  for (const render::PrintedPage& page : pages) {
    out.emplace_back();
    for (const render::PrintedLine& line : page.lines) out.back().push_back(line.text);
  }
  return out;
}

struct SheetCase {
  const char* what;
  std::vector<std::string> jobs;
  Pages pages;
};

const SheetCase sheetCases[] = {
    {"a form feed ends the sheet", {"A\r\nB\r\n\fC\r\n"}, {{"A", "B"}, {"C"}}},
    {"a form feed at the job's end leaves no empty sheet", {"A\r\n\f"}, {{"A"}}},
    {"the end of a job ends its sheet", {"A\r\n", "B\r\n"}, {{"A"}, {"B"}}},
    {"a job that prints nothing adds no sheet", {"A\r\n\f", "", "\r\n\r\n"}, {{"A"}}},
    {"21 empty lines move the sheet out", {"A\r\n" + emptyLines(21) + "B\r\n"}, {{"A"}, {"B"}}},
    {"20 empty lines stay on the sheet",
     {"A\r\n" + emptyLines(20) + "B\r\n"},
     {{"A", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "B"}}},
    {"empty lines at a sheet's top stay, at its foot they go",
     {"\r\n\r\nA\r\n\r\n\f"},
     {{"", "", "A"}}},
    {"PCL's eject ends the sheet", {"A\r\n\033&l0HB\r\n"}, {{"A"}, {"B"}}},
    {"PCL's paper from the tray does not", {"\033&l1HA\r\nB\r\n"}, {{"A", "B"}}},
    {"the page length's byte 12 is no form feed", {"\033C\0\fA\r\n"s}, {{"A"}}},
    {"the NEC set-up shows nothing", {"\034@\033x\0\033!\0\033C\0\fA\r\n"s}, {{"A"}}},
    {"the Deskjet set-up shows nothing",
     {"\033&l0O\033(10U\033(s0p10h12v0s0b3t2Q\033&l1HA\r\n"},
     {{"A"}}},
    {"a carriage return prints over the line", {"ABC\rX\r\n"}, {{"XBC"}}},
    {"a line feed alone keeps the column", {"AB\nC\r\n"}, {{"AB", "  C"}}},
    {"a tab moves to the next multiple of 8", {"A\tB\r\n"}, {{"A       B"}}},
    {"other control bytes are left out",
     {"A\a\x01"
      "B\x7f\r\n"},
     {{"AB"}}},
    {"code page 850 letters are kept", {"Z\x9aRICH\r\n"}, {{"Z\x9aRICH"}}},
    {"a sequence cut off by the job's end is left out", {"A\r\n\033(s0p1"}, {{"A"}}},
};

TEST(PrintedPages, SheetsEndWhereThePrinterWouldEjectThem) {
  for (const SheetCase& c : sheetCases) {
    render::PrinterPageReader reader;
    for (const std::string& job : c.jobs) reader.readJob(job);
    EXPECT_EQ(textOf(reader.pages()), c.pages) << c.what;
  }
}

// Every driver's set-up and page end around the same two sheets gives the
// same two sheets of text, whatever the sheet change is made of.
TEST(PrintedPages, EveryDriverGivesTheSameSheets) {
  const std::string sheet1 = "\r\n\r\n   TITLE\r\n 1. 82128\r\n";
  const std::string sheet2 = "\r\n   JULY\r\n\r\n";
  for (std::int16_t driver = 1; driver <= 6; ++driver) {
    render::PrinterPageReader reader;
    for (const std::string& sheet : {sheet1, sheet2}) {
      // Driver 4 sends no page end; its sheet ends with the job.
      reader.readJob(printerSetUpBytes(driver) + sheet + printerPageEndBytes(driver));
    }
    Pages pages = textOf(reader.pages());
    // Drivers 3, 4 and 6 start each sheet with one line end of their own.
    const bool extraLine = driver == 3 || driver == 4 || driver == 6;
    Pages expected = {{"", "", "   TITLE", " 1. 82128"}, {"", "   JULY"}};
    if (extraLine)
      for (auto& page : expected) page.insert(page.begin(), "");
    EXPECT_EQ(pages, expected) << "driver " << driver;
  }
}

struct StyleCase {
  const char* what;
  std::string bytes;
  std::vector<render::TextStyle> styles;  // of the characters of the first line
};

const render::TextStyle plain{};
const render::TextStyle bold{true, false, false};
const render::TextStyle italic{false, true, false};
const render::TextStyle underline{false, false, true};

const StyleCase styleCases[] = {
    {"ESC/P master select: bold, then plain",
     "\033!\x08"
     "B\033!\0N\r\n"s,
     {bold, plain}},
    {"ESC/P master select: double strike prints bold",
     "\033!\x10"
     "B\r\n",
     {bold}},
    {"ESC/P master select: italic and underline", "\033!\x40I\033!\x80U\r\n", {italic, underline}},
    {"ESC/P underline on and off", "\033-\x01U\033-\0N\r\n"s, {underline, plain}},
    {"ESC/P italic on and off", "\0334I\0335N\r\n", {italic, plain}},
    {"PCL stroke weight bold, then medium", "\033(s3BB\033(s0BN\r\n", {bold, plain}},
    {"PCL italic in a combined sequence", "\033(s1s3BX\r\n", {{true, true, false}}},
    {"PCL underline on and off", "\033&d0DU\033&d@N\r\n", {underline, plain}},
    {"the NEC reset ends every look", "\033!\x08\034@N\r\n", {plain}},
};

TEST(PrintedPages, ControlSequencesSetTheLookOfWhatFollows) {
  for (const StyleCase& c : styleCases) {
    const std::vector<render::PrintedPage> pages = render::printedPages(c.bytes);
    ASSERT_EQ(pages.size(), 1u) << c.what;
    ASSERT_FALSE(pages[0].lines.empty()) << c.what;
    EXPECT_EQ(pages[0].lines[0].styles, c.styles) << c.what;
  }
}

TEST(PrintedPages, PclOrientationTurnsTheSheet) {
  const auto pages = render::printedPages("\033&l1OA\fB\033&l0O\fC\r\n");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(pages[0].landscape);
  EXPECT_TRUE(pages[1].landscape);  // a new orientation ejects the sheet first
  EXPECT_FALSE(pages[2].landscape);
}

}  // namespace
