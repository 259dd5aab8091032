// The year sheet's texts from a table of days written by hand: the cells
// with their clocks and marks, the clock change days with their new offset,
// the dates the clocks skip, the legend of the marks used, the header.
#include "output/year_sheet.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "output/sheet_html.h"
#include "tests/output/export_sample.h"

namespace {

using export_test::ymd;

ExportDay timedDay(int year, unsigned month, unsigned day, std::int32_t rise, std::int32_t set,
                   std::int32_t offset, bool summertime) {
  ExportDay d;
  d.date = ymd(year, month, day);
  d.times.riseSeconds = rise;
  d.times.setSeconds = set;
  d.times.riseOffsetSeconds = d.times.setOffsetSeconds = offset;
  d.times.riseSummertime = d.times.setSummertime = summertime;
  return d;
}

// Every day of 2026 at 07:00:00 and 17:00:00 standard time, summertime from
// 29 March to 24 October, 30 December skipped, and a few days of their own.
ExportTable yearTable() {
  ExportTable t = export_test::smallTable();
  t.days.clear();
  for (unsigned m = 1; m <= 12; ++m)
    for (unsigned d = 1; d <= 31; ++d) {
      const auto date = ymd(2026, m, d);
      if (!date.ok() || (m == 12 && d == 30)) continue;
      const bool summer = (m == 3 && d >= 29) || (m > 3 && m < 10) || (m == 10 && d < 25);
      t.days.push_back(timedDay(2026, m, d, 7 * 3600, 17 * 3600, summer ? 7200 : 3600, summer));
    }
  auto at = [&](unsigned m, unsigned d) -> ExportDay& {
    for (ExportDay& day : t.days)
      if (day.date == ymd(2026, m, d)) return day;
    return t.days.front();
  };
  at(6, 21).times.crossing = SunCrossing::staysAbove;
  at(1, 2).times.crossing = SunCrossing::staysBelow;
  at(5, 17).times.setSeconds = 86400 + 3723;  // 01:02:03 on 18 May
  at(5, 18).times.riseSeconds = -59;          // 23:59:01 on 17 May
  at(5, 18).times.settled = false;
  at(8, 1).times.riseSeconds = 5 * 3600 + 28 * 60 + 31;
  at(8, 1).times.setSeconds = 86399;  // 23:59:59, its own day
  return t;
}

SheetMaking making() {
  SheetMaking m;
  m.state = "Zürich";
  m.country = "Switzerland";
  m.version = "1.0";
  m.date = "2026-12-25";
  return m;
}

TEST(YearSheet, EachCellHoldsTheClockOfTheExportAndItsDay) {
  const YearSheet sheet = yearSheet(yearTable(), making());
  EXPECT_EQ(sheet.year, 2026);
  EXPECT_EQ(sheet.title, "ZÜRICH 2026");
  struct Case {
    unsigned month, day;
    SheetCellKind kind;
    std::string rise, set;
    int riseShift, setShift;
    bool summertime, settled;
    std::string change;
  };
  const Case cases[] = {
      {1, 1, SheetCellKind::times, "07:00:00", "17:00:00", 0, 0, false, true, ""},
      {1, 2, SheetCellKind::sunBelow, "", "", 0, 0, false, true, ""},
      {2, 29, SheetCellKind::noDate, "", "", 0, 0, false, true, ""},
      {2, 30, SheetCellKind::noDate, "", "", 0, 0, false, true, ""},
      {4, 31, SheetCellKind::noDate, "", "", 0, 0, false, true, ""},
      {3, 28, SheetCellKind::times, "07:00:00", "17:00:00", 0, 0, false, true, ""},
      {3, 29, SheetCellKind::times, "07:00:00", "17:00:00", 0, 0, true, true, "UTC+02:00"},
      {5, 17, SheetCellKind::times, "07:00:00", "01:02:03", 0, 1, true, true, ""},
      {5, 18, SheetCellKind::times, "23:59:01", "17:00:00", -1, 0, true, false, ""},
      {6, 21, SheetCellKind::sunAbove, "", "", 0, 0, true, true, ""},
      {8, 1, SheetCellKind::times, "05:28:31", "23:59:59", 0, 0, true, true, ""},
      {10, 25, SheetCellKind::times, "07:00:00", "17:00:00", 0, 0, false, true, "UTC+01:00"},
      {12, 30, SheetCellKind::skipped, "", "", 0, 0, false, true, ""},
      {12, 31, SheetCellKind::times, "07:00:00", "17:00:00", 0, 0, false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
    const SheetCell& cell = sheet.cells[c.month - 1][c.day - 1];
    EXPECT_EQ(cell.kind, c.kind);
    EXPECT_EQ(cell.summertime, c.summertime);
    EXPECT_EQ(cell.settled, c.settled);
    EXPECT_EQ(cell.clockChange, c.change);
    if (c.kind != SheetCellKind::times) continue;
    EXPECT_EQ(cell.rise.clock, c.rise);
    EXPECT_EQ(cell.set.clock, c.set);
    EXPECT_EQ(cell.rise.dayShift, c.riseShift);
    EXPECT_EQ(cell.set.dayShift, c.setShift);
  }
  EXPECT_EQ(sheet.clockChanges, (std::vector<std::string>{"29 March: UTC+02:00, summertime",
                                                          "25 October: UTC+01:00, standard time"}));
}

// A date the clocks repeat (the zone moved back across the date line) has
// two days in the table: its cell holds the first and is marked as a change
// of the clocks, and the second is written whole under the clock changes;
// the day after it is no change day.
TEST(YearSheet, ADateTheClocksRepeatShowsItsSecondDayUnderTheClockChanges) {
  ExportTable table = yearTable();
  std::vector<ExportDay> days;
  for (ExportDay d : table.days) {
    if (d.date.month() == std::chrono::December)
      d.times.riseOffsetSeconds = d.times.setOffsetSeconds = -23 * 3600;
    days.push_back(d);
    if (d.date == ymd(2026, 11, 30)) {
      ExportDay second = timedDay(2026, 11, 30, 7 * 3600 + 4, 17 * 3600 + 4, -23 * 3600, false);
      second.laterNoon = true;
      days.push_back(second);
    }
  }
  table.days = days;
  const YearSheet sheet = yearSheet(table, making());
  const SheetCell& repeated = sheet.cells[10][29];
  EXPECT_EQ(repeated.rise.clock, "07:00:00");
  EXPECT_EQ(repeated.set.clock, "17:00:00");
  EXPECT_EQ(repeated.clockChange, "UTC-23:00");
  EXPECT_EQ(sheet.cells[11][0].clockChange, "");
  EXPECT_EQ(sheet.clockChanges,
            (std::vector<std::string>{"29 March: UTC+02:00, summertime",
                                      "25 October: UTC+01:00, standard time",
                                      "30 November again, UTC-23:00: sunrise 07:00:04, sunset "
                                      "17:00:04"}));
}

TEST(YearSheet, TheLegendExplainsTheMarksTheYearUsesInWords) {
  const YearSheet full = yearSheet(yearTable(), making());
  std::vector<SheetMark> marks;
  for (const SheetLegendEntry& e : full.legend) marks.push_back(e.mark);
  EXPECT_EQ(marks, (std::vector<SheetMark>{
                       SheetMark::rowOrder, SheetMark::summertime, SheetMark::clockChange,
                       SheetMark::nextDay, SheetMark::dayBefore, SheetMark::sunBelow,
                       SheetMark::sunAbove, SheetMark::skipped, SheetMark::unsettled}));
  EXPECT_EQ(full.legend[5].text, "the sun stays below the horizon all day");
  EXPECT_EQ(full.legend[6].text, "the sun stays above the horizon all day");
  EXPECT_EQ(full.legend[0].text,
            "in each day's box the upper time is the sunrise, the lower the sunset, local clock "
            "time (hh:mm:ss)");
  // A plain year needs only the order of the times.
  ExportTable plain = yearTable();
  for (ExportDay& d : plain.days) {
    d.times = timedDay(2026, 1, 1, 7 * 3600, 17 * 3600, 3600, false).times;
  }
  plain.days.push_back(timedDay(2026, 12, 30, 7 * 3600, 17 * 3600, 3600, false));
  plain.altitude = -6;
  const YearSheet civil = yearSheet(plain, making());
  ASSERT_EQ(civil.legend.size(), 1u);
  EXPECT_EQ(civil.legend[0].text,
            "in each day's box the upper time is the civil dawn, the lower the civil dusk, local "
            "clock time (hh:mm:ss)");
  EXPECT_TRUE(civil.clockChanges.empty());
}

TEST(YearSheet, TheHeaderSaysWhereByWhichClockAtWhichAltitudeAndHowExactly) {
  ExportTable zone = yearTable();
  zone.place.zoneName = "Europe/Zurich";
  const YearSheet sheet = yearSheet(zone, making());
  ASSERT_EQ(sheet.header.size(), 6u);
  EXPECT_EQ(sheet.header[0].text, "ZÜRICH, Zürich, Switzerland");
  EXPECT_EQ(sheet.header[1].text,
            "47\u00b022\u203200\u2033 N  8\u00b032\u203200\u2033 E  (47.36667, 8.53333)");
  EXPECT_EQ(sheet.header[2].text,
            "zone Europe/Zurich: UTC+01:00 standard time, UTC+02:00 summertime");
  EXPECT_EQ(sheet.header[3].text,
            "0.002444\u00b0: the sun's centre at the topocentric horizon, without refraction");
  EXPECT_EQ(sheet.header[4].label, "Model");
  EXPECT_NE(sheet.header[5].text.find("about 1.1 s late"), std::string::npos);
  EXPECT_EQ(sheet.footer, "Made with sunrise 1.0 on 2026-12-25");
  const YearSheet typed = yearSheet(yearTable(), SheetMaking{});
  EXPECT_EQ(typed.header[0].text, "ZÜRICH");
  EXPECT_EQ(typed.header[2].text,
            "time zone 1 h east of Greenwich, Europe's summertime rule: UTC+01:00 standard time, "
            "UTC+02:00 summertime");
  EXPECT_EQ(typed.footer, "Made with sunrise");
  // The country by its letters in a language that names it, as the locations
  // database names it in English and where the language has no name.
  SheetMaking swiss = making();
  swiss.countryCode = "CH";
  EXPECT_EQ(yearSheet(zone, swiss).header[0].text, "ZÜRICH, Zürich, Switzerland");
  DocumentLanguage german;
  german.countryName = [](std::string_view code) {
    return code == "CH" ? std::string("Schweiz") : std::string();
  };
  swiss.language = &german;
  EXPECT_EQ(yearSheet(zone, swiss).header[0].text, "ZÜRICH, Zürich, Schweiz");
  swiss.countryCode = "XY";
  EXPECT_EQ(yearSheet(zone, swiss).header[0].text, "ZÜRICH, Zürich, Switzerland");
}

// A translated header writes the figures typed in its own decimal separator
// and digits, and joins a label to its text as the language does; so does
// the booklet's line of a typed clock.
TEST(YearSheet, TheTypedFiguresAndTheLabelsColonInTheLanguage) {
  DocumentLanguage french;
  french.decimalSeparator = ",";
  french.catalog = [](std::string_view english) -> std::string {
    return english == "{label}: {text}" ? "{label} : {text}" : "";
  };
  ExportTable table = yearTable();
  table.place.timeZoneTyped = "5.5";
  table.altitudeTyped = "-0.5";
  table.altitude = -0.5;
  SheetMaking inFrench = making();
  inFrench.language = &french;
  const YearSheet sheet = yearSheet(table, inFrench);
  EXPECT_EQ(sheet.header[2].text.substr(0, 33), "time zone 5,5 h east of Greenwich");
  EXPECT_EQ(sheet.header[3].text, "-0,5\u00b0 : the sun's centre 0,5 degrees below the horizon");
  EXPECT_EQ(bookletClock(french, "", "-5.5"), "time zone -5,5");
  EXPECT_EQ(bookletClock(french, "Europe/Paris", ""), "Europe/Paris");
  // English as it always was.
  const YearSheet english = yearSheet(table, making());
  EXPECT_EQ(english.header[3].text, "-0.5\u00b0: the sun's centre 0.5 degrees below the horizon");
  EXPECT_EQ(bookletClock(englishLanguage(), "", "-5.5"), "time zone -5.5");
}

TEST(YearSheet, AnglesInDegreesMinutesAndSecondsRoundedToTheSecond) {
  struct Case {
    double degrees;
    bool latitude;
    const char* text;
  };
  const Case cases[] = {
      {47.766388893, true, "47\u00b045\u203259\u2033 N"},
      {-33.8667, true, "33\u00b052\u203200\u2033 S"},
      {-21.95, false, "21\u00b057\u203200\u2033 W"},
      {8.399722, false, "8\u00b023\u203259\u2033 E"},
      {0.99999, false, "1\u00b000\u203200\u2033 E"},  // 59.96 seconds round up
      {0, true, "0\u00b000\u203200\u2033 N"},
  };
  for (const Case& c : cases) EXPECT_EQ(dmsText(c.degrees, c.latitude), c.text) << c.degrees;
  EXPECT_EQ(dayShiftMark(1), "+1");
  EXPECT_EQ(dayShiftMark(-1), "\u22121");
  EXPECT_EQ(dayShiftMark(0), "");
}

TEST(SheetHtml, EscapesEveryTextAndLeavesControlsOut) {
  EXPECT_EQ(htmlEscaped("A&B <i>\"x\" 'y'"), "A&amp;B &lt;i&gt;&quot;x&quot; &#39;y&#39;");
  EXPECT_EQ(htmlEscaped(std::string("a\x1b[2Jb\tc\x7f", 10)), "a[2Jb\tc");
  EXPECT_EQ(htmlEscaped("Zürich"), "Zürich");
  ExportTable table = yearTable();
  table.place.name = "<script>alert(1)</script> & \"co\"";
  const std::string html = sheetHtml(yearSheet(table, making()), "");
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;co&quot; 2026"),
            std::string::npos);
}

TEST(SheetHtml, ARealTableWithHeaderCellsAndTheChartInline) {
  const std::string html = sheetHtml(yearSheet(yearTable(), making()),
                                     "<?xml version=\"1.0\"?>\n<svg width=\"1\"><g/></svg>\n");
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">", 0),
            0u);
  EXPECT_NE(html.find("<thead><tr><th scope=\"col\" class=\"day\">Day</th><th "
                      "scope=\"col\">January</th>"),
            std::string::npos);
  EXPECT_NE(html.find("<tr><th scope=\"row\" class=\"day\">1</th>\n<td><span>07:00:00</span> <span>"
                      "17:00:00</span></td>"),
            std::string::npos);
  // 17 May: the set on the next day; 18 May: the rise the day before.
  EXPECT_NE(html.find("<td class=\"summer\"><span>07:00:00</span> <span>01:02:03<sup>+1</sup>"
                      "</span></td>"),
            std::string::npos);
  EXPECT_NE(html.find("<td class=\"summer change\"><span>07:00:00</span> <span>17:00:00</span>"
                      " <small>\u2192 UTC+02:00</small></td>"),
            std::string::npos);
  EXPECT_NE(html.find("<td class=\"skipped\"><em>skipped</em></td>"), std::string::npos);
  EXPECT_NE(html.find("<figure class=\"chart\">\n<svg width=\"1\"><g/></svg>"), std::string::npos);
  EXPECT_EQ(html.find("<?xml"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("http"), std::string::npos);  // nothing fetched
  EXPECT_NE(html.find("@media print"), std::string::npos);
}

// A browser that reads no style sheet (a text browser, a reader for the
// blind) gets the page's words in their order: the two times of a cell, and
// a change day's note, stand apart.
TEST(SheetHtml, TheTimesOfACellStandApartWithoutStyle) {
  const std::string html = sheetHtml(yearSheet(yearTable(), making()), "");
  std::string text;
  bool inTag = false;
  for (char c : html) {
    if (c == '<') inTag = true;
    if (!inTag) text += c;
    if (c == '>') inTag = false;
  }
  EXPECT_NE(text.find("07:00:00 17:00:00 \u2192 UTC+02:00"), std::string::npos);
  EXPECT_NE(text.find("07:00:00 01:02:03+1"), std::string::npos);
  // No time runs into the next: "03:50:5221:58:56".
  std::smatch joined;
  EXPECT_FALSE(std::regex_search(text, joined, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{3}")))
      << joined.str();
  // The legend's marks stand in a column of their own, the list of changes
  // runs the column's whole width.
  EXPECT_NE(html.find("<ul class=\"marks\">\n<li><b>hh:mm:ss</b>"), std::string::npos);
  EXPECT_NE(html.find("<ul class=\"changes\">\n<li>29 March: UTC+02:00, summertime</li>"),
            std::string::npos);
}

}  // namespace
