// Writing the year sheet as HTML by hand: a fixed shape of elements whose
// every text goes through htmlEscaped.
#include "output/sheet_html.h"

namespace {

// Rules for a screen, and for print: one page of A4 or Letter, portrait.
constexpr std::string_view styleSheet = R"(
:root { color: #000; background: #fff; font-family: "DejaVu Sans", Verdana, sans-serif; }
body { margin: 1.5em auto; max-width: 72em; padding: 0 1em; }
h1 { font-size: 1.6em; margin: 0 0 0.1em; }
p.what { margin: 0 0 0.6em; }
table.about { border-collapse: collapse; margin-bottom: 0.8em; font-size: 0.9em; }
table.about th { text-align: start; vertical-align: top; padding: 0.1em 0;
  padding-inline-end: 0.8em; }
table.about td { padding: 0.1em 0; }
/* A narrow screen scrolls the year sideways, the days held at the left. */
div.year { overflow-x: auto; }
table.year { border-collapse: separate; border-spacing: 0; width: 100%;
  font-variant-numeric: tabular-nums; border-top: 1px solid #777; border-left: 1px solid #777; }
table.year th, table.year td { border: solid #777; border-width: 0 1px 1px 0; text-align: center;
  padding: 0.1em 0.15em; }
table.year thead th { background: #eee; font-size: 0.85em; }
table.year th.day { width: 2.2em; background: #eee; position: sticky; inset-inline-start: 0;
  z-index: 1; }
table.year td span { display: block; white-space: nowrap; }
table.year td.summer { background: #dcdcdc; }
/* The frame of a change day inside its padding, clear of its words. */
table.year td.change { box-shadow: inset 0 0 0 2px #000; padding: 3px 0.15em; }
table.year td.nodate { background: repeating-linear-gradient(45deg, #fff 0 3px, #bbb 3px 4px); }
table.year td.below, table.year td.above { font-size: 1.3em; }
table.year td small { display: block; font-size: 0.7em; white-space: nowrap; }
sup { font-size: 0.7em; line-height: 0; }
.bottom { display: flex; flex-wrap: wrap; gap: 1.5em; align-items: flex-start; margin-top: 0.8em; }
.legend { flex: 1 1 18em; font-size: 0.9em; }
.legend h2 { font-size: 1em; margin: 0 0 0.3em; }
.legend ul { margin: 0 0 0.6em; padding: 0; list-style: none; }
.legend li { margin: 0.15em 0; }
.legend ul.marks li { display: grid; grid-template-columns: 5.5em 1fr; column-gap: 0.6em;
  align-items: center; }
.legend b { font-weight: bold; }
.legend .swatch { display: block; width: 2.4em; height: 0.9em; border: 1px solid #777; }
figure.chart { flex: 1.4 1 20em; margin: 0; }
figure.chart svg { width: 100%; height: auto; display: block; }
footer { margin-top: 0.8em; font-size: 0.8em; color: #333; }
@media screen and (max-width: 40em) {
  body { margin: 0.8em auto; padding: 0 0.5em; }
  h1 { font-size: 1.3em; }
  table.about, table.about tbody, table.about tr, table.about th, table.about td { display: block; }
  table.about th { padding: 0.3em 0 0; }
}
@page { margin: 8mm; }
@media print {
  :root { font-size: 5.8pt; }
  body { margin: 0; max-width: none; padding: 0; }
  h1 { font-size: 2em; }
  div.year { overflow: visible; }
  table.year { table-layout: fixed; }
  table.year th.day { position: static; }
  table.year td, table.year th { padding: 0 0.1em; }
  table.year td.change { padding: 2px 0.1em; }
  table.year td small { font-size: 0.65em; }
  table.year td.summer, table.year thead th, table.year th.day, table.year td.nodate,
  table.year td.change { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
  .bottom { flex-wrap: nowrap; break-inside: avoid; margin-top: 0.5em; }
  /* What the table leaves of a Letter or A4 page, at the chart's proportion. */
  figure.chart { flex: 0 0 86mm; }
}
)";

std::string element(std::string_view name, std::string_view text,
                    std::string_view attributes = "") {
  std::string e = "<" + std::string(name);
  if (!attributes.empty()) e += " " + std::string(attributes);
  return e + ">" + htmlEscaped(text) + "</" + std::string(name) + ">";
}

// A time with its day's mark, and the mark of a day that did not settle.
std::string timeSpan(const SheetTime& t, bool unsettled) {
  std::string s = "<span>" + htmlEscaped(t.clock);
  const std::string mark = dayShiftMark(t.dayShift);
  if (!mark.empty()) s += "<sup>" + htmlEscaped(mark) + "</sup>";
  if (unsettled) s += "<sup>" + htmlEscaped(unsettledMark) + "</sup>";
  return s + "</span>";
}

std::string cellHtml(const SheetCell& cell, const EventNames& names, const SheetWords& words) {
  std::string classes;
  std::string body;
  switch (cell.kind) {
    case SheetCellKind::noDate:
      return "<td class=\"nodate\"></td>";
    case SheetCellKind::skipped:
      classes = "skipped";
      body = "<em>" + htmlEscaped(words.skipped) + "</em>";
      break;
    case SheetCellKind::times:
      // The blank keeps the times apart where no style sets them on two lines.
      body = timeSpan(cell.rise, !cell.settled) + " " + timeSpan(cell.set, false);
      break;
    case SheetCellKind::sunBelow:
      classes = "below";
      body = "<span title=\"" + htmlEscaped(names.staysBelow) + "\">" + htmlEscaped(sunBelowMark) +
             "</span>";
      break;
    case SheetCellKind::sunAbove:
      classes = "above";
      body = "<span title=\"" + htmlEscaped(names.staysAbove) + "\">" + htmlEscaped(sunAboveMark) +
             "</span>";
      break;
  }
  if (cell.summertime) classes += classes.empty() ? "summer" : " summer";
  if (!cell.clockChange.empty()) {
    classes += classes.empty() ? "change" : " change";
    body += " <small>\u2192 " + htmlEscaped(cell.clockChange) + "</small>";
  }
  return (classes.empty() ? std::string("<td>") : "<td class=\"" + classes + "\">") + body +
         "</td>";
}

std::string legendMark(SheetMark mark, const SheetWords& words) {
  switch (mark) {
    case SheetMark::rowOrder:
      return "<b>hh:mm:ss</b>";
    case SheetMark::summertime:
      return "<span class=\"swatch\" style=\"background:#dcdcdc\"></span>";
    case SheetMark::clockChange:
      return "<span class=\"swatch\" style=\"border:2px solid #000\"></span>";
    case SheetMark::nextDay:
      return "<b>" + htmlEscaped(dayShiftMark(1)) + "</b>";
    case SheetMark::dayBefore:
      return "<b>" + htmlEscaped(dayShiftMark(-1)) + "</b>";
    case SheetMark::sunBelow:
      return "<b>" + htmlEscaped(sunBelowMark) + "</b>";
    case SheetMark::sunAbove:
      return "<b>" + htmlEscaped(sunAboveMark) + "</b>";
    case SheetMark::skipped:
      return "<b><em>" + htmlEscaped(words.skipped) + "</em></b>";
    case SheetMark::unsettled:
      return "<b>" + htmlEscaped(unsettledMark) + "</b>";
  }
  return "";
}

// The SVG element of a whole SVG document: from "<svg" on.
std::string_view svgElement(std::string_view document) {
  const std::size_t start = document.find("<svg");
  return start == std::string_view::npos ? std::string_view() : document.substr(start);
}

}  // namespace

std::string htmlEscaped(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&':
        s += "&amp;";
        break;
      case '<':
        s += "&lt;";
        break;
      case '>':
        s += "&gt;";
        break;
      case '"':
        s += "&quot;";
        break;
      case '\'':
        s += "&#39;";
        break;
      default:
        if ((byte < 0x20 && c != '\t' && c != '\n') || byte == 0x7f) break;
        s += c;
    }
  }
  return s;
}

std::string sheetHtml(const YearSheet& sheet, std::string_view chartSvg) {
  const EventNames& n = sheet.names;
  const SheetWords& words = sheet.words;
  const std::string& what = words.subtitle;
  std::string h = "<!DOCTYPE html>\n<html lang=\"" + htmlEscaped(words.language) + "\"" +
                  (words.rightToLeft ? " dir=\"rtl\"" : "") +
                  ">\n<head>\n<meta charset=\"utf-8\">\n";
  h += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  const std::string titled = filledIn(words.labelled, {{"label", sheet.title}, {"text", what}});
  h += element("title", titled) + "\n";
  h += "<style>" + std::string(styleSheet);
  // The script's own font before the page's.
  if (!words.fontFamily.empty())
    h += ":root { font-family: \"" + htmlEscaped(words.fontFamily) +
         "\", \"DejaVu Sans\", sans-serif; }\n";
  h += "</style>\n</head>\n<body>\n<header>\n";
  h += element("h1", sheet.title) + "\n" + element("p", what, "class=\"what\"") + "\n";
  h += "<table class=\"about\">\n";
  for (const SheetHeaderLine& line : sheet.header)
    h += "<tr>" + element("th", line.label, "scope=\"row\"") + element("td", line.text) + "</tr>\n";
  h += "</table>\n</header>\n<main>\n<div class=\"year\">\n<table class=\"year\">\n";
  h += element("caption", titled, "hidden") + "\n";
  h += "<thead><tr>" + element("th", words.day, "scope=\"col\" class=\"day\"");
  for (const std::string& month : sheet.monthNames) h += element("th", month, "scope=\"col\"");
  h += "</tr></thead>\n<tbody>\n";
  for (std::size_t day = 0; day < 31; ++day) {
    h += "<tr>" + element("th", words.dayNumbers[day], "scope=\"row\" class=\"day\"");
    // A line of its own for each cell: the times of two days stay apart too
    // where no table is drawn.
    for (std::size_t month = 0; month < 12; ++month)
      h += "\n" + cellHtml(sheet.cells[month][day], n, words);
    h += "</tr>\n";
  }
  h += "</tbody>\n</table>\n</div>\n<div class=\"bottom\">\n<section class=\"legend\">\n";
  h += element("h2", words.legend) + "\n<ul class=\"marks\">\n";
  for (const SheetLegendEntry& entry : sheet.legend)
    h += "<li>" + legendMark(entry.mark, words) + htmlEscaped(entry.text) + "</li>\n";
  h += "</ul>\n";
  if (!sheet.clockChanges.empty()) {
    h += element("h2", words.clockChanges) + "\n<ul class=\"changes\">\n";
    for (const std::string& change : sheet.clockChanges) h += element("li", change) + "\n";
    h += "</ul>\n";
  }
  h += "</section>\n";
  const std::string_view svg = svgElement(chartSvg);
  if (!svg.empty()) {
    h += "<figure class=\"chart\">\n";
    h += svg;
    h += "\n</figure>\n";
  }
  h += "</div>\n</main>\n" + element("footer", sheet.footer) + "\n</body>\n</html>\n";
  return h;
}
