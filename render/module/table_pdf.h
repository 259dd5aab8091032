// The printed sheets as an A4 PDF document: one page per sheet, the text in
// a monospaced font (real text, selectable and searchable), sized so that
// the widest line of the document fills the page width within the margin.
#pragma once

#include <string>
#include <vector>

#include "render/chart.h"
#include "render/printed_page.h"

namespace render {

// A4 in points (1/72 inch), and the margin around the text.
inline constexpr double a4Width = 595.2756;
inline constexpr double a4Height = 841.8898;
inline constexpr double pageMargin = 42.5197;  // 15 mm

struct PageLook {
  std::string fontFamily = "DejaVu Sans Mono";  // found through fontconfig
  double margin = pageMargin;
};

// The font size in points for the sheets: the widest line fills the width
// between the margins, unless the longest sheet would then not fit the
// height (then the height decides). Sheets in landscape count with their
// turned page.
struct TableMetrics {
  double fontSize = 0;    // points
  double advance = 0;     // the width of one character, points
  double lineHeight = 0;  // from one line to the next, points
};
TableMetrics tableMetrics(const std::vector<PrintedPage>& pages, const PageLook& look = {});

// The whole document: the sheets, then one page for each chart.
std::string pdfDocument(const std::vector<PrintedPage>& pages, const std::vector<ChartData>& charts,
                        const PageLook& look = {}, const std::string& title = "");

}  // namespace render
