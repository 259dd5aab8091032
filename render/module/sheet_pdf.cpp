// Setting the year sheet on a page with cairo and Pango. The page is laid
// out from the paper's size: the title and the header at the top, the
// legend and the footer at the foot, and the grid of the months by the days
// in between, its times as large as the rows and columns allow.
#include "render/module/sheet_pdf.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>

#include "render/module/cairo_output.h"

namespace render {

namespace {

constexpr double margin = sheetMargin;

constexpr const char* textFont = "DejaVu Sans";
constexpr const char* boldFont = "DejaVu Sans Bold";
constexpr const char* italicFont = "DejaVu Sans Oblique";
// The times: narrow letters with digits of one width, so the columns line up.
constexpr const char* timeFont = "DejaVu Sans Condensed";
constexpr const char* sampleTime = "00:00:00";

constexpr double titlePoints = 16;
constexpr double subtitlePoints = 9;
constexpr double headerPoints = 7;
constexpr double headerLabelWidth = 58;
constexpr double headingPoints = 7.5;
constexpr double legendPoints = 6.8;
constexpr double footerPoints = 6.5;
constexpr double largestTimePoints = 9.5;
constexpr double markScale = 0.62;  // a mark beside a time, of the time's size
constexpr double dayColumnWidth = 16;

// Greys that print as well as they show.
constexpr double summerGrey = 0.86;
constexpr double belowGrey = 0.58;
constexpr double noDateGrey = 0.94;
constexpr double headingGrey = 0.92;
constexpr double ruleGrey = 0.55;

constexpr std::string_view subtitleEnd = ", local clock time";
constexpr std::string_view legendTitle = "Legend";
constexpr std::string_view changesTitle = "Clock changes";
constexpr std::string_view dayHeading = "Day";
constexpr std::string_view pageWord = "page ";
constexpr std::string_view contentsWord = "Contents";

enum class Align { left, centre, right };

// Sets `text` in the font; with `wrap` > 0 broken into lines that wide.
// Returns the layout for measuring and showing.
Layout setText(cairo_t* cr, std::string_view text, const char* font, double points,
               double wrap = 0) {
  Layout layout = newLayout(cr, font, points);
  if (wrap > 0) {
    pango_layout_set_width(layout.get(), static_cast<int>(wrap * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return layout;
}

struct Size {
  double width = 0, height = 0;
};
Size sizeOf(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE)};
}

// Shows the layout with its top at y, placed at x as `align` says; returns its size.
Size show(cairo_t* cr, PangoLayout* layout, double x, double y, Align align = Align::left) {
  const Size s = sizeOf(layout);
  if (align == Align::centre) x -= s.width / 2;
  if (align == Align::right) x -= s.width;
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  return s;
}

Size write(cairo_t* cr, std::string_view text, const char* font, double points, double x, double y,
           Align align = Align::left) {
  Layout layout = setText(cr, text, font, points);
  return show(cr, layout.get(), x, y, align);
}

void grey(cairo_t* cr, double level) { cairo_set_source_rgb(cr, level, level, level); }

// The times' size per point of font size: the width of a time, of a mark
// beside it, and a line's height.
struct TimeMeasure {
  double timeWidth = 0, markWidth = 0, lineHeight = 0;
};
TimeMeasure measureTimes(cairo_t* cr) {
  constexpr double at = 10;
  TimeMeasure m;
  Layout time = setText(cr, sampleTime, timeFont, at);
  const Size t = sizeOf(time.get());
  Layout mark = setText(cr, "\u22121", timeFont, at * markScale);
  m.timeWidth = t.width / at;
  m.lineHeight = t.height / at;
  m.markWidth = sizeOf(mark.get()).width / at;
  return m;
}

// Where the parts of the page lie.
struct Grid {
  double left = 0, top = 0;  // the grid's top left corner (the heading row's)
  double headingHeight = 0, rowHeight = 0, columnWidth = 0;
  double timePoints = 0;
  TimeMeasure measure;
  double bodyTop() const { return top + headingHeight; }
  double columnLeft(std::size_t month) const {
    return left + dayColumnWidth + columnWidth * static_cast<double>(month);
  }
  double rowTop(std::size_t day) const { return bodyTop() + rowHeight * static_cast<double>(day); }
  double right() const { return columnLeft(12) + dayColumnWidth; }
  double bottom() const { return rowTop(31); }
};

double drawHeader(cairo_t* cr, const YearSheet& sheet, double width, double y) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  const Size title = write(cr, sheet.title, boldFont, titlePoints, margin, y);
  const std::string subtitle =
      capitalized(sheet.names.rise) + " and " + sheet.names.set + std::string(subtitleEnd);
  Layout sub = setText(cr, subtitle, textFont, subtitlePoints);
  show(cr, sub.get(), width - margin, y + title.height - sizeOf(sub.get()).height - 2,
       Align::right);
  y += title.height + 3;
  const double textWidth = width - 2 * margin - headerLabelWidth;
  for (const SheetHeaderLine& line : sheet.header) {
    Layout label = setText(cr, line.label, boldFont, headerPoints);
    Layout text = setText(cr, line.text, textFont, headerPoints, textWidth);
    show(cr, label.get(), margin, y);
    const Size s = show(cr, text.get(), margin + headerLabelWidth, y);
    y += s.height + 1;
  }
  return y;
}

// A legend's mark in a box of `width` by `height` at (x, y).
void drawLegendMark(cairo_t* cr, SheetMark mark, double x, double y, double width, double height) {
  const double box = std::min(width, 16.0);
  auto frame = [&](double fill) {
    cairo_rectangle(cr, x + 0.5, y + 0.5, box - 1, height - 1);
    grey(cr, fill);
    cairo_fill_preserve(cr);
    grey(cr, ruleGrey);
    cairo_set_line_width(cr, 0.4);
    cairo_stroke(cr);
  };
  auto centred = [&](std::string_view text, const char* font) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    Layout layout = setText(cr, text, font, legendPoints);
    const Size s = sizeOf(layout.get());
    show(cr, layout.get(), x + box / 2, y + (height - s.height) / 2, Align::centre);
  };
  switch (mark) {
    case SheetMark::rowOrder:
      frame(1);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 0.8);
      for (double f : {0.33, 0.67}) {
        cairo_move_to(cr, x + 3, y + height * f);
        cairo_line_to(cr, x + box - 3, y + height * f);
      }
      cairo_stroke(cr);
      break;
    case SheetMark::summertime:
      frame(summerGrey);
      break;
    case SheetMark::clockChange:
      frame(1);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 1.2);
      cairo_rectangle(cr, x + 0.6, y + 0.6, box - 1.2, height - 1.2);
      cairo_stroke(cr);
      break;
    case SheetMark::nextDay:
      centred(dayShiftMark(1), boldFont);
      break;
    case SheetMark::dayBefore:
      centred(dayShiftMark(-1), boldFont);
      break;
    case SheetMark::sunBelow:
      frame(belowGrey);
      centred(sunBelowMark, textFont);
      break;
    case SheetMark::sunAbove:
      frame(1);
      centred(sunAboveMark, textFont);
      break;
    case SheetMark::skipped: {
      cairo_set_source_rgb(cr, 0, 0, 0);
      Layout word = setText(cr, skippedMark, italicFont, legendPoints * 0.75);
      show(cr, word.get(), x + box / 2, y + (height - sizeOf(word.get()).height) / 2,
           Align::centre);
      break;
    }
    case SheetMark::unsettled:
      centred(unsettledMark, boldFont);
      break;
  }
}

// The legend and the clock changes in two columns over the foot of the
// page; returns their height. With `draw` false only measures.
double drawLegend(cairo_t* cr, const YearSheet& sheet, double width, double y, bool draw) {
  const double gap = 14;
  const double columnWidth = (width - 2 * margin - gap) / 2;
  const double markWidth = 20;
  Layout heading = setText(cr, legendTitle, boldFont, legendPoints + 0.4);
  if (draw) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    show(cr, heading.get(), margin, y);
  }
  const double first = y + sizeOf(heading.get()).height + 1;
  double left = first, right = y;
  // Without clock changes the legend takes both columns.
  const std::size_t split =
      sheet.clockChanges.empty() ? (sheet.legend.size() + 1) / 2 : sheet.legend.size();
  if (split < sheet.legend.size()) right = first;
  for (std::size_t i = 0; i < sheet.legend.size(); ++i) {
    const bool second = i >= split;
    double& at = second ? right : left;
    const double x = margin + (second ? columnWidth + gap : 0);
    Layout text =
        setText(cr, sheet.legend[i].text, textFont, legendPoints, columnWidth - markWidth);
    const Size s = sizeOf(text.get());
    const double h = std::max(s.height, 8.0);
    if (draw) {
      drawLegendMark(cr, sheet.legend[i].mark, x, at + (h - 8) / 2, markWidth - 4, 8);
      cairo_set_source_rgb(cr, 0, 0, 0);
      show(cr, text.get(), x + markWidth, at + (h - s.height) / 2);
    }
    at += h + 1.5;
  }
  if (!sheet.clockChanges.empty()) {
    const double x = margin + columnWidth + gap;
    Layout title = setText(cr, changesTitle, boldFont, legendPoints + 0.4);
    if (draw) show(cr, title.get(), x, right);
    right += sizeOf(title.get()).height + 1;
    std::string lines;
    for (const std::string& change : sheet.clockChanges)
      lines += (lines.empty() ? "" : "\n") + change;
    Layout list = setText(cr, lines, textFont, legendPoints, columnWidth);
    if (draw) show(cr, list.get(), x, right);
    right += sizeOf(list.get()).height;
  }
  return std::max(left, right) - y;
}

void drawFooter(cairo_t* cr, const std::string& footer, int pageNumber, const PaperSize& paper) {
  Layout text = setText(cr, footer, textFont, footerPoints);
  const double y = paper.height - margin - sizeOf(text.get()).height;
  cairo_set_source_rgb(cr, 0, 0, 0);
  show(cr, text.get(), margin, y);
  if (pageNumber > 0)
    write(cr, std::string(pageWord) + std::to_string(pageNumber), textFont, footerPoints,
          paper.width - margin, y, Align::right);
}

double footerHeight(cairo_t* cr) {
  Layout text = setText(cr, "X", textFont, footerPoints);
  return sizeOf(text.get()).height;
}

Grid layGrid(cairo_t* cr, const PaperSize& paper, double top, double bottom) {
  Grid g;
  g.measure = measureTimes(cr);
  g.left = margin;
  g.top = top;
  Layout heading = setText(cr, "X", boldFont, headingPoints);
  g.headingHeight = sizeOf(heading.get()).height + 3;
  g.columnWidth = (paper.width - 2 * margin - 2 * dayColumnWidth) / 12;
  g.rowHeight = (bottom - top - g.headingHeight) / 31;
  // Two lines in each row with a little air, a time and its mark in each column.
  const double byHeight = (g.rowHeight / 2 - 0.25) / g.measure.lineHeight;
  // The time stands in the middle, a mark beside it in the margin.
  const double byWidth =
      (g.columnWidth - 2) / (g.measure.timeWidth + 2 * g.measure.markWidth + 0.1);
  // In steps of an eighth of a point: a few sizes for all the pages of a
  // booklet, where each size of a font costs memory to the end.
  g.timePoints = std::floor(std::min({byHeight, byWidth, largestTimePoints}) * 8) / 8;
  return g;
}

void fillCells(cairo_t* cr, const YearSheet& sheet, const Grid& g) {
  auto fillWhere = [&](auto predicate, double level) {
    for (std::size_t m = 0; m < 12; ++m)
      for (std::size_t d = 0; d < 31; ++d)
        if (predicate(sheet.cells[m][d]))
          cairo_rectangle(cr, g.columnLeft(m), g.rowTop(d), g.columnWidth, g.rowHeight);
    grey(cr, level);
    cairo_fill(cr);
  };
  // The headings.
  cairo_rectangle(cr, g.left, g.top, g.right() - g.left, g.headingHeight);
  cairo_rectangle(cr, g.left, g.bodyTop(), dayColumnWidth, g.bottom() - g.bodyTop());
  cairo_rectangle(cr, g.columnLeft(12), g.bodyTop(), dayColumnWidth, g.bottom() - g.bodyTop());
  grey(cr, headingGrey);
  cairo_fill(cr);
  fillWhere([](const SheetCell& c) { return c.summertime && c.kind != SheetCellKind::sunBelow; },
            summerGrey);
  fillWhere([](const SheetCell& c) { return c.kind == SheetCellKind::sunBelow; }, belowGrey);
  fillWhere([](const SheetCell& c) { return c.kind == SheetCellKind::noDate; }, noDateGrey);
  // A date the calendar does not have is crossed out.
  for (std::size_t m = 0; m < 12; ++m)
    for (std::size_t d = 0; d < 31; ++d)
      if (sheet.cells[m][d].kind == SheetCellKind::noDate) {
        cairo_move_to(cr, g.columnLeft(m), g.rowTop(d + 1));
        cairo_line_to(cr, g.columnLeft(m + 1), g.rowTop(d));
      }
  grey(cr, ruleGrey);
  cairo_set_line_width(cr, 0.3);
  cairo_stroke(cr);
}

void drawRules(cairo_t* cr, const Grid& g) {
  grey(cr, ruleGrey);
  cairo_set_line_width(cr, 0.3);
  for (std::size_t d = 1; d < 31; ++d) {
    if (d % 5 == 0) continue;
    cairo_move_to(cr, g.left, g.rowTop(d));
    cairo_line_to(cr, g.right(), g.rowTop(d));
  }
  for (std::size_t m = 0; m <= 12; ++m) {
    cairo_move_to(cr, g.columnLeft(m), g.top);
    cairo_line_to(cr, g.columnLeft(m), g.bottom());
  }
  cairo_stroke(cr);
  // Every fifth day a stronger rule, to keep the eye on its row.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.6);
  for (std::size_t d = 5; d < 31; d += 5) {
    cairo_move_to(cr, g.left, g.rowTop(d));
    cairo_line_to(cr, g.right(), g.rowTop(d));
  }
  cairo_move_to(cr, g.left, g.bodyTop());
  cairo_line_to(cr, g.right(), g.bodyTop());
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.9);
  cairo_rectangle(cr, g.left, g.top, g.right() - g.left, g.bottom() - g.top);
  cairo_stroke(cr);
}

// A plain frame inside the cell, its corners mitred: whole on every side.
void drawClockChangeFrames(cairo_t* cr, const YearSheet& sheet, const Grid& g) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  for (std::size_t m = 0; m < 12; ++m)
    for (std::size_t d = 0; d < 31; ++d) {
      if (sheet.cells[m][d].clockChange.empty()) continue;
      const double x = g.columnLeft(m), y = g.rowTop(d);
      cairo_rectangle(cr, x + 0.6, y + 0.6, g.columnWidth - 1.2, g.rowHeight - 1.2);
      cairo_stroke(cr);
    }
}

void drawHeadings(cairo_t* cr, const YearSheet& sheet, const Grid& g) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  Layout layout = setText(cr, "X", boldFont, headingPoints);
  const double textHeight = sizeOf(layout.get()).height;
  auto centred = [&](std::string_view text, double x, double y) {
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    show(cr, layout.get(), x, y, Align::centre);
  };
  // The month names as large as the longest fits its column.
  double widest = 0;
  for (const std::string& name : sheet.monthNames) {
    pango_layout_set_text(layout.get(), name.data(), static_cast<int>(name.size()));
    widest = std::max(widest, sizeOf(layout.get()).width);
  }
  Layout month = setText(cr, "X", boldFont,
                         std::min(headingPoints, headingPoints * (g.columnWidth - 3) / widest));
  const double monthTop = g.top + (g.headingHeight - sizeOf(month.get()).height) / 2;
  for (std::size_t m = 0; m < 12; ++m) {
    const std::string& name = sheet.monthNames[m];
    pango_layout_set_text(month.get(), name.data(), static_cast<int>(name.size()));
    show(cr, month.get(), g.columnLeft(m) + g.columnWidth / 2, monthTop, Align::centre);
  }
  Layout small = setText(cr, dayHeading, boldFont, headingPoints * 0.8);
  show(cr, small.get(), g.left + dayColumnWidth / 2,
       g.top + (g.headingHeight - sizeOf(small.get()).height) / 2, Align::centre);
  show(cr, small.get(), g.columnLeft(12) + dayColumnWidth / 2,
       g.top + (g.headingHeight - sizeOf(small.get()).height) / 2, Align::centre);
  for (std::size_t d = 0; d < 31; ++d) {
    const std::string number = std::to_string(d + 1);
    const double y = g.rowTop(d) + (g.rowHeight - textHeight) / 2;
    centred(number, g.left + dayColumnWidth / 2, y);
    centred(number, g.columnLeft(12) + dayColumnWidth / 2, y);
  }
}

// The times of a month as one text of 62 lines, two to a row (one layout
// for the column sets them much faster than one for each time); the marks
// and the cells without times on their own.
void drawTimes(cairo_t* cr, const YearSheet& sheet, const Grid& g) {
  const double f = g.timePoints;
  const double lineHeight = g.measure.lineHeight * f;
  const double pitch = g.rowHeight / 2;
  const double timeWidth = g.measure.timeWidth * f;
  Layout column = newLayout(cr, timeFont, f);
  pango_layout_set_spacing(column.get(), static_cast<int>((pitch - lineHeight) * PANGO_SCALE));
  Layout mark = newLayout(cr, boldFont, f * markScale);
  Layout word = newLayout(cr, italicFont, f * 0.85);
  Layout symbol = newLayout(cr, textFont, f * 1.1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t m = 0; m < 12; ++m) {
    const double timeLeft = g.columnLeft(m) + (g.columnWidth - timeWidth) / 2;
    std::string text;
    for (std::size_t d = 0; d < 31; ++d) {
      const SheetCell& cell = sheet.cells[m][d];
      const bool times = cell.kind == SheetCellKind::times;
      // A blank holds the line of a cell without times: an empty line
      // would not be as high as the others.
      text += (d == 0 ? "" : "\n") + (times ? cell.rise.clock : std::string(" ")) + "\n" +
              (times ? cell.set.clock : std::string(" "));
    }
    pango_layout_set_text(column.get(), text.data(), static_cast<int>(text.size()));
    const double top = g.bodyTop() + (pitch - lineHeight) / 2;
    cairo_move_to(cr, timeLeft, top);
    pango_cairo_show_layout(cr, column.get());
    for (std::size_t d = 0; d < 31; ++d) {
      const SheetCell& cell = sheet.cells[m][d];
      const double rowTop = g.rowTop(d);
      auto centred = [&](PangoLayout* layout, std::string_view t) {
        pango_layout_set_text(layout, t.data(), static_cast<int>(t.size()));
        show(cr, layout, g.columnLeft(m) + g.columnWidth / 2,
             rowTop + (g.rowHeight - sizeOf(layout).height) / 2, Align::centre);
      };
      switch (cell.kind) {
        case SheetCellKind::times: {
          const SheetTime* both[] = {&cell.rise, &cell.set};
          for (int line = 0; line < 2; ++line) {
            const std::string shift = dayShiftMark(both[line]->dayShift);
            if (shift.empty()) continue;
            pango_layout_set_text(mark.get(), shift.data(), static_cast<int>(shift.size()));
            cairo_move_to(cr, timeLeft + timeWidth + 0.3, rowTop + line * pitch + 0.2);
            pango_cairo_show_layout(cr, mark.get());
          }
          if (!cell.settled) {
            pango_layout_set_text(mark.get(), unsettledMark.data(),
                                  static_cast<int>(unsettledMark.size()));
            cairo_move_to(cr, g.columnLeft(m) + 0.8, rowTop + 0.2);
            pango_cairo_show_layout(cr, mark.get());
          }
          break;
        }
        case SheetCellKind::sunBelow:
          centred(symbol.get(), sunBelowMark);
          break;
        case SheetCellKind::sunAbove:
          centred(symbol.get(), sunAboveMark);
          break;
        case SheetCellKind::skipped:
          centred(word.get(), skippedMark);
          break;
        case SheetCellKind::noDate:
          break;
      }
    }
  }
}

void drawSheetPage(cairo_t* cr, const YearSheet& sheet, const PaperSize& paper, int pageNumber) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const double headerBottom = drawHeader(cr, sheet, paper.width, margin);
  const double foot = footerHeight(cr);
  const double legendHeight = drawLegend(cr, sheet, paper.width, 0, false);
  const double legendTop = paper.height - margin - foot - 6 - legendHeight;
  const Grid g = layGrid(cr, paper, headerBottom + 6, legendTop - 7);
  fillCells(cr, sheet, g);
  drawRules(cr, g);
  drawClockChangeFrames(cr, sheet, g);
  drawHeadings(cr, sheet, g);
  drawTimes(cr, sheet, g);
  drawLegend(cr, sheet, paper.width, legendTop, true);
  drawFooter(cr, sheet.footer, pageNumber, paper);
  cairo_restore(cr);
}

// The contents: a line for each town with its page.
constexpr double contentsTitlePoints = 14;
constexpr double contentsPoints = 8;

double contentsTop() { return margin + contentsTitleHeight; }

// The name of the destination of a sheet: where its contents line and its
// bookmark lead (a sheet's page is drawn after the contents that link to it).
std::string sheetDestination(std::size_t index) { return "sheet" + std::to_string(index + 1); }

void drawContentsPage(cairo_t* cr, const PaperSize& paper, std::string_view title,
                      std::string_view about, const std::vector<ContentsEntry>& entries,
                      std::size_t first, std::size_t count, int firstSheetPage, int pageNumber) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  const Size heading =
      write(cr, std::string(contentsWord) + (title.empty() ? "" : ": " + std::string(title)),
            boldFont, contentsTitlePoints, margin, margin);
  if (!about.empty()) {
    Layout line = setText(cr, about, textFont, subtitlePoints);
    show(cr, line.get(), paper.width - margin,
         margin + heading.height - sizeOf(line.get()).height - 2, Align::right);
  }
  Layout name = newLayout(cr, boldFont, contentsPoints);
  Layout detail = newLayout(cr, textFont, contentsPoints);
  const double detailLeft = margin + (paper.width - 2 * margin) * 0.36;
  for (std::size_t i = first; i < first + count && i < entries.size(); ++i) {
    const double y = contentsTop() + contentsPitch * static_cast<double>(i - first);
    const ContentsEntry& e = entries[i];
    // The whole line leads to the town's sheet.
    const std::string link = "rect=[" + std::to_string(margin) + " " + std::to_string(y) + " " +
                             std::to_string(paper.width - 2 * margin) + " " +
                             std::to_string(contentsPitch) + "] dest='" + sheetDestination(i) + "'";
    cairo_tag_begin(cr, CAIRO_TAG_LINK, link.c_str());
    pango_layout_set_text(name.get(), e.title.data(), static_cast<int>(e.title.size()));
    pango_layout_set_width(name.get(), static_cast<int>((detailLeft - margin - 6) * PANGO_SCALE));
    pango_layout_set_ellipsize(name.get(), PANGO_ELLIPSIZE_END);
    show(cr, name.get(), margin, y);
    pango_layout_set_text(detail.get(), e.detail.data(), static_cast<int>(e.detail.size()));
    pango_layout_set_width(
        detail.get(), static_cast<int>((paper.width - margin - 36 - detailLeft) * PANGO_SCALE));
    pango_layout_set_ellipsize(detail.get(), PANGO_ELLIPSIZE_END);
    show(cr, detail.get(), detailLeft, y);
    write(cr, std::to_string(firstSheetPage + static_cast<int>(i)), textFont, contentsPoints,
          paper.width - margin, y, Align::right);
    cairo_tag_end(cr, CAIRO_TAG_LINK);
  }
  write(cr, std::string(pageWord) + std::to_string(pageNumber), textFont, footerPoints,
        paper.width - margin, paper.height - margin - footerHeight(cr), Align::right);
}

// The booklet's sink and whether it has taken every byte so far. After a
// refusal the bytes are dropped and cairo is told all is well: cairo 1.16
// breaks in finishing a document with bookmarks whose stream has failed.
struct KeptSink {
  ByteSink sink;
  bool ok = true;
};

cairo_status_t toSink(void* closure, const unsigned char* data, unsigned int length) {
  KeptSink& kept = *static_cast<KeptSink*>(closure);
  if (kept.ok) kept.ok = kept.sink(std::string_view(reinterpret_cast<const char*>(data), length));
  return CAIRO_STATUS_SUCCESS;
}

// The document's metadata: its title, the program, and its date of
// creation ("2026-12-25"); without a date cairo writes the moment it runs.
void describeDocument(cairo_surface_t* surface, std::string_view title, std::string_view madeOn) {
  const std::string name(title);
  if (!name.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, name.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "sunrise");
  if (!madeOn.empty()) {
    const std::string date = std::string(madeOn) + "T00:00:00Z";
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
  }
}

class PdfBooklet : public SheetBooklet {
 public:
  PdfBooklet(ByteSink sink, Paper paper, std::string_view title, std::string_view madeOn)
      : sink_{std::move(sink)}, paper_(paperSize(paper)), kind_(paper) {
    surface_ = cairo_pdf_surface_create_for_stream(toSink, &sink_, paper_.width, paper_.height);
    describeDocument(surface_, title, madeOn);
    cr_ = cairo_create(surface_);
  }
  ~PdfBooklet() override {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  PdfBooklet(const PdfBooklet&) = delete;
  PdfBooklet& operator=(const PdfBooklet&) = delete;

  void addContents(std::string_view title, std::string_view about,
                   const std::vector<ContentsEntry>& entries) override {
    const int pages = contentsPageCount(entries.size(), kind_);
    const auto perPage = static_cast<std::size_t>(contentsEntriesPerPage(kind_));
    const int firstSheet = page_ + pages + 1;
    if (pages > 0) {
      const std::string target = "page=" + std::to_string(page_ + 1);
      cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT,
                                    std::string(contentsWord).c_str(), target.c_str(),
                                    CAIRO_PDF_OUTLINE_FLAG_OPEN);
    }
    for (int p = 0; p < pages; ++p) {
      drawContentsPage(cr_, paper_, title, about, entries, static_cast<std::size_t>(p) * perPage,
                       perPage, firstSheet, ++page_);
      cairo_show_page(cr_);
    }
    for (const ContentsEntry& e : entries) names_.push_back(e.title);
  }

  void addSheet(const YearSheet& sheet) override {
    ++page_;
    const std::size_t index = sheets_++;
    const std::string target = "page=" + std::to_string(page_);
    cairo_pdf_surface_add_outline(surface_, CAIRO_PDF_OUTLINE_ROOT,
                                  (index < names_.size() ? names_[index] : sheet.title).c_str(),
                                  target.c_str(), static_cast<cairo_pdf_outline_flags_t>(0));
    drawSheetPage(cr_, sheet, paper_, page_);
    // The page's destination after its drawing: the page's white ground
    // would let cairo drop what came before it.
    const std::string destination = "name='" + sheetDestination(index) + "' x=0 y=0";
    cairo_tag_begin(cr_, CAIRO_TAG_DEST, destination.c_str());
    cairo_tag_end(cr_, CAIRO_TAG_DEST);
    cairo_show_page(cr_);
  }

  platform::Status finish() override {
    cairo_surface_finish(surface_);
    if (!sink_.ok)
      return platform::Status::failure(std::string("the document could not be made: ") +
                                       cairo_status_to_string(CAIRO_STATUS_WRITE_ERROR));
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
      return platform::Status::failure(std::string("the document could not be made: ") +
                                       cairo_status_to_string(cairo_surface_status(surface_)));
    return platform::Status::success();
  }

 private:
  KeptSink sink_;
  PaperSize paper_;
  Paper kind_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int page_ = 0;
  std::size_t sheets_ = 0;
  std::vector<std::string> names_;  // the bookmarks of the sheets, in their order
};

}  // namespace

std::string sheetImage(const YearSheet& sheet, SheetFormat format, Paper paper, int pngWidth,
                       int pageNumber) {
  const PaperSize size = paperSize(paper);
  std::string bytes;
  cairo_surface_t* surface = nullptr;
  double scale = 1;
  if (format == SheetFormat::pdf) {
    surface = cairo_pdf_surface_create_for_stream(appendToString, &bytes, size.width, size.height);
    describeDocument(surface, sheet.title, sheet.madeOn);
  } else {
    scale = pngWidth / size.width;
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pngWidth,
                                         static_cast<int>(std::lround(size.height * scale)));
  }
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  drawSheetPage(cr, sheet, size, pageNumber);
  cairo_destroy(cr);
  if (format == SheetFormat::png) {
    cairo_surface_flush(surface);
    cairo_surface_write_to_png_stream(surface, appendToString, &bytes);
  }
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? bytes : std::string();
}

std::unique_ptr<SheetBooklet> sheetBooklet(ByteSink sink, Paper paper, std::string_view title,
                                           std::string_view madeOn) {
  return std::make_unique<PdfBooklet>(std::move(sink), paper, title, madeOn);
}

}  // namespace render
