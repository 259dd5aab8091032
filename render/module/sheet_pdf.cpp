// Setting the year sheet on a page with cairo and Pango. The page is laid
// out from the paper's size: the title and the header at the top, the
// legend and the footer at the foot, and the grid of the months by the days
// in between, its times as large as the rows and columns allow.
#include "render/module/sheet_pdf.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>

#include "render/module/cairo_output.h"
#include "render/module/page_fonts.h"

namespace render {

namespace {

// Lengths here are in points, 1/72 inch, because the paper's width and height go unchanged to the
// PDF surface. For a PNG sheetImage scales the whole context instead, so the drawing code is the
// same for both.
constexpr double margin = sheetMargin;

constexpr const char* textFont = "DejaVu Sans";
constexpr const char* boldFont = "DejaVu Sans Bold";
constexpr const char* italicFont = "DejaVu Sans Oblique";
// A font of the sheet's words: the family of its language's script first,
// for the letters DejaVu Sans has not or writes less well.
std::string fontOf(const SheetWords& words, const char* font) {
  return words.fontFamily.empty() ? std::string(font) : words.fontFamily + ", " + font;
}

// The times: narrow letters with digits of one width, so the columns line up.
constexpr const char* timeFont = "DejaVu Sans Condensed";
constexpr std::string_view sampleTime = "00:00:00";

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

enum class Align { left, centre, right };

// Sets `text` in the font; with `wrap` > 0 broken into lines that wide.
// Returns the layout for measuring and showing.
Layout setText(cairo_t* cr, std::string_view text, const std::string& font, double points,
               double wrap = 0) {
  Layout layout = newLayout(cr, font, points);
  if (wrap > 0) {
    pango_layout_set_width(layout.get(), static_cast<int>(wrap * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  setLayoutText(layout.get(), text);
  return layout;
}

struct Size {
  double width = 0, height = 0;
};
// Takes the logical rectangle, not the ink: its height depends on the font and the number of lines
// rather than on the letters, so texts of one font line up whether or not they have descenders.
Size sizeOf(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  return {logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE)};
}

// Shows the layout with its top left corner at (x, y). On a page drawn
// mirrored (for a language read from right to left) the text is not: it
// stands, as it reads, where its box falls.
void place(cairo_t* cr, PangoLayout* layout, double x, double y) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xx >= 0) {
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    return;
  }
  // Every paragraph of the page reads from right to left, from the right
  // edge of its box; a run of letters read the other way stays as it reads.
  PangoContext* context = pango_layout_get_context(layout);
  if (pango_context_get_base_dir(context) != PANGO_DIRECTION_RTL) {
    pango_context_set_base_dir(context, PANGO_DIRECTION_RTL);
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
    pango_layout_context_changed(layout);
  }
  // The layout's whole box: a line of a wrapped layout may stand anywhere
  // in its width.
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double width = std::max((logical.x + logical.width) / double(PANGO_SCALE),
                                pango_layout_get_width(layout) / double(PANGO_SCALE));
  cairo_save(cr);
  cairo_translate(cr, x + width, y);
  cairo_scale(cr, -1, 1);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
}

// Shows the layout with its top at y, placed at x as `align` says; returns its size.
Size show(cairo_t* cr, PangoLayout* layout, double x, double y, Align align = Align::left) {
  const Size s = sizeOf(layout);
  if (align == Align::centre) x -= s.width / 2;
  if (align == Align::right) x -= s.width;
  place(cr, layout, x, y);
  return s;
}

Size write(cairo_t* cr, std::string_view text, const std::string& font, double points, double x,
           double y, Align align = Align::left) {
  Layout layout = setText(cr, text, font, points);
  return show(cr, layout.get(), x, y, align);
}

void grey(cairo_t* cr, double level) { cairo_set_source_rgb(cr, level, level, level); }

// The times' size per point of font size: the width of a time, of a mark
// beside it, and a line's height.
struct TimeMeasure {
  double timeWidth = 0, markWidth = 0, lineHeight = 0;
};
// Measures at one size and divides by it, so that layGrid can solve for the largest size that fits
// without trying sizes one by one.
TimeMeasure measureTimes(cairo_t* cr) {
  constexpr double at = 10;
  TimeMeasure m;
  Layout time = setText(cr, sampleTime, timeFont, at);
  const Size t = sizeOf(time.get());
  // The sample is a minus sign and a digit. It is set at the reduced size of a mark but divided by
  // the full size below, so markWidth already contains markScale and must not be multiplied by it
  // again.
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
  // Months count from 0. The value 12 is allowed too and gives the right edge of December, where
  // the second day column begins.
  double columnLeft(std::size_t month) const {
    return left + dayColumnWidth + columnWidth * static_cast<double>(month);
  }
  // Days count from 0, so rowTop(31) is the lower edge of the last row; bottom() relies on this.
  double rowTop(std::size_t day) const { return bodyTop() + rowHeight * static_cast<double>(day); }
  double right() const { return columnLeft(12) + dayColumnWidth; }
  double bottom() const { return rowTop(31); }
};

double drawHeader(cairo_t* cr, const YearSheet& sheet, double width, double y) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  const Size title = write(cr, sheet.title, fontOf(sheet.words, boldFont), titlePoints, margin, y);
  Layout sub = setText(cr, sheet.words.subtitle, fontOf(sheet.words, textFont), subtitlePoints);
  show(cr, sub.get(), width - margin, y + title.height - sizeOf(sub.get()).height - 2,
       Align::right);
  y += title.height + 3;
  const double textWidth = width - 2 * margin - headerLabelWidth;
  for (const SheetHeaderLine& line : sheet.header) {
    Layout label = setText(cr, line.label, fontOf(sheet.words, boldFont), headerPoints);
    Layout text = setText(cr, line.text, fontOf(sheet.words, textFont), headerPoints, textWidth);
    show(cr, label.get(), margin, y);
    const Size s = show(cr, text.get(), margin + headerLabelWidth, y);
    y += s.height + 1;
  }
  return y;
}

// A legend's mark in a box of `width` by `height` at (x, y).
void drawLegendMark(cairo_t* cr, SheetMark mark, const SheetWords& words, double x, double y,
                    double width, double height) {
  const double box = std::min(width, 16.0);
  auto frame = [&](double fill) {
    cairo_rectangle(cr, x + 0.5, y + 0.5, box - 1, height - 1);
    grey(cr, fill);
    cairo_fill_preserve(cr);
    grey(cr, ruleGrey);
    cairo_set_line_width(cr, 0.4);
    cairo_stroke(cr);
  };
  auto centred = [&](std::string_view text, const std::string& font) {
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
      centred(dayShiftMark(1), fontOf(words, boldFont));
      break;
    case SheetMark::dayBefore:
      centred(dayShiftMark(-1), fontOf(words, boldFont));
      break;
    case SheetMark::sunBelow:
      frame(belowGrey);
      centred(sunBelowMark, fontOf(words, textFont));
      break;
    case SheetMark::sunAbove:
      frame(1);
      centred(sunAboveMark, fontOf(words, textFont));
      break;
    case SheetMark::skipped: {
      cairo_set_source_rgb(cr, 0, 0, 0);
      Layout word = setText(cr, words.skipped, fontOf(words, italicFont), legendPoints * 0.75);
      show(cr, word.get(), x + box / 2, y + (height - sizeOf(word.get()).height) / 2,
           Align::centre);
      break;
    }
    case SheetMark::unsettled:
      centred(unsettledMark, fontOf(words, boldFont));
      break;
  }
}

// The legend and the clock changes in two columns over the foot of the
// page; returns their height. With `draw` false only measures.
double drawLegend(cairo_t* cr, const YearSheet& sheet, double width, double y, bool draw) {
  const double gap = 14;
  const double columnWidth = (width - 2 * margin - gap) / 2;
  const double markWidth = 20;
  Layout heading =
      setText(cr, sheet.words.legend, fontOf(sheet.words, boldFont), legendPoints + 0.4);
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
    Layout text = setText(cr, sheet.legend[i].text, fontOf(sheet.words, textFont), legendPoints,
                          columnWidth - markWidth);
    const Size s = sizeOf(text.get());
    const double h = std::max(s.height, 8.0);
    if (draw) {
      drawLegendMark(cr, sheet.legend[i].mark, sheet.words, x, at + (h - 8) / 2, markWidth - 4, 8);
      cairo_set_source_rgb(cr, 0, 0, 0);
      show(cr, text.get(), x + markWidth, at + (h - s.height) / 2);
    }
    at += h + 1.5;
  }
  if (!sheet.clockChanges.empty()) {
    const double x = margin + columnWidth + gap;
    Layout title =
        setText(cr, sheet.words.clockChanges, fontOf(sheet.words, boldFont), legendPoints + 0.4);
    if (draw) show(cr, title.get(), x, right);
    right += sizeOf(title.get()).height + 1;
    std::string lines;
    for (const std::string& change : sheet.clockChanges)
      lines += (lines.empty() ? "" : "\n") + change;
    Layout list = setText(cr, lines, fontOf(sheet.words, textFont), legendPoints, columnWidth);
    if (draw) show(cr, list.get(), x, right);
    right += sizeOf(list.get()).height;
  }
  return std::max(left, right) - y;
}

void drawFooter(cairo_t* cr, const YearSheet& sheet, int pageNumber, const PaperSize& paper) {
  Layout text = setText(cr, sheet.footer, fontOf(sheet.words, textFont), footerPoints);
  const double y = paper.height - margin - sizeOf(text.get()).height;
  cairo_set_source_rgb(cr, 0, 0, 0);
  show(cr, text.get(), margin, y);
  if (pageNumber > 0) {
    const std::string number = withDigits(sheet.words.digits, std::to_string(pageNumber));
    write(cr, filledIn(sheet.words.page, {{"number", number}}), fontOf(sheet.words, textFont),
          footerPoints, paper.width - margin, y, Align::right);
  }
}

// The height of one line, which drawSheetPage reserves for the footer. The footer is not wrapped,
// so its text has to be a single line; a second one would grow upwards into the space of the
// legend.
double footerHeight(cairo_t* cr) {
  Layout text = setText(cr, "X", textFont, footerPoints);
  return sizeOf(text.get()).height;
}

Grid layGrid(cairo_t* cr, const YearSheet& sheet, const PaperSize& paper, double top,
             double bottom) {
  Grid g;
  g.measure = measureTimes(cr);
  g.left = margin;
  g.top = top;
  // As high as the month names in the language's script need.
  Layout heading = setText(cr, "X", fontOf(sheet.words, boldFont), headingPoints);
  double headingText = sizeOf(heading.get()).height;
  for (const std::string& name : sheet.monthNames) {
    setLayoutText(heading.get(), name);
    headingText = std::max(headingText, sizeOf(heading.get()).height);
  }
  g.headingHeight = headingText + 3;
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

// Paints the backgrounds, and so has to run before the rules, frames and texts, which it would
// otherwise cover. Among the fills a later one covers an earlier one.
void fillCells(cairo_t* cr, const YearSheet& sheet, const Grid& g) {
  // Collects the matching cells into one path and fills them together. When no cell matches, the
  // path is empty and the fill paints nothing.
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
  // The day columns left and right get the same grey as the heading row, whose rectangle above
  // already spans the full width.
  cairo_rectangle(cr, g.left, g.bodyTop(), dayColumnWidth, g.bottom() - g.bodyTop());
  cairo_rectangle(cr, g.columnLeft(12), g.bodyTop(), dayColumnWidth, g.bottom() - g.bodyTop());
  grey(cr, headingGrey);
  cairo_fill(cr);
  // A cell can be in summertime and have the sun below the horizon all the same; the darker grey
  // is the one that shows then, so such cells are left out here.
  fillWhere([](const SheetCell& c) { return c.summertime && c.kind != SheetCellKind::sunBelow; },
            summerGrey);
  fillWhere([](const SheetCell& c) { return c.kind == SheetCellKind::sunBelow; }, belowGrey);
  fillWhere([](const SheetCell& c) { return c.kind == SheetCellKind::noDate; }, noDateGrey);
  // A date the calendar does not have is crossed out.
  for (std::size_t m = 0; m < 12; ++m)
    for (std::size_t d = 0; d < 31; ++d)
      if (sheet.cells[m][d].kind == SheetCellKind::noDate) {
        // The stroke runs from the lower left corner of the cell to its upper right. February 30,
        // for example, is cells[1][29] and is crossed from rowTop(30) to rowTop(29). The lines
        // gather in one path, stroked after the loop.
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
    // These rows get their rule in the stronger stroke below; a thin grey one here would be drawn
    // twice.
    if (d % 5 == 0) continue;
    cairo_move_to(cr, g.left, g.rowTop(d));
    cairo_line_to(cr, g.right(), g.rowTop(d));
  }
  // Thirteen lines bound twelve months. They start at the top of the grid, so they divide the
  // heading row as well.
  for (std::size_t m = 0; m <= 12; ++m) {
    cairo_move_to(cr, g.columnLeft(m), g.top);
    cairo_line_to(cr, g.columnLeft(m), g.bottom());
  }
  cairo_stroke(cr);
  // Every fifth day a stronger rule, to keep the eye on its row.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.6);
  // rowTop(5) is the upper edge of day 6, so the strong rules lie under the days 5, 10, 15, 20, 25
  // and 30.
  for (std::size_t d = 5; d < 31; d += 5) {
    cairo_move_to(cr, g.left, g.rowTop(d));
    cairo_line_to(cr, g.right(), g.rowTop(d));
  }
  cairo_move_to(cr, g.left, g.bodyTop());
  cairo_line_to(cr, g.right(), g.bodyTop());
  cairo_stroke(cr);
  cairo_set_line_width(cr, 0.9);
  // The outer frame comes last, over the ends of the rules that meet it.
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
  Layout layout = setText(cr, "X", fontOf(sheet.words, boldFont), headingPoints);
  const double textHeight = sizeOf(layout.get()).height;
  auto centred = [&](std::string_view text, double x, double y) {
    setLayoutText(layout.get(), text);
    show(cr, layout.get(), x, y, Align::centre);
  };
  // The month names as large as the longest fits its column.
  double widest = 0;
  for (const std::string& name : sheet.monthNames) {
    setLayoutText(layout.get(), name);
    widest = std::max(widest, sizeOf(layout.get()).width);
  }
  Layout month = setText(cr, "X", fontOf(sheet.words, boldFont),
                         std::min(headingPoints, headingPoints * (g.columnWidth - 3) / widest));
  for (std::size_t m = 0; m < 12; ++m) {
    const std::string& name = sheet.monthNames[m];
    setLayoutText(month.get(), name);
    // Each in the middle of the row, however high its script's letters stand.
    const double monthTop = g.top + (g.headingHeight - sizeOf(month.get()).height) / 2;
    show(cr, month.get(), g.columnLeft(m) + g.columnWidth / 2, monthTop, Align::centre);
  }
  Layout small = setText(cr, sheet.words.day, fontOf(sheet.words, boldFont), headingPoints * 0.8);
  show(cr, small.get(), g.left + dayColumnWidth / 2,
       g.top + (g.headingHeight - sizeOf(small.get()).height) / 2, Align::centre);
  show(cr, small.get(), g.columnLeft(12) + dayColumnWidth / 2,
       g.top + (g.headingHeight - sizeOf(small.get()).height) / 2, Align::centre);
  for (std::size_t d = 0; d < 31; ++d) {
    const std::string& number = sheet.words.dayNumbers[d];
    const double y = g.rowTop(d) + (g.rowHeight - textHeight) / 2;
    centred(number, g.left + dayColumnWidth / 2, y);
    centred(number, g.columnLeft(12) + dayColumnWidth / 2, y);
  }
}

// The characters of the times, shaped once for a page: a glyph and an
// advance for each of "0123456789: ", and the baselines of the 62 lines of
// a month's column, from a layout of the column as Pango sets it. The
// times' digits and colons are of one width without kerning, so the
// glyphs placed from these fall where Pango's layout of the month's text
// puts them, to the bit.
struct TimeGlyphs {
  static constexpr std::string_view characters = "0123456789: ";
  unsigned long glyph[characters.size()] = {};
  int advance[characters.size()] = {};  // Pango units
  std::vector<int> baselines;           // Pango units from the column's top
  std::vector<int> lineLefts;
  cairo_scaled_font_t* font = nullptr;  // held by `layout`
  Layout layout;
  bool ready = false;
};

// The column layout of `f` points with its lines `pitch` apart.
Layout columnLayout(cairo_t* cr, double f, double pitch, double lineHeight) {
  Layout column = newLayout(cr, timeFont, f);
  pango_layout_set_spacing(column.get(), static_cast<int>((pitch - lineHeight) * PANGO_SCALE));
  return column;
}

TimeGlyphs shapeTimes(cairo_t* cr, double f, double pitch, double lineHeight) {
  TimeGlyphs t;
  t.layout = columnLayout(cr, f, pitch, lineHeight);
  // A character to a line, then lines of a time, 62 in all.
  std::string text;
  for (std::size_t line = 0; line < 62; ++line) {
    if (line > 0) text += "\n";
    text += line < TimeGlyphs::characters.size() ? std::string(1, TimeGlyphs::characters[line])
                                                 : std::string(sampleTime);
  }
  setLayoutText(t.layout.get(), text);
  PangoLayoutIter* iter = pango_layout_get_iter(t.layout.get());
  std::size_t line = 0;
  bool sound = true;
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    t.baselines.push_back(pango_layout_iter_get_baseline(iter));
    t.lineLefts.push_back(logical.x);
    PangoLayoutLine* l = pango_layout_iter_get_line_readonly(iter);
    if (line < TimeGlyphs::characters.size()) {
      // One run of one glyph, in the one font of the times.
      if (l->runs == nullptr || l->runs->next != nullptr) {
        sound = false;
      } else {
        const auto* run = static_cast<PangoGlyphItem*>(l->runs->data);
        if (run->glyphs->num_glyphs != 1 || run->glyphs->glyphs[0].geometry.x_offset != 0 ||
            run->glyphs->glyphs[0].geometry.y_offset != 0 ||
            (run->glyphs->glyphs[0].glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) {
          sound = false;
        } else {
          t.glyph[line] = run->glyphs->glyphs[0].glyph;
          t.advance[line] = run->glyphs->glyphs[0].geometry.width;
          cairo_scaled_font_t* font =
              pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
          if (t.font == nullptr) t.font = font;
          if (font != t.font) sound = false;
        }
      }
    }
    ++line;
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  t.ready = sound && line == 62 && t.font != nullptr;
  return t;
}

// Sets the month's times as glyphs placed as Pango would place them in
// the column's layout, in one call for the month; false when a time holds
// a character other than those shaped (the caller then lays the column out).
bool showTimeGlyphs(cairo_t* cr, const YearSheet& sheet, std::size_t m, const TimeGlyphs& t,
                    double left, double top) {
  for (std::size_t d = 0; d < 31; ++d) {
    const SheetCell& cell = sheet.cells[m][d];
    if (cell.kind != SheetCellKind::times) continue;
    for (const std::string* clock : {&cell.rise.clock, &cell.set.clock})
      for (const char c : *clock)
        if (TimeGlyphs::characters.find(c) == std::string_view::npos) return false;
  }
  // Where pixels are drawn, each line on its own as Pango draws it: cairo
  // blends the glyphs of one call together, and those of neighbouring
  // lines may touch the same pixel.
  const bool byLine = cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE;
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(62 * sampleTime.size());
  cairo_move_to(cr, left, top);
  // Pango places from the point as cairo gives it back.
  double x0 = 0, y0 = 0;
  cairo_get_current_point(cr, &x0, &y0);
  cairo_save(cr);
  cairo_set_scaled_font(cr, t.font);
  for (std::size_t d = 0; d < 31; ++d) {
    const SheetCell& cell = sheet.cells[m][d];
    if (cell.kind != SheetCellKind::times) continue;
    const std::string* both[] = {&cell.rise.clock, &cell.set.clock};
    for (std::size_t k = 0; k < 2; ++k) {
      const std::size_t line = 2 * d + k;
      const double baseX = x0 + static_cast<double>(t.lineLefts[line]) / PANGO_SCALE;
      const double baseY = y0 + static_cast<double>(t.baselines[line]) / PANGO_SCALE;
      int x = 0;
      for (const char c : *both[k]) {
        const std::size_t i = TimeGlyphs::characters.find(c);
        if (c != ' ')
          glyphs.push_back({t.glyph[i], baseX + static_cast<double>(x) / PANGO_SCALE, baseY});
        x += t.advance[i];
      }
      if (byLine) {
        cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        glyphs.clear();
      }
    }
  }
  if (!glyphs.empty()) cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  cairo_restore(cr);
  return true;
}

// The times of a month: as glyphs placed from the characters shaped once
// (or, with `byLayouts`, as one text of 62 lines, two to a row, as the
// reference for them); the marks and the cells without times on their own.
void drawTimes(cairo_t* cr, const YearSheet& sheet, const Grid& g, bool byLayouts) {
  const double f = g.timePoints;
  const double lineHeight = g.measure.lineHeight * f;
  const double pitch = g.rowHeight / 2;
  const double timeWidth = g.measure.timeWidth * f;
  Layout column = columnLayout(cr, f, pitch, lineHeight);
  const TimeGlyphs shaped = byLayouts ? TimeGlyphs{} : shapeTimes(cr, f, pitch, lineHeight);
  Layout mark = newLayout(cr, fontOf(sheet.words, boldFont), f * markScale);
  Layout word = newLayout(cr, fontOf(sheet.words, italicFont), f * 0.85);
  Layout symbol = newLayout(cr, fontOf(sheet.words, textFont), f * 1.1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t m = 0; m < 12; ++m) {
    const double timeLeft = g.columnLeft(m) + (g.columnWidth - timeWidth) / 2;
    const double top = g.bodyTop() + (pitch - lineHeight) / 2;
    // A mirrored page takes the layout, which place() sets the right way round.
    if (!shaped.ready || sheet.words.rightToLeft ||
        !showTimeGlyphs(cr, sheet, m, shaped, timeLeft, top)) {
      std::string text;
      for (std::size_t d = 0; d < 31; ++d) {
        const SheetCell& cell = sheet.cells[m][d];
        const bool times = cell.kind == SheetCellKind::times;
        // A blank holds the line of a cell without times: an empty line
        // would not be as high as the others.
        text += (d == 0 ? "" : "\n") + (times ? cell.rise.clock : std::string(" ")) + "\n" +
                (times ? cell.set.clock : std::string(" "));
      }
      setLayoutText(column.get(), text);
      place(cr, column.get(), timeLeft, top);
    }
    for (std::size_t d = 0; d < 31; ++d) {
      const SheetCell& cell = sheet.cells[m][d];
      const double rowTop = g.rowTop(d);
      auto centred = [&](PangoLayout* layout, std::string_view t) {
        setLayoutText(layout, t);
        show(cr, layout, g.columnLeft(m) + g.columnWidth / 2,
             rowTop + (g.rowHeight - sizeOf(layout).height) / 2, Align::centre);
      };
      switch (cell.kind) {
        case SheetCellKind::times: {
          const SheetTime* both[] = {&cell.rise, &cell.set};
          for (int line = 0; line < 2; ++line) {
            const std::string shift = dayShiftMark(both[line]->dayShift);
            if (shift.empty()) continue;
            setLayoutText(mark.get(), shift);
            place(cr, mark.get(), timeLeft + timeWidth + 0.3, rowTop + line * pitch + 0.2);
          }
          if (!cell.settled) {
            setLayoutText(mark.get(), unsettledMark);
            place(cr, mark.get(), g.columnLeft(m) + 0.8, rowTop + 0.2);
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
          centred(word.get(), sheet.words.skipped);
          break;
        case SheetCellKind::noDate:
          break;
      }
    }
  }
}

}  // namespace

void drawSheetPage(cairo_t* cr, const YearSheet& sheet, const PaperSize& paper, int pageNumber,
                   bool timesByLayouts) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // A language read from right to left: the page as in a mirror, its
  // words and times as they read (see place).
  if (sheet.words.rightToLeft) {
    cairo_translate(cr, paper.width, 0);
    cairo_scale(cr, -1, 1);
  }
  const double headerBottom = drawHeader(cr, sheet, paper.width, margin);
  const double foot = footerHeight(cr);
  const double legendHeight = drawLegend(cr, sheet, paper.width, 0, false);
  const double legendTop = paper.height - margin - foot - 6 - legendHeight;
  const Grid g = layGrid(cr, sheet, paper, headerBottom + 6, legendTop - 7);
  fillCells(cr, sheet, g);
  drawRules(cr, g);
  drawClockChangeFrames(cr, sheet, g);
  drawHeadings(cr, sheet, g);
  drawTimes(cr, sheet, g, timesByLayouts);
  drawLegend(cr, sheet, paper.width, legendTop, true);
  drawFooter(cr, sheet, pageNumber, paper);
  cairo_restore(cr);
}

namespace {

// The contents: a line for each town with its page.
constexpr double contentsTitlePoints = 14;
constexpr double contentsPoints = 8;

double contentsTop() { return margin + contentsTitleHeight; }

}  // namespace

void drawContentsPage(cairo_t* cr, const PaperSize& paper, std::string_view title,
                      std::string_view about, const SheetWords& words,
                      const std::vector<ContentsEntry>& entries, std::size_t first,
                      std::size_t count, int firstSheetPage, int pageNumber,
                      std::vector<PdfLink>& links) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  const std::string headingText =
      title.empty()
          ? words.contents
          : filledIn(words.labelled, {{"label", words.contents}, {"text", std::string(title)}});
  const Size heading =
      write(cr, headingText, fontOf(words, boldFont), contentsTitlePoints, margin, margin);
  if (!about.empty()) {
    Layout line = setText(cr, about, fontOf(words, textFont), subtitlePoints);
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
    links.push_back({pageNumber - 1, margin, paper.height - y - contentsPitch, paper.width - margin,
                     paper.height - y, firstSheetPage - 1 + static_cast<int>(i), paper.height});
    setLayoutText(name.get(), e.title);
    pango_layout_set_width(name.get(), static_cast<int>((detailLeft - margin - 6) * PANGO_SCALE));
    pango_layout_set_ellipsize(name.get(), PANGO_ELLIPSIZE_END);
    show(cr, name.get(), margin, y);
    setLayoutText(detail.get(), e.detail);
    pango_layout_set_width(
        detail.get(), static_cast<int>((paper.width - margin - 36 - detailLeft) * PANGO_SCALE));
    pango_layout_set_ellipsize(detail.get(), PANGO_ELLIPSIZE_END);
    show(cr, detail.get(), detailLeft, y);
    write(cr, withDigits(words.digits, std::to_string(firstSheetPage + static_cast<int>(i))),
          textFont, contentsPoints, paper.width - margin, y, Align::right);
  }
  write(cr,
        filledIn(words.page, {{"number", withDigits(words.digits, std::to_string(pageNumber))}}),
        fontOf(words, textFont), footerPoints, paper.width - margin,
        paper.height - margin - footerHeight(cr), Align::right);
}

// The document's metadata: its title, the program, and its date of
// creation ("2026-12-25"); without a date cairo writes the moment it runs.
void describeDocument(cairo_surface_t* surface, std::string_view title, std::string_view madeOn) {
  // Copied into a string because cairo expects text ending in a null character, which a
  // string_view does not promise.
  const std::string name(title);
  if (!name.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, name.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "sunrise");
  if (!madeOn.empty()) {
    // The metadata wants a full ISO 8601 time, so the date is given as midnight UTC.
    const std::string date = std::string(madeOn) + "T00:00:00Z";
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
  }
}

namespace {

std::string drawnSheetPage(const YearSheet& sheet, SheetFormat format, Paper paper, int pngWidth,
                           int pageNumber, bool timesByLayouts) {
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
  drawSheetPage(cr, sheet, size, pageNumber, timesByLayouts);
  cairo_destroy(cr);
  if (format == SheetFormat::png) {
    bytes = pngOf(surface);
  }
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? bytes : std::string();
}

// The sheet in the fonts of its families (DejaVu Sans, and its language's first).
std::string drawnSheet(const YearSheet& sheet, SheetFormat format, Paper paper, int pngWidth,
                       int pageNumber, bool timesByLayouts) {
  std::vector<std::string> families = {textFont};
  if (!sheet.words.fontFamily.empty()) families.push_back(sheet.words.fontFamily);
  return drawnWithPageFonts(families, [&] {
    return drawnSheetPage(sheet, format, paper, pngWidth, pageNumber, timesByLayouts);
  });
}

}  // namespace

std::string sheetImage(const YearSheet& sheet, SheetFormat format, Paper paper, int pngWidth,
                       int pageNumber) {
  return drawnSheet(sheet, format, paper, pngWidth, pageNumber, false);
}

std::string sheetImageByLayouts(const YearSheet& sheet, SheetFormat format, Paper paper,
                                int pngWidth, int pageNumber) {
  return drawnSheet(sheet, format, paper, pngWidth, pageNumber, true);
}

}  // namespace render
