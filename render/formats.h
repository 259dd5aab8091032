// The output formats that need cairo and Pango (PDF documents, charts) or
// libical (calendars), as one table of entry points. The program loads them
// from a module only when a PDF, a chart or a calendar is asked for, so that
// the window, `sunrise print` and the other exports start without those
// libraries (about fifty shared objects); the tests link them directly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/document_language.h"
#include "output/export_table.h"
#include "output/ics_options.h"
#include "platform/printer.h"
#include "platform/status.h"
#include "render/chart.h"
#include "render/sheet_document.h"

namespace render {

// Puts a finished PDF document in its place (beside the target, then renamed).
using DocumentWriter = std::function<platform::Status(const std::string& pdf)>;

struct Formats {
  // A printer destination that makes a PDF document of every sheet printed
  // (see PdfPrinter): written after every job, or once at the end.
  std::unique_ptr<platform::Printer> (*pdfPrinter)(DocumentWriter write, bool writeOnce);
  // Whether `printer` is such a document, which can take a chart page.
  bool (*isDocument)(const platform::Printer& printer);
  // Adds the chart as the document's last page and writes the document;
  // `printer` must be a document.
  platform::Status (*addChartPage)(platform::Printer& printer, const ChartData& chart);
  // The chart as a file of the format (see chartImage); empty when it could
  // not be drawn.
  std::string (*chartImage)(const ChartData& chart, ImageFormat format, int pngWidth);
  // The calendar file of an export (see exportIcs).
  bool (*exportIcs)(const ExportTable& table, const IcsOptions& options, std::string& ics,
                    std::string& complaint);
  // The year sheet as a one-page PDF document or a PNG picture of the page
  // (see sheetImage); empty when it could not be drawn.
  std::string (*sheetImage)(const YearSheet& sheet, SheetFormat format, Paper paper, int pngWidth,
                            int pageNumber);
  // A document's language, its catalog from the first of the folders that
  // has it (see documentLanguage).
  DocumentLanguage (*documentLanguage)(std::string_view code,
                                       const std::vector<std::string>& folders);
};

// Gives the formats, loading them first if need be; null with the reason in
// `fault` when they cannot be had.
using FormatsLoader = std::function<const Formats*(std::string& fault)>;

// The name of the module's entry point: extern "C" const Formats* (void).
inline constexpr const char* formatsEntryPoint = "sunrise_formats";

// The calendar writer alone, in a module of its own that needs libical
// alone: an export to a calendar loads neither cairo nor Pango.
struct CalendarFormats {
  bool (*exportIcs)(const ExportTable& table, const IcsOptions& options, std::string& ics,
                    std::string& complaint);
  // A document's language, as Formats::documentLanguage.
  DocumentLanguage (*documentLanguage)(std::string_view code,
                                       const std::vector<std::string>& folders);
};
using CalendarLoader = std::function<const CalendarFormats*(std::string& fault)>;
// Its entry point: extern "C" const CalendarFormats* (void).
inline constexpr const char* calendarEntryPoint = "sunrise_calendar";

// The booklet, in a module of its own with qpdf, which joins its pieces:
// a single sheet or chart loads no qpdf.
struct BookletFormats {
  // A booklet of year sheets drawn by `jobs` threads, handed to `sink`
  // piece by piece (see sheetBooklet).
  std::unique_ptr<SheetBooklet> (*sheetBooklet)(ByteSink sink, Paper paper, std::string_view title,
                                                std::string_view madeOn, int jobs);
  // A document's language, as Formats::documentLanguage.
  DocumentLanguage (*documentLanguage)(std::string_view code,
                                       const std::vector<std::string>& folders);
};
using BookletLoader = std::function<const BookletFormats*(std::string& fault)>;
// Its entry point: extern "C" const BookletFormats* (void).
inline constexpr const char* bookletEntryPoint = "sunrise_booklet";

}  // namespace render
