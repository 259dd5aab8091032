// Print jobs into a PDF document.
#include "render/module/pdf_printer.h"

namespace render {

PdfPrinter::PdfPrinter(DocumentWriter write, PageLook look, Writes writes)
    : write_(std::move(write)), look_(std::move(look)), writes_(writes) {}

platform::Status PdfPrinter::send(std::string_view bytes) {
  job_.append(bytes);
  return platform::Status::success();
}

platform::Status PdfPrinter::finishJob() {
  reader_.readJob(job_);
  job_.clear();
  return writes_ == Writes::afterEveryJob ? write() : platform::Status::success();
}

platform::Status PdfPrinter::finishOutput() {
  return writes_ == Writes::once ? write() : platform::Status::success();
}

platform::Status PdfPrinter::addChart(const ChartData& chart) {
  charts_.push_back(chart);
  return writes_ == Writes::afterEveryJob ? write() : platform::Status::success();
}

platform::Status PdfPrinter::write() {
  // A job that printed nothing adds no page; with nothing at all to show
  // there is no document to write yet.
  if (reader_.pages().empty() && charts_.empty()) return platform::Status::success();
  const std::string pdf = pdfDocument(reader_.pages(), charts_, look_);
  if (pdf.empty()) return platform::Status::failure("the PDF document could not be made");
  return write_(pdf);
}

}  // namespace render
