// Print jobs into a PDF document.
#include "render/pdf_printer.h"

namespace render {

PdfPrinter::PdfPrinter(DocumentWriter write, PageLook look, Writes writes)
    : write_(std::move(write)), look_(std::move(look)), writes_(writes) {}

// Bytes are only gathered here, since a control sequence may be split between two calls;
// `finishJob` reads them in one piece.
platform::Status PdfPrinter::send(std::string_view bytes) {
  job_.append(bytes);
  return platform::Status::success();
}

// The reader keeps the pages of earlier jobs, so each write makes the whole document anew.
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
  // An empty string is how `pdfDocument` reports failure; `write_` is then not called.
  if (pdf.empty()) return platform::Status::failure("the PDF document could not be made");
  return write_(pdf);
}

// Compares the last four characters, with A to Z taken as small letters: "a.PDF" passes, while a
// bare ".pdf" has no name before the ending and does not.
bool isPdfDestination(std::string_view destination) {
  constexpr std::string_view ending = ".pdf";
  if (destination.size() <= ending.size()) return false;
  const std::string_view tail = destination.substr(destination.size() - ending.size());
  for (std::size_t i = 0; i < ending.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ending[i]) return false;
  }
  return true;
}

}  // namespace render
