// The year sheet as a PDF page, a PNG and a web page, for years computed
// here: the PDF's text (read back with pdftotext, word by word with its
// place) and the web page's table cells give exactly the export's rise and
// set of every day; nothing lies off the page; a booklet holds its contents
// and the same sheets as made one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "output/export_text.h"
#include "output/sheet_html.h"
#include "output/year_sheet.h"
#include "render/module/sheet_booklet.h"
#include "render/module/sheet_pdf.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pdf_tools.h"
#include "tests/render/png_picture.h"
#include "tests/render/sheet_reading.h"
#include "tests/render/sheet_requests.h"

namespace {

using sheet_test::Bookmark;
using sheet_test::CellTimes;
using sheet_test::computedTable;
using sheet_test::exportTimes;
using sheet_test::firstDifference;
using sheet_test::htmlTimes;
using sheet_test::Navigation;
using sheet_test::Page;
using sheet_test::pageTimes;
using sheet_test::pdfNavigation;
using sheet_test::pdfWords;
using sheet_test::request;
using sheet_test::withTimes;
using sheet_test::Word;

// The version and date are fixed so that the line made from them can be looked for word for word:
// the header test expects "Made with sunrise 1.0 on 2026-12-25".
SheetMaking making() {
  SheetMaking m;
  m.version = "1.0";
  m.date = "2026-12-25";
  return m;
}

// The ids must be ones that request() knows. For an unknown id it records a failure and hands back
// the first request, so the test would go on with Zürich's year.
const char* const checkedRequests[] = {"zurich",       "sydney", "tromso",   "reykjavik-civil",
                                       "tromso-civil", "apia",   "reference"};

// Both sides come from the same table: exportTimes() reads it directly, pageTimes() reads it from
// the words of the finished page. A difference therefore lies in making or reading the sheet, not
// in the computed year.
TEST(SheetPdf, ThePagesTextGivesTheExportsRiseAndSetOfEveryDay) {
  for (const char* id : checkedRequests) {
    const ExportTable table = computedTable(request(id));
    const YearSheet sheet = yearSheet(table, making());
    const CellTimes want = withTimes(exportTimes(table));
    for (render::Paper paper : {render::Paper::a4, render::Paper::letter}) {
      SCOPED_TRACE(std::string(id) + (paper == render::Paper::a4 ? " A4" : " Letter"));
      // The last two arguments are the picture's width, which the PNG test sets to 620, and the
      // page number, which the header test sets to 7.
      const std::vector<Page> pages =
          pdfWords(render::sheetImage(sheet, render::SheetFormat::pdf, paper, 0, 0));
      // This has to be an ASSERT because pages[0] is read next, and an empty result would be
      // indexed past its end.
      ASSERT_EQ(pages.size(), 1u);
      // An empty string means no difference. Otherwise the text itself shows up in the failure
      // message.
      EXPECT_EQ(firstDifference(want, pageTimes(pages[0])), "");
    }
  }
}

TEST(SheetPdf, NothingLiesOffThePageAndTheHeaderIsThere) {
  for (const char* id : {"zurich", "apia", "tromso-civil"}) {
    const ExportTable table = computedTable(request(id));
    const YearSheet sheet = yearSheet(table, making());
    for (render::Paper paper : {render::Paper::a4, render::Paper::letter}) {
      SCOPED_TRACE(std::string(id) + (paper == render::Paper::a4 ? " A4" : " Letter"));
      const std::vector<Page> pages =
          pdfWords(render::sheetImage(sheet, render::SheetFormat::pdf, paper, 0, 7));
      ASSERT_EQ(pages.size(), 1u);
      const render::PaperSize size = render::paperSize(paper);
      EXPECT_NEAR(pages[0].width, size.width, 0.01);
      EXPECT_NEAR(pages[0].height, size.height, 0.01);
      // The words are joined with one blank each, so a phrase is found even where the page breaks
      // it over two lines, as long as its words are read in order.
      std::string all;
      for (const Word& w : pages[0].words) {
        // Within the margin of 10 mm, less what a glyph's box may overhang.
        EXPECT_GE(w.xMin, 26) << w.text;
        // 10 mm are 28.35 points, so a limit of 26 leaves a glyph's box about 2.35 points of
        // overhang.
        EXPECT_GE(w.yMin, 26) << w.text;
        EXPECT_LE(w.xMax, size.width - 26) << w.text;
        EXPECT_LE(w.yMax, size.height - 26) << w.text;
        all += w.text + " ";
      }
      for (const SheetHeaderLine& line : sheet.header)
        EXPECT_NE(all.find(line.label), std::string::npos) << line.label;
      EXPECT_NE(all.find("Made with sunrise 1.0 on 2026-12-25"), std::string::npos) << all;
      EXPECT_NE(all.find("page 7"), std::string::npos);
      for (const SheetLegendEntry& e : sheet.legend) {
        // The search for a blank starts at index 12, so the key ends at a word's end and has at
        // least 12 characters. With blanks at 5 and 14 the first 14 characters are sought; with
        // none from 12 on, find() gives npos and the whole text is used.
        const std::string firstWords = e.text.substr(0, e.text.find(' ', 12));
        EXPECT_NE(all.find(firstWords), std::string::npos) << firstWords;
      }
    }
  }
}

TEST(SheetHtml, TheTablesCellsGiveTheExportsRiseAndSetOfEveryDay) {
  for (const char* id : checkedRequests) {
    SCOPED_TRACE(id);
    const ExportTable table = computedTable(request(id));
    // The expected times are built as in the PDF test, so page and web page are held to the same
    // export.
    const std::string html = sheetHtml(yearSheet(table, making()), "");
    EXPECT_EQ(firstDifference(withTimes(exportTimes(table)), htmlTimes(html)), "");
  }
}

TEST(SheetPng, APictureOfThePageAtTheWidthAsked) {
  const YearSheet sheet = yearSheet(computedTable(request("zurich")), making());
  const std::string png =
      render::sheetImage(sheet, render::SheetFormat::png, render::Paper::a4, 620, 0);
  // The size must be known before the header is read: the two numbers below take up the bytes 16
  // to 23.
  ASSERT_GT(png.size(), 24u);
  // The first byte of a PNG's signature is not a letter, so the name starts at index 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Each byte goes through unsigned char first, since a plain char of 0x80 or more may be negative
  // and would spread its sign over the higher bytes. The bytes 0, 0, 2, 108 give 2 * 256 + 108 =
  // 620.
  auto bigEndian = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(bigEndian(16), 620u);
  // 620 * 297 / 210 is 876.86, which is 877 to the nearest pixel.
  EXPECT_EQ(bigEndian(20), 877u);  // A4's proportion
}

// The times are set as glyphs placed directly; Pango's layout of each
// month's column is the reference: the same pixels, the same words in the
// same places.
TEST(SheetPng, TheTimesGlyphsFallWherePangosLayoutOfTheColumnPutsThem) {
  for (const char* id : checkedRequests) {
    const YearSheet sheet = yearSheet(computedTable(request(id)), making());
    for (const auto& [paper, width] :
         {std::pair{render::Paper::a4, 1240}, std::pair{render::Paper::letter, 611}}) {
      SCOPED_TRACE(std::string(id) + " " + std::to_string(width));
      const render_test::Picture fast(
          render::sheetImage(sheet, render::SheetFormat::png, paper, width, 2));
      const render_test::Picture reference(
          render::sheetImageByLayouts(sheet, render::SheetFormat::png, paper, width, 2));
      ASSERT_TRUE(fast.valid() && reference.valid());
      EXPECT_TRUE(fast.pixels() == reference.pixels());
      const std::vector<Page> words =
          pdfWords(render::sheetImage(sheet, render::SheetFormat::pdf, paper, 0, 2));
      const std::vector<Page> referenceWords =
          pdfWords(render::sheetImageByLayouts(sheet, render::SheetFormat::pdf, paper, 0, 2));
      ASSERT_EQ(words.size(), 1u);
      ASSERT_EQ(referenceWords.size(), 1u);
      // Each word of the reference in its place on the page, to the
      // precision the document writes, whatever the order of the drawing.
      const std::vector<Word>& got = words[0].words;
      ASSERT_EQ(got.size(), referenceWords[0].words.size());
      std::vector<bool> matched(got.size(), false);
      for (const Word& want : referenceWords[0].words) {
        std::size_t w = 0;
        while (w < got.size() && (matched[w] || got[w].text != want.text ||
                                  std::fabs(got[w].xMin - want.xMin) > 1e-3 ||
                                  std::fabs(got[w].yMin - want.yMin) > 1e-3))
          ++w;
        ASSERT_LT(w, got.size()) << want.text << " at " << want.xMin << ", " << want.yMin;
        matched[w] = true;
      }
    }
  }
}

TEST(SheetBooklet, ContentsThenTheSheetsAsMadeOneByOne) {
  std::vector<YearSheet> sheets;
  std::vector<render::ContentsEntry> entries;
  for (const char* id : {"zurich", "sydney", "singapore"}) {
    const ExportTable table = computedTable(request(id));
    sheets.push_back(yearSheet(table, making()));
    entries.push_back({table.place.name, table.place.zoneName});
  }
  std::string pdf;
  std::size_t pieces = 0;
  auto booklet = render::sheetBooklet(
      [&](std::string_view bytes) {
        pdf += bytes;
        ++pieces;
        return true;
      },
      render::Paper::a4, "Towns", "2026-12-25", 3);
  booklet->addContents("Towns", "2026 \u00b7 sunrise and sunset", entries, SheetWords{});
  for (const YearSheet& s : sheets) booklet->addSheet(s);
  ASSERT_TRUE(booklet->finish());
  EXPECT_GT(pieces, 3u);  // handed over as it was made
  const std::vector<Page> pages = pdfWords(pdf);
  ASSERT_EQ(pages.size(), 4u);
  // Each town on a line of its own with its zone and its page.
  auto line = [&](const std::string& first) {
    std::string text;
    double y = -1;
    for (const Word& w : pages[0].words)
      if (w.text == first) y = w.y();
    std::vector<std::pair<double, std::string>> words;
    for (const Word& w : pages[0].words)
      if (std::fabs(w.y() - y) < 1) words.push_back({w.xMin, w.text});
    std::sort(words.begin(), words.end());
    for (const auto& w : words) text += (text.empty() ? "" : " ") + w.second;
    return text;
  };
  // What every sheet shows at the right of the title.
  EXPECT_EQ(line("Contents:"), "Contents: Towns 2026 \u00b7 sunrise and sunset");
  EXPECT_EQ(line("Zürich"), "Zürich Europe/Zurich 2");
  EXPECT_EQ(line("Sydney"), "Sydney Australia/Sydney 3");
  EXPECT_EQ(line("Singapore"), "Singapore Asia/Singapore 4");
  // A bookmark for the contents and for each town, every word of a
  // contents line a link to the town's page.
  const Navigation ways = pdfNavigation(pdf);
  EXPECT_EQ(ways.outline, (std::vector<Bookmark>{
                              {"Contents", 1}, {"Zürich", 2}, {"Sydney", 3}, {"Singapore", 4}}));
  EXPECT_EQ(ways.links, (std::vector<Bookmark>{{"Zürich", 2},
                                               {"Europe/Zurich", 2},
                                               {"2", 2},
                                               {"Sydney", 3},
                                               {"Australia/Sydney", 3},
                                               {"3", 3},
                                               {"Singapore", 4},
                                               {"Asia/Singapore", 4},
                                               {"4", 4}}));
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::vector<Page> alone = pdfWords(render::sheetImage(
        sheets[i], render::SheetFormat::pdf, render::Paper::a4, 0, static_cast<int>(i) + 2));
    ASSERT_EQ(alone.size(), 1u);
    ASSERT_EQ(alone[0].words.size(), pages[i + 1].words.size()) << i;
    for (std::size_t w = 0; w < alone[0].words.size(); ++w) {
      EXPECT_EQ(alone[0].words[w].text, pages[i + 1].words[w].text);
      EXPECT_NEAR(alone[0].words[w].xMin, pages[i + 1].words[w].xMin, 1e-3);
      EXPECT_NEAR(alone[0].words[w].yMin, pages[i + 1].words[w].yMin, 1e-3);
    }
  }
  // 64 towns to a page of A4, 60 to one of Letter.
  const std::pair<std::size_t, int> a4Counts[] = {{0, 0}, {1, 1}, {64, 1}, {65, 2}, {3000, 47}};
  for (const auto& [towns, count] : a4Counts)
    EXPECT_EQ(render::contentsPageCount(towns, render::Paper::a4), count) << towns;
  EXPECT_EQ(render::contentsPageCount(60, render::Paper::letter), 1);
  EXPECT_EQ(render::contentsPageCount(61, render::Paper::letter), 2);
}

// A booklet of several pieces, drawn by one thread and by many: the same
// document, byte for byte, its pages in the order given.
TEST(SheetBooklet, TheSameDocumentWhateverTheNumberOfThreads) {
  std::vector<YearSheet> sheets;
  for (const char* id : checkedRequests)
    sheets.push_back(yearSheet(computedTable(request(id)), making()));
  constexpr std::size_t towns = 70;  // three pieces of sheets after the contents
  std::vector<render::ContentsEntry> entries;
  for (std::size_t i = 0; i < towns; ++i)
    entries.push_back({"Town " + std::to_string(i + 1), sheets[i % sheets.size()].title});
  auto made = [&](int jobs) {
    std::string pdf;
    auto booklet = render::sheetBooklet(
        [&](std::string_view bytes) {
          pdf += bytes;
          return true;
        },
        render::Paper::a4, "Towns", "2026-12-25", jobs);
    booklet->addContents("Towns", "2026", entries, SheetWords{});
    for (std::size_t i = 0; i < towns; ++i) booklet->addSheet(sheets[i % sheets.size()]);
    EXPECT_TRUE(booklet->finish());
    return pdf;
  };
  const std::string one = made(1);
  for (int jobs : {2, 15}) EXPECT_TRUE(made(jobs) == one) << jobs;
  const std::vector<Page> pages = pdfWords(one);
  ASSERT_EQ(pages.size(), towns + 2);
  // The bookmarks and the links of the contents lead across the pieces.
  const Navigation ways = pdfNavigation(one);
  ASSERT_EQ(ways.outline.size(), towns + 1);
  EXPECT_EQ(ways.outline[0], (Bookmark{"Contents", 1}));
  for (std::size_t i = 0; i < towns; ++i)
    EXPECT_EQ(ways.outline[i + 1],
              (Bookmark{"Town " + std::to_string(i + 1), static_cast<int>(i) + 3}));
  std::size_t pageNumbers = 0;
  for (const Bookmark& link : ways.links) {
    EXPECT_GE(link.page, 3);
    // The page number at the end of a line leads to that page.
    if (link.text.find_first_not_of("0123456789") == std::string::npos) {
      EXPECT_EQ(link.page, std::stoi(link.text));
      ++pageNumbers;
    }
  }
  EXPECT_EQ(pageNumbers, towns);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // The footer's page number ends every page.
    EXPECT_EQ(pages[p].words.back().text, std::to_string(p + 1)) << p;
    if (p >= 2) {
      const std::string& title = sheets[(p - 2) % sheets.size()].title;
      EXPECT_EQ(pages[p].words.front().text, title.substr(0, title.find(' '))) << p;
    }
  }
}

TEST(SheetBooklet, ASinkThatRefusesBytesFailsTheDocument) {
  auto booklet = render::sheetBooklet([](std::string_view) { return false; }, render::Paper::letter,
                                      "", "", 2);
  booklet->addSheet(yearSheet(computedTable(request("singapore")), making()));
  const platform::Status status = booklet->finish();
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.message.find("could not be made"), std::string::npos) << status.message;
}

}  // namespace
