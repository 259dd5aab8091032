// The formats' entry points over the render library and the calendar writer.
#include "render/module/chart_image.h"
#include "render/module/document_catalogs.h"
#include "render/module/export_ics.h"
#include "render/module/linked_formats.h"
#include "render/module/pdf_printer.h"
#include "render/module/sheet_pdf.h"

namespace render {

namespace {

// With writeOnce, three jobs lead to a single write, in finishOutput; without it, each finished
// job and each added chart writes.
std::unique_ptr<platform::Printer> pdfPrinter(DocumentWriter write, bool writeOnce) {
  return std::make_unique<PdfPrinter>(
      std::move(write), PageLook{},
      writeOnce ? PdfPrinter::Writes::once : PdfPrinter::Writes::afterEveryJob);
}

bool isDocument(const platform::Printer& printer) {
  return dynamic_cast<const PdfPrinter*>(&printer) != nullptr;
}

// Only for a printer that passes isDocument: the reference cast throws std::bad_cast on another
// kind.
platform::Status addChartPage(platform::Printer& printer, const ChartData& chart) {
  return dynamic_cast<PdfPrinter&>(printer).addChart(chart);
}

// Filled by position, so the order here must follow that of Formats.
const Formats formats{pdfPrinter,  isDocument, addChartPage,    chartImage,
                      ::exportIcs, sheetImage, documentLanguage};

}  // namespace

// The module's entry point passes on this object's address, so it must be static, not a local.
const Formats& linkedFormats() { return formats; }

}  // namespace render
