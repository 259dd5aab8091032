// Reading a year sheet back as a user would: the words of a PDF page with
// their places (pdftotext -bbox) and the times of its grid by month and
// day, the times of the web page's table cell by cell, and the times an
// export table says each day should show.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "output/export_table.h"
#include "output/export_text.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pdf_tools.h"

namespace sheet_test {

// What a cell of the year should show: the clocks of the export's own
// texts ("2026-06-21T05:34:05+02:00" shows 05:34:05), or nothing.
using CellTimes = std::map<std::pair<int, int>, std::vector<std::string>>;  // (month, day)

inline std::string clockOf(const std::string& iso) { return iso.substr(iso.find('T') + 1, 8); }

inline CellTimes exportTimes(const ExportTable& table) {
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

inline double attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(name + "=\"");
  return at == std::string::npos ? -1 : std::stod(tag.substr(at + name.size() + 2));
}

// The XML references pdftotext writes, as the text they stand for.
inline std::string unescaped(std::string text) {
  const std::pair<const char*, const char*> references[] = {
      {"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  for (const auto& [reference, plain] : references)
    for (std::size_t at; (at = text.find(reference)) != std::string::npos;)
      text.replace(at, std::string(reference).size(), plain);
  return text;
}

// The words of every page with their boxes, as `pdftotext -bbox` gives them.
inline std::vector<Page> pdfWords(const std::string& pdf) {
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

// A PDF's ways about: its outline's bookmarks and its links, each with the
// page it leads to, as `pdftohtml -xml` reads them.
struct Bookmark {
  std::string text;
  int page = 0;
  bool operator==(const Bookmark&) const = default;
};
struct Navigation {
  std::vector<Bookmark> outline;  // in the outline's order
  std::vector<Bookmark> links;    // each linked text on the page, in reading order
};

inline Navigation pdfNavigation(const std::string& pdf) {
  platform_test::TempFolder folder;
  platform_test::writeFile(folder / "doc.pdf", pdf);
  Navigation n;
  if (!render_test::runTool({"pdftohtml", "-xml", "-i", "-q", "-stdout", folder / "doc.pdf"},
                            folder / "doc.xml"))
    return n;
  const std::string xml = platform_test::fileBytes(folder / "doc.xml");
  auto textUntil = [&](std::size_t from, const char* end) {
    std::string text = xml.substr(from, xml.find(end, from) - from);
    for (std::size_t tag; (tag = text.find('<')) != std::string::npos;)
      text.erase(tag, text.find('>', tag) - tag + 1);
    return unescaped(text);
  };
  for (std::size_t at = xml.find("<item page=\""); at != std::string::npos;
       at = xml.find("<item page=\"", at + 1)) {
    const std::size_t close = xml.find('>', at);
    n.outline.push_back({textUntil(close + 1, "</item>"), std::atoi(xml.c_str() + at + 12)});
  }
  for (std::size_t at = xml.find("<a href=\""); at != std::string::npos;
       at = xml.find("<a href=\"", at + 1)) {
    const std::size_t hash = xml.find('#', at);
    const std::size_t close = xml.find('>', at);
    n.links.push_back(
        {textUntil(close + 1, "</a>"), hash < close ? std::atoi(xml.c_str() + hash + 1) : 0});
  }
  return n;
}

// How often each clock time of the export stands in the sheet, and in a text.
inline std::map<std::string, int> exportClocks(const ExportTable& table) {
  std::map<std::string, int> clocks;
  for (const auto& [key, times] : exportTimes(table))
    for (const std::string& t : times) ++clocks[t];
  return clocks;
}

inline bool isClock(const std::string& t, std::size_t at);

inline std::map<std::string, int> textClocks(const std::string& text) {
  std::map<std::string, int> clocks;
  for (std::size_t i = 0; i + 8 <= text.size(); ++i)
    if (isClock(text, i)) {
      ++clocks[text.substr(i, 8)];
      i += 7;
    }
  return clocks;
}

inline bool isClock(const std::string& t, std::size_t at) {
  if (at + 8 > t.size()) return false;
  for (std::size_t i = 0; i < 8; ++i) {
    const char c = t[at + i];
    if ((i == 2 || i == 5) ? c != ':' : (c < '0' || c > '9')) return false;
  }
  return true;
}

// The times of the page's grid by their places: each under its month's
// heading, in the row of its day number, the upper before the lower.
inline const std::array<std::string, 12> englishMonths = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

inline CellTimes pageTimes(const Page& page,
                           const std::array<std::string, 12>& months = englishMonths) {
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
inline CellTimes htmlTimes(const std::string& html) {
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
inline CellTimes withTimes(CellTimes cells) {
  std::erase_if(cells, [](const auto& c) { return c.second.empty(); });
  return cells;
}

inline std::string firstDifference(const CellTimes& want, const CellTimes& got) {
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

}  // namespace sheet_test
