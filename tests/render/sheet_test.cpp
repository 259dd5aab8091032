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
#include "render/module/sheet_pdf.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pdf_tools.h"
#include "tests/render/sheet_requests.h"

namespace {

using sheet_test::computedTable;
using sheet_test::request;

SheetMaking making() {
  SheetMaking m;
  m.version = "1.0";
  m.date = "2026-12-25";
  return m;
}

// What a cell of the year should show: the clocks of the export's own
// texts ("2026-06-21T05:34:05+02:00" shows 05:34:05), or nothing.
using CellTimes = std::map<std::pair<int, int>, std::vector<std::string>>;  // (month, day)

std::string clockOf(const std::string& iso) { return iso.substr(iso.find('T') + 1, 8); }

CellTimes exportTimes(const ExportTable& table) {
  CellTimes cells;
  for (const ExportDay& d : table.days) {
    const std::pair<int, int> key{static_cast<int>(static_cast<unsigned>(d.date.month())),
                                  static_cast<int>(static_cast<unsigned>(d.date.day()))};
    std::vector<std::string>& times = cells[key];
    if (d.times.crossing != SunCrossing::crosses) continue;
    times.push_back(clockOf(isoLocalTime(d.date, d.times.riseSeconds, d.times.riseOffsetSeconds)));
    times.push_back(clockOf(isoLocalTime(d.date, d.times.setSeconds, d.times.setOffsetSeconds)));
  }
  return cells;
}

struct Word {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
  double x() const { return (xMin + xMax) / 2; }
  double y() const { return (yMin + yMax) / 2; }
};
struct Page {
  double width = 0, height = 0;
  std::vector<Word> words;
};

double attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(name + "=\"");
  return at == std::string::npos ? -1 : std::stod(tag.substr(at + name.size() + 2));
}

// The XML references pdftotext writes, as the text they stand for.
std::string unescaped(std::string text) {
  const std::pair<const char*, const char*> references[] = {
      {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  for (const auto& [reference, plain] : references)
    for (std::size_t at; (at = text.find(reference)) != std::string::npos;)
      text.replace(at, std::string(reference).size(), plain);
  return text;
}

// The words of every page with their boxes, as `pdftotext -bbox` gives them.
std::vector<Page> pdfWords(const std::string& pdf) {
  platform_test::TempFolder folder;
  platform_test::writeFile(folder / "sheet.pdf", pdf);
  if (!render_test::runTool({"pdftotext", "-bbox", folder / "sheet.pdf", "-"}, folder / "words"))
    return {};
  const std::string text = platform_test::fileBytes(folder / "words");
  std::vector<Page> pages;
  for (std::size_t at = 0; (at = text.find('<', at)) != std::string::npos;) {
    const std::size_t end = text.find('>', at);
    const std::string tag = text.substr(at, end - at + 1);
    if (tag.rfind("<page ", 0) == 0) {
      pages.push_back({attribute(tag, "width"), attribute(tag, "height"), {}});
    } else if (tag.rfind("<word ", 0) == 0 && !pages.empty()) {
      const std::size_t close = text.find("</word>", end);
      Word w{attribute(tag, "xMin"), attribute(tag, "yMin"), attribute(tag, "xMax"),
             attribute(tag, "yMax"), unescaped(text.substr(end + 1, close - end - 1))};
      pages.back().words.push_back(w);
    }
    at = end;
  }
  return pages;
}

bool isClock(const std::string& t, std::size_t at) {
  if (at + 8 > t.size()) return false;
  for (std::size_t i = 0; i < 8; ++i) {
    const char c = t[at + i];
    if ((i == 2 || i == 5) ? c != ':' : (c < '0' || c > '9')) return false;
  }
  return true;
}

// The times of the page's grid by their places: each under its month's
// heading, in the row of its day number, the upper before the lower.
CellTimes pageTimes(const Page& page) {
  static const char* const months[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
  std::vector<double> columns(12, -1);
  for (const Word& w : page.words)
    for (int m = 0; m < 12; ++m)
      if (w.text == months[m] && columns[static_cast<std::size_t>(m)] < 0)
        columns[static_cast<std::size_t>(m)] = w.x();
  std::vector<double> rows(32, -1);
  for (const Word& w : page.words) {
    if (w.x() >= columns[0] - 20 || w.text.empty() || w.text.size() > 2) continue;
    const int day = std::atoi(w.text.c_str());
    if (day >= 1 && day <= 31 && std::to_string(day) == w.text)
      rows[static_cast<std::size_t>(day)] = w.y();
  }
  std::map<std::pair<int, int>, std::vector<std::pair<double, std::string>>> found;
  for (const Word& w : page.words) {
    for (std::size_t at = 0; at < w.text.size(); ++at) {
      if (!isClock(w.text, at)) continue;
      int month = 0, day = 1;
      for (int m = 1; m < 12; ++m)
        if (std::fabs(w.x() - columns[static_cast<std::size_t>(m)]) <
            std::fabs(w.x() - columns[static_cast<std::size_t>(month)]))
          month = m;
      for (int d = 2; d <= 31; ++d)
        if (std::fabs(w.y() - rows[static_cast<std::size_t>(d)]) <
            std::fabs(w.y() - rows[static_cast<std::size_t>(day)]))
          day = d;
      found[{month + 1, day}].push_back({w.y(), w.text.substr(at, 8)});
      at += 7;
    }
  }
  CellTimes cells;
  for (auto& [key, times] : found) {
    std::sort(times.begin(), times.end());
    for (const auto& t : times) cells[key].push_back(t.second);
  }
  return cells;
}

// The times of the web page's table, cell by cell: the <span>s of each <td>.
CellTimes htmlTimes(const std::string& html) {
  CellTimes cells;
  const std::size_t body = html.find("<tbody>");
  const std::size_t bodyEnd = html.find("</tbody>");
  int day = 0;
  for (std::size_t row = html.find("<tr>", body); row != std::string::npos && row < bodyEnd;
       row = html.find("<tr>", row + 1)) {
    ++day;
    const std::size_t rowEnd = html.find("</tr>", row);
    int month = 0;
    for (std::size_t cell = html.find("<td", row); cell != std::string::npos && cell < rowEnd;
         cell = html.find("<td", cell + 1)) {
      ++month;
      const std::size_t cellEnd = html.find("</td>", cell);
      std::vector<std::string> times;
      for (std::size_t span = html.find("<span>", cell);
           span != std::string::npos && span < cellEnd; span = html.find("<span>", span + 1))
        times.push_back(html.substr(span + 6, 8));
      if (!times.empty()) cells[{month, day}] = times;
      cell = cellEnd;
    }
    EXPECT_EQ(month, 12) << "day " << day;
  }
  EXPECT_EQ(day, 31);
  return cells;
}

// Only the cells with times.
CellTimes withTimes(CellTimes cells) {
  std::erase_if(cells, [](const auto& c) { return c.second.empty(); });
  return cells;
}

std::string firstDifference(const CellTimes& want, const CellTimes& got) {
  for (const auto& [key, times] : want) {
    const auto it = got.find(key);
    const std::vector<std::string> shown =
        it == got.end() ? std::vector<std::string>() : it->second;
    if (shown != times) {
      std::string text = std::to_string(key.second) + "." + std::to_string(key.first) + ": want";
      for (const auto& t : times) text += " " + t;
      text += ", shown";
      for (const auto& t : shown) text += " " + t;
      return text;
    }
  }
  for (const auto& [key, times] : got)
    if (!want.contains(key))
      return "a time where the export has none: " + std::to_string(key.second) + "." +
             std::to_string(key.first);
  return "";
}

const char* const checkedRequests[] = {"zurich",       "sydney", "tromso",   "reykjavik-civil",
                                       "tromso-civil", "apia",   "reference"};

TEST(SheetPdf, ThePagesTextGivesTheExportsRiseAndSetOfEveryDay) {
  for (const char* id : checkedRequests) {
    const ExportTable table = computedTable(request(id));
    const YearSheet sheet = yearSheet(table, making());
    const CellTimes want = withTimes(exportTimes(table));
    for (render::Paper paper : {render::Paper::a4, render::Paper::letter}) {
      SCOPED_TRACE(std::string(id) + (paper == render::Paper::a4 ? " A4" : " Letter"));
      const std::vector<Page> pages =
          pdfWords(render::sheetImage(sheet, render::SheetFormat::pdf, paper, 0, 0));
      ASSERT_EQ(pages.size(), 1u);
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
      std::string all;
      for (const Word& w : pages[0].words) {
        // Within the margin of 10 mm, less what a glyph's box may overhang.
        EXPECT_GE(w.xMin, 26) << w.text;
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
    const std::string html = sheetHtml(yearSheet(table, making()), "");
    EXPECT_EQ(firstDifference(withTimes(exportTimes(table)), htmlTimes(html)), "");
  }
}

TEST(SheetPng, APictureOfThePageAtTheWidthAsked) {
  const YearSheet sheet = yearSheet(computedTable(request("zurich")), making());
  const std::string png =
      render::sheetImage(sheet, render::SheetFormat::png, render::Paper::a4, 620, 0);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  auto bigEndian = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(bigEndian(16), 620u);
  EXPECT_EQ(bigEndian(20), 877u);  // A4's proportion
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
      render::Paper::a4, "Towns");
  booklet->addContents("Towns", entries);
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
  EXPECT_EQ(line("Contents:"), "Contents: Towns");
  EXPECT_EQ(line("Zürich"), "Zürich Europe/Zurich 2");
  EXPECT_EQ(line("Sydney"), "Sydney Australia/Sydney 3");
  EXPECT_EQ(line("Singapore"), "Singapore Asia/Singapore 4");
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

TEST(SheetBooklet, ASinkThatRefusesBytesFailsTheDocument) {
  auto booklet =
      render::sheetBooklet([](std::string_view) { return false; }, render::Paper::letter, "");
  booklet->addSheet(yearSheet(computedTable(request("singapore")), making()));
  const platform::Status status = booklet->finish();
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.message.find("could not be made"), std::string::npos) << status.message;
}

}  // namespace
