// The booklet: year sheets after their contents in one PDF document, drawn
// in pieces on several threads and joined with qpdf. It has a module of its
// own (sunrise-booklet.so), so that a single sheet or chart loads no qpdf.
#pragma once

#include <memory>
#include <string_view>

#include "render/formats.h"
#include "render/sheet_document.h"

namespace render {

// `madeOn` ("2026-12-25", or empty) is the document's date of creation.
// The pages are drawn by `jobs` threads; the document is the same for any
// number of them.
std::unique_ptr<SheetBooklet> sheetBooklet(ByteSink sink, Paper paper, std::string_view title,
                                           std::string_view madeOn, int jobs);

// The booklet's table as linked into its module (and into the tests).
const BookletFormats& linkedBooklet();

}  // namespace render
