// A printer destination that makes a PDF document instead of sending
// bytes: each job is read as a printer would print it, and the document of
// every sheet printed so far (and any chart after them) is written whole
// after each job, so the file on disk is always a complete document.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"
#include "render/chart.h"
#include "render/file_names.h"
#include "render/module/table_pdf.h"
#include "render/printed_page.h"

namespace render {

class PdfPrinter : public platform::Printer {
 public:
  // Puts the finished document in its place (beside the target, then renamed).
  using DocumentWriter = std::function<platform::Status(const std::string& pdf)>;
  // When the document is written: after every job (the window's printer),
  // or once, by finishOutput(), when the whole output was printed (the
  // table written without the window: a failed sheet leaves the old file).
  enum class Writes { afterEveryJob, once };
  explicit PdfPrinter(DocumentWriter write, PageLook look = {},
                      Writes writes = Writes::afterEveryJob);

  // Collects the job's bytes; nothing can fail before the job is finished.
  platform::Status send(std::string_view bytes) override;
  // Reads the job into sheets and writes the whole document.
  platform::Status finishJob() override;
  // Drops the bytes of a job that failed on its way.
  void abandonJob() override { job_.clear(); }
  // Writes the document made once at the end.
  platform::Status finishOutput() override;
  // A page is just a page: no one needs to put in the next sheet.
  bool startsSheetsItself() const override { return true; }

  // Adds a chart page after the sheets and writes the document (written
  // once: only at the end).
  platform::Status addChart(const ChartData& chart);

  const std::vector<PrintedPage>& pages() const { return reader_.pages(); }

 private:
  platform::Status write();

  DocumentWriter write_;
  PageLook look_;
  Writes writes_;
  PrinterPageReader reader_;
  std::vector<ChartData> charts_;
  std::string job_;
};

}  // namespace render
