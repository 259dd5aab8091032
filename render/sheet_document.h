// The year sheet on paper, as the program asks for it: the paper sizes, the
// formats of one sheet, and the booklet of many sheets behind a contents
// page, written page by page. The drawing itself is the formats module's
// (render/module/sheet_pdf.h), reached through render/formats.h.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "output/year_sheet.h"
#include "platform/status.h"

namespace render {

enum class Paper { a4, letter };
struct PaperSize {
  double width = 0, height = 0;  // points, portrait
};
PaperSize paperSize(Paper paper);

enum class SheetFormat { pdf, png };

// The margin of every page, points (10 mm).
inline constexpr double sheetMargin = 28.3465;

// One line of a booklet's contents: the town and what tells it apart.
struct ContentsEntry {
  std::string title;   // "ZÜRICH"
  std::string detail;  // "47°22′00″ N  8°32′00″ E  Europe/Zurich"
};

// The contents pages: a title, then a line for each town with its page.
inline constexpr double contentsTitleHeight = 30;  // points from the margin to the first line
inline constexpr double contentsPitch = 11.5;      // points from one line to the next
inline constexpr double contentsFooterHeight = 14;
// How many towns a contents page holds, and how many pages `entries` towns take.
int contentsEntriesPerPage(Paper paper);
int contentsPageCount(std::size_t entries, Paper paper);

// Takes the bytes of a document as they are made; false when they could not
// be kept (the document then fails).
using ByteSink = std::function<bool(std::string_view bytes)>;

// A booklet as one PDF document: the contents pages first, then a sheet per
// town, handed to the sink a few pages at a time as they are drawn, so the
// memory stays that of a few pages however long the booklet is. The pages
// of the contents
// count the sheets from the page after them, each line a link to its
// sheet; the document's outline has a bookmark for the contents and one
// for each sheet, named as its line of the contents.
class SheetBooklet {
 public:
  virtual ~SheetBooklet() = default;
  // `title` names the towns ("Contents: " before it), `about` what every
  // sheet shows ("2026 \u00b7 sunrise and sunset \u00b7 altitude 0.002444\u00b0"),
  // at the right of the title; `words` the headings and page numbers in the
  // sheets' language.
  virtual void addContents(std::string_view title, std::string_view about,
                           const std::vector<ContentsEntry>& entries, const SheetWords& words) = 0;
  virtual void addSheet(const YearSheet& sheet) = 0;
  // Ends the document; failure when a page could not be drawn or the sink
  // refused bytes.
  virtual platform::Status finish() = 0;
};

}  // namespace render
