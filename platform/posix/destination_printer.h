// The printer as the user names it with --printer=DEST: a file or a device
// that receives the bytes as they come, or the system's print spooler ("lp",
// or "lp:QUEUE" for a named queue), which gets each finished job whole.
#pragma once

#include <string>
#include <string_view>

#include "platform/printer.h"

namespace platform {

// Where the printed pages go when the user names no printer.
inline constexpr std::string_view defaultPrinterDestination = "printer.prn";

struct PrinterDestination {
  bool spooler = false;
  std::string path;   // file or device (spooler: empty)
  std::string queue;  // spooler queue; empty for the default queue
};

// "lp" and "lp:QUEUE" name the spooler; every other text is a path.
PrinterDestination parsePrinterDestination(std::string_view destination);

// How a file destination treats what it holds already: the printer of the
// window appends every job (a printer file collects them), the table written
// without the window replaces the file's old contents once, at its first job.
enum class FileMode { append, replace };

class DestinationPrinter : public Printer {
 public:
  explicit DestinationPrinter(std::string_view destination = defaultPrinterDestination,
                              FileMode mode = FileMode::append);
  ~DestinationPrinter() override;
  DestinationPrinter(const DestinationPrinter&) = delete;
  DestinationPrinter& operator=(const DestinationPrinter&) = delete;

  Status send(std::string_view bytes) override;
  Status finishJob() override;

  const PrinterDestination& destination() const { return destination_; }

 private:
  Status runSpooler();
  void closeFile();

  PrinterDestination destination_;
  int fd_ = -1;
  bool replacePending_ = false;  // the next open empties the file first
  std::string job_;              // the spooler's job, buffered until finished
  std::string jobFault_;         // the first fault of the job under way
};

}  // namespace platform
