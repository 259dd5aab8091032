// The year sheet drawn with cairo and Pango: one page of A4 or Letter,
// portrait, as a PDF page (real text) or a PNG picture of it; and the pages
// the booklet is made of (sheet_booklet.h).
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

#include "output/year_sheet.h"
#include "render/module/pdf_join.h"
#include "render/sheet_document.h"

namespace render {

// The sheet as a one-page PDF document, or as a PNG `pngWidth` pixels wide
// (white background); empty when it could not be drawn. `pageNumber` 0
// prints none. A PDF is dated the day the sheet says it was made, so that
// the same sheet made again is the same file.
std::string sheetImage(const YearSheet& sheet, SheetFormat format, Paper paper, int pngWidth,
                       int pageNumber);

// The sheet as sheetImage draws it, but with each month's times set by a
// Pango layout of the month's column: the reference that the times' glyphs,
// placed directly, must match (for the tests).
std::string sheetImageByLayouts(const YearSheet& sheet, SheetFormat format, Paper paper,
                                int pngWidth, int pageNumber);

// Draws the sheet as page `pageNumber` (0: none printed) on `cr`, on paper
// of `paper`'s size; `timesByLayouts` as for sheetImageByLayouts.
void drawSheetPage(cairo_t* cr, const YearSheet& sheet, const PaperSize& paper, int pageNumber,
                   bool timesByLayouts = false);

// Draws a page of the booklet's contents: the lines of `entries` from
// `first`, at most `count`, the towns' sheets numbered from
// `firstSheetPage`. Each line is a link to its town's sheet, added to
// `links` (pages counted from 0), for the document's joining.
void drawContentsPage(cairo_t* cr, const PaperSize& paper, std::string_view title,
                      std::string_view about, const SheetWords& words,
                      const std::vector<ContentsEntry>& entries, std::size_t first,
                      std::size_t count, int firstSheetPage, int pageNumber,
                      std::vector<PdfLink>& links);

// The PDF document's metadata: its title, the program, and its date of
// creation ("2026-12-25"); without a date cairo writes the moment it runs.
void describeDocument(cairo_surface_t* surface, std::string_view title, std::string_view madeOn);

}  // namespace render
