// Setting the printed sheets on A4 pages with cairo and Pango.
#include "render/module/table_pdf.h"

#include <cairo-pdf.h>

#include <algorithm>

#include "platform/model/code_page.h"
#include "platform/model/utf8.h"
#include "render/module/cairo_output.h"
#include "render/module/page_fonts.h"

namespace render {

namespace {

// The size the lines are measured at; the printed size scales from it.
constexpr double measureSize = 10;

// The line as UTF-8 text, the letters of code page 850 as themselves, and
// its looks as Pango attributes over runs of the same style.
std::string lineText(const PrintedLine& line, PangoAttrList* attributes) {
  std::string text;
  std::size_t runStart = 0;
  TextStyle runStyle;
  auto closeRun = [&](std::size_t end) {
    if (attributes == nullptr || end == runStart) return;
    auto add = [&](PangoAttribute* a) {
      a->start_index = static_cast<guint>(runStart);
      a->end_index = static_cast<guint>(end);
      pango_attr_list_insert(attributes, a);
    };
    if (runStyle.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    if (runStyle.italic) add(pango_attr_style_new(PANGO_STYLE_ITALIC));
    if (runStyle.underline) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  };
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    const TextStyle style = i < line.styles.size() ? line.styles[i] : TextStyle();
    if (!(style == runStyle)) {
      closeRun(text.size());
      runStart = text.size();
      runStyle = style;
    }
    platform::appendUtf8(text, platform::unicodeOf(static_cast<unsigned char>(line.text[i])));
  }
  closeRun(text.size());
  return text;
}

struct Measure {
  double widthPerPoint = 0;    // the widest line's width per point of font size
  double advancePerPoint = 0;  // one character's width per point of font size
  double heightPerPoint = 0;   // one line's height per point of font size
};

Measure measureLines(cairo_t* cr, const std::vector<PrintedPage>& pages, const PageLook& look) {
  Layout layout = newLayout(cr, look.fontFamily, measureSize);
  Measure m;
  setLayoutText(layout.get(), "X");
  PangoRectangle logical;
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  m.heightPerPoint = logical.height / double(PANGO_SCALE) / measureSize;
  m.advancePerPoint = logical.width / double(PANGO_SCALE) / measureSize;
  for (const PrintedPage& page : pages) {
    for (const PrintedLine& line : page.lines) {
      const std::string text = lineText(line, nullptr);
      setLayoutText(layout.get(), text);
      pango_layout_get_extents(layout.get(), nullptr, &logical);
      m.widthPerPoint =
          std::max(m.widthPerPoint, logical.width / double(PANGO_SCALE) / measureSize);
    }
  }
  return m;
}

double fontSizeFor(const Measure& m, const std::vector<PrintedPage>& pages, const PageLook& look) {
  double size = 0;
  bool first = true;
  for (const PrintedPage& page : pages) {
    const double width = (page.landscape ? a4Height : a4Width) - 2 * look.margin;
    const double height = (page.landscape ? a4Width : a4Height) - 2 * look.margin;
    double fit = m.widthPerPoint > 0 ? width / m.widthPerPoint : measureSize;
    if (!page.lines.empty() && m.heightPerPoint > 0)
      fit = std::min(fit, height / (m.heightPerPoint * static_cast<double>(page.lines.size())));
    size = first ? fit : std::min(size, fit);
    first = false;
  }
  return first ? measureSize : size;
}

void drawSheet(cairo_t* cr, const PrintedPage& page, const PageLook& look, double size,
               double pitch) {
  Layout layout = newLayout(cr, look.fontFamily, size);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t i = 0; i < page.lines.size(); ++i) {
    PangoAttrList* attributes = pango_attr_list_new();
    const std::string text = lineText(page.lines[i], attributes);
    if (text.find_first_not_of(' ') != std::string::npos) {
      setLayoutText(layout.get(), text);
      pango_layout_set_attributes(layout.get(), attributes);
      cairo_move_to(cr, look.margin, look.margin + pitch * static_cast<double>(i));
      pango_cairo_show_layout(cr, layout.get());
    }
    pango_attr_list_unref(attributes);
  }
}

}  // namespace

TableMetrics tableMetrics(const std::vector<PrintedPage>& pages, const PageLook& look) {
  cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* cr = cairo_create(surface);
  const Measure m = measureLines(cr, pages, look);
  TableMetrics metrics;
  metrics.fontSize = fontSizeFor(m, pages, look);
  metrics.advance = m.advancePerPoint * metrics.fontSize;
  metrics.lineHeight = m.heightPerPoint * metrics.fontSize;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return metrics;
}

std::string pdfDocument(const std::vector<PrintedPage>& pages, const std::vector<ChartData>& charts,
                        const PageLook& look, const std::string& title) {
  std::string bytes;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(appendToString, &bytes, a4Width, a4Height);
  if (!title.empty())
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "sunrise");
  cairo_t* cr = cairo_create(surface);
  const Measure m = measureLines(cr, pages, look);
  const double size = fontSizeFor(m, pages, look);
  const double pitch = m.heightPerPoint * size;
  for (const PrintedPage& page : pages) {
    if (page.landscape)
      cairo_pdf_surface_set_size(surface, a4Height, a4Width);
    else
      cairo_pdf_surface_set_size(surface, a4Width, a4Height);
    drawSheet(cr, page, look, size, pitch);
    cairo_show_page(cr);
  }
  for (const ChartData& chart : charts) {
    cairo_pdf_surface_set_size(surface, chartWidth, chartHeight);
    drawChart(cr, chart);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? bytes : std::string();
}

}  // namespace render
