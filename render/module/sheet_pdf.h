// The year sheet drawn with cairo and Pango: one page of A4 or Letter,
// portrait, as a PDF page (real text) or a PNG picture of it; and the
// booklet's PDF document.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "output/year_sheet.h"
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

// `madeOn` ("2026-12-25", or empty) is the document's date of creation.
// The pages are drawn by `jobs` threads; the document is the same for any
// number of them.
std::unique_ptr<SheetBooklet> sheetBooklet(ByteSink sink, Paper paper, std::string_view title,
                                           std::string_view madeOn, int jobs);

}  // namespace render
