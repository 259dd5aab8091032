// Choosing the printer of a destination.
#include "program/printer_destination.h"

#include "render/file_names.h"

std::unique_ptr<platform::Printer> openPrinter(const std::string& destination,
                                               platform::FileMode mode,
                                               const render::FormatsLoader& formats,
                                               platform::StopRequest stop,
                                               std::shared_ptr<platform::RunDocument>* document) {
  if (!platform::parsePrinterDestination(destination).spooler &&
      render::isPdfDestination(destination)) {
    std::string fault = "this program has none";
    const render::Formats* loaded = formats ? formats(fault) : nullptr;
    if (loaded == nullptr)
      return std::make_unique<platform::UnavailablePrinter>("PDF documents cannot be made: " +
                                                            fault);
    if (mode == platform::FileMode::append) {
      auto run = std::make_shared<platform::RunDocument>(destination, stop);
      if (document != nullptr) *document = run;
      return loaded->pdfPrinter([run](const std::string& pdf) { return run->write(pdf); }, false);
    }
    return loaded->pdfPrinter(
        [destination, stop](const std::string& pdf) {
          return platform::replaceFileUnlessStopped(destination, pdf, stop);
        },
        mode == platform::FileMode::replace);
  }
  return std::make_unique<platform::DestinationPrinter>(destination, mode, std::move(stop));
}
