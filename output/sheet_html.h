// The year sheet as one self-contained web page: UTF-8, no script, nothing
// fetched; a real table with header cells for the months and the days, the
// header block, the legend, the chart inlined as SVG, and print rules that
// put it on one page.
#pragma once

#include <string>
#include <string_view>

#include "output/year_sheet.h"

// `chartSvg`: the chart as an SVG document (its XML declaration is left
// out); empty for a page without the chart.
std::string sheetHtml(const YearSheet& sheet, std::string_view chartSvg);

// A text as HTML character data or attribute value: & < > " ' written as
// references, control characters (other than tab and line feed) left out.
std::string htmlEscaped(std::string_view text);
