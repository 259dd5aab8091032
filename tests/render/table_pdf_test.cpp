// The year table as a PDF document, read back with pdftotext: the same lines
// as the printer stream, one page per sheet, for every driver.
#include "render/module/table_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "output/year_table.h"
#include "platform/model/quiet_screen.h"
#include "render/module/pdf_printer.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pdf_tools.h"
#include "tests/support/fixture_case.h"

namespace {

using Lines = std::vector<std::string>;

// A printer that keeps every job's bytes.
class JobRecorder : public platform::Printer {
 public:
  // A job may arrive in several pieces, so the bytes are gathered until finishJob() closes the
  // job.
  platform::Status send(std::string_view bytes) override {
    job_.append(bytes);
    return platform::Status::success();
  }
  // Clearing job_ keeps one job's bytes out of the next. Bytes sent after the last finishJob() do
  // not appear in jobs.
  platform::Status finishJob() override {
    jobs.push_back(job_);
    job_.clear();
    return platform::Status::success();
  }
  std::vector<std::string> jobs;

 private:
  std::string job_;
};

// The lines of a page as a reader sees them: no blanks at the line ends, no
// empty lines before the first line or after the last.
Lines visibleLines(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  // The comparison is <= so that the text after the last line feed counts as a line too. For "a\n"
  // that line is empty and is dropped again below.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    // For a line of blanks only, find_last_not_of() gives npos, and npos + 1 wraps to 0, so the
    // whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
    start = end + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  return lines;
}

// The smallest indentation among the lines that are not empty, with npos standing for "none seen
// yet". A page without such lines gives 0.
std::size_t indentOf(const Lines& lines) {
  std::size_t indent = std::string::npos;
  for (const std::string& line : lines)
    if (!line.empty()) indent = std::min(indent, line.find_first_not_of(' '));
  return indent == std::string::npos ? 0 : indent;
}

// pdftotext counts the columns from the page's edge: the margin is taken
// off so that the page's lines stand where the stream has them.
Lines withoutMargin(Lines pdfLines, std::size_t streamIndent) {
  // The min() keeps the unsigned subtraction from wrapping. A page indented by 12 against a stream
  // indented by 4 loses 8 columns; one indented by 3 against 4 loses none.
  const std::size_t margin = indentOf(pdfLines) - std::min(indentOf(pdfLines), streamIndent);
  for (std::string& line : pdfLines) line.erase(0, std::min(margin, line.size()));
  return pdfLines;
}

// The pages of the stream, split at its form feeds (driver 6).
std::vector<Lines> streamPages(const std::string& stream) {
  // A page counts only once its form feed is found: "a\fb\f" gives two pages, while in "a\fb" the
  // text after the feed is left out.
  std::vector<Lines> pages;
  std::size_t start = 0;
  for (std::size_t end; (end = stream.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(visibleLines(stream.substr(start, end - start)));
  return pages;
}

// The pages are kept beside the document because pdfPages() works out the column pitch from them.
struct Printed {
  std::string pdf;
  std::vector<render::PrintedPage> pages;
};

// The state is taken by value, so setting the driver leaves the caller's case as it was and one
// case can serve several drivers.
Printed printToPdf(ProgramState state, std::int16_t driver, int times = 1) {
  Printed printed;
  // Each call replaces the bytes of the one before, so after several prints the last document
  // handed over is the one that is read.
  render::PdfPrinter printer([&](const std::string& pdf) {
    printed.pdf = pdf;
    return platform::Status::success();
  });
  platform::QuietScreen screen;
  state.printerDriver = driver;
  // The same printer takes each print, which is what lets a second one add to the pages of the
  // first.
  for (int i = 0; i < times; ++i) EXPECT_TRUE(printYearTable(state, printer, screen));
  printed.pages = printer.pages();
  return printed;
}

// Driver 6 is used because streamPages() can split its stream at the form feeds. This text is the
// expected value for the other drivers too.
std::string driver6Stream(ProgramState state) {
  JobRecorder recorder;
  platform::QuietScreen screen;
  state.printerDriver = 6;
  EXPECT_TRUE(printYearTable(state, recorder, screen));
  std::string stream;
  for (const std::string& job : recorder.jobs) stream += job;
  return stream;
}

// The PDF's pages as pdftotext reads them, margins taken off as the stream's
// indentation asks.
std::vector<Lines> pdfPages(const Printed& printed, const std::vector<Lines>& expected) {
  // The folder must live until the texts are read, as both the PDF and the reading tool's working
  // path lie in it.
  platform_test::TempFolder folder;
  const std::string path = folder / "table.pdf";
  platform_test::writeFile(path, printed.pdf);
  // The pitch comes from the same pages and the same function that the size tests check, so
  // columns are counted by the width of one character.
  const double pitch = render::tableMetrics(printed.pages).advance;
  std::vector<Lines> pages;
  const std::vector<std::string> texts = render_test::pdfPageTexts(path, pitch, folder.path());
  // A page beyond the expected ones gets indentation 0 instead of an index past the end.
  // expectSamePages() then reports the wrong count.
  for (std::size_t i = 0; i < texts.size(); ++i)
    pages.push_back(
        withoutMargin(visibleLines(texts[i]), i < expected.size() ? indentOf(expected[i]) : 0));
  return pages;
}

// A failed ASSERT leaves only this function, not the test that called it, so the loop over the
// drivers goes on with the next one.
void expectSamePages(const std::vector<Lines>& got, const std::vector<Lines>& expected,
                     const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what << ": the page count";
  for (std::size_t p = 0; p < expected.size(); ++p) {
    const Lines& g = got[p];
    const Lines& e = expected[p];
    for (std::size_t i = 0; i < std::max(g.size(), e.size()); ++i) {
      const std::string gl = i < g.size() ? g[i] : "<none>";
      const std::string el = i < e.size() ? e[i] : "<none>";
      ASSERT_EQ(gl, el) << what << ": page " << p + 1 << ", line " << i + 1;
    }
  }
}

// The parameter is the id of a fixture case, which each test loads for itself.
class TablePdf : public testing::TestWithParam<const char*> {};

TEST_P(TablePdf, PdftotextGivesTheLinesOfTheStreamOnePagePerSheet) {
  const fixture::Case c = fixture::loadCase(GetParam());
  const std::vector<Lines> expected = streamPages(driver6Stream(c.state));
  // The count is checked on the stream first; otherwise a stream without form feeds would be
  // compared as no pages at all.
  ASSERT_EQ(expected.size(), 2u);
  const Printed printed = printToPdf(c.state, 6);
  ASSERT_EQ(printed.pdf.substr(0, 5), "%PDF-");
  expectSamePages(pdfPages(printed, expected), expected, std::string(GetParam()) + " driver 6");
}

// The expected pages are driver 6's, not those of each driver's own stream, so the choice of
// driver must not change the text of the document.
TEST_P(TablePdf, DriversOneToFourGiveTheSamePages) {
  const fixture::Case c = fixture::loadCase(GetParam());
  const std::vector<Lines> expected = streamPages(driver6Stream(c.state));
  for (std::int16_t driver = 1; driver <= 4; ++driver)
    expectSamePages(pdfPages(printToPdf(c.state, driver), expected), expected,
                    std::string(GetParam()) + " driver " + std::to_string(driver));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TablePdf, testing::ValuesIn(fixture::caseIds));

TEST(TablePdfText, CodePage850TownNameReadsBackAsItsLetters) {
  fixture::Case c = fixture::loadCase("ref-1995-yes");
  // The hex escape ends at R because R is no hex digit. A name going on with a letter from A to F
  // would need the literal split there.
  c.state.calcTownName = "Z\x9aRICH";  // Ü in code page 850
  const Printed printed = printToPdf(c.state, 6);
  platform_test::TempFolder folder;
  const std::string path = folder / "table.pdf";
  platform_test::writeFile(path, printed.pdf);
  const std::vector<std::string> texts =
      render_test::pdfPageTexts(path, render::tableMetrics(printed.pages).advance, folder.path());
  ASSERT_EQ(texts.size(), 2u);
  // The bytes c3 9c are Ü in UTF-8, the form in which the text is read back. The first page is
  // searched with the label, the second for the name alone.
  EXPECT_NE(texts[0].find("town = Z\xc3\x9cRICH"), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find("Z\xc3\x9cRICH"), std::string::npos) << texts[1];
}

TEST(TablePdfText, ASecondPrintAddsItsPagesToTheDocument) {
  const fixture::Case c = fixture::loadCase("ref-1995-no");
  const std::vector<Lines> once = streamPages(driver6Stream(c.state));
  // The expected document is the same pages twice over, in order, without the second print
  // replacing the first.
  std::vector<Lines> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  const Printed printed = printToPdf(c.state, 6, 2);
  expectSamePages(pdfPages(printed, twice), twice, "two prints");
}

// ---------------- the font size ----------------

render::PrintedPage pageOf(std::size_t lineCount, std::size_t width) {
  // The lines are equally long, so a page's widest line is simply the width given.
  render::PrintedPage page;
  for (std::size_t i = 0; i < lineCount; ++i) page.lines.push_back({std::string(width, 'M'), {}});
  return page;
}

TEST(TablePdfSize, TheWidestLineFillsTheWidthWithinTheMargin) {
  struct Case {
    std::vector<render::PrintedPage> pages;
    std::size_t widest;
  };
  // The second case has its widest line on the second page: 75 columns, not 40, must set the one
  // size used for the whole document.
  const Case cases[] = {
      {{pageOf(56, 80)}, 80},
      {{pageOf(10, 40), pageOf(5, 75)}, 75},
      {{pageOf(1, 132)}, 132},
  };
  for (const Case& c : cases) {
    const render::TableMetrics m = render::tableMetrics(c.pages);
    // The advance is the width of one character, so the advance times the widest line must be the
    // paper's width less both margins.
    EXPECT_NEAR(m.advance * static_cast<double>(c.widest), render::a4Width - 2 * render::pageMargin,
                0.01)
        << c.widest;
  }
}

// Here the height sets the size: 20 columns alone would allow a large font, but 150 lines must fit
// between the margins. The lines then fill the height and stay narrower than the page.
TEST(TablePdfSize, ALongSheetIsMadeToFitTheHeight) {
  const std::vector<render::PrintedPage> pages = {pageOf(150, 20)};
  const render::TableMetrics m = render::tableMetrics(pages);
  EXPECT_NEAR(m.lineHeight * 150, render::a4Height - 2 * render::pageMargin, 0.01);
  EXPECT_LT(m.advance * 20, render::a4Width - 2 * render::pageMargin);
}

}  // namespace
