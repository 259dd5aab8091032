// The printer as the user names it with --printer=DEST: a file or a device
// that receives the bytes as they come, or the system's print spooler ("lp",
// or "lp:QUEUE" for a named queue), which gets each finished job whole.
#pragma once

#include <string>
#include <string_view>

#include "platform/posix/replace_file.h"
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
// window appends every job (a printer file collects them); the table
// written without the window replaces a file whole: every job is kept in
// memory and written beside the file, which it replaces by a rename in
// finishOutput(), so a failed write leaves the old file as it was. A
// device or a named pipe receives the bytes as they come either way.
enum class FileMode { append, replace };

// A named pipe that nothing reads from is a fault at once; a reader that
// goes away is a fault too when the program ignores SIGPIPE (see
// process_signals.h).
class DestinationPrinter : public Printer {
 public:
  // `stop` is asked while the printer waits for its destination (a device,
  // a pipe or the spooler that takes no more bytes for now): true stops the
  // job with a fault, so that no wait keeps the user from ending the
  // program. No wait has an end of its own: a slow printer is waited for
  // as long as it takes.
  explicit DestinationPrinter(std::string_view destination = defaultPrinterDestination,
                              FileMode mode = FileMode::append, StopRequest stop = nullptr);
  ~DestinationPrinter() override;
  DestinationPrinter(const DestinationPrinter&) = delete;
  DestinationPrinter& operator=(const DestinationPrinter&) = delete;

  Status send(std::string_view bytes) override;
  Status finishJob() override;
  void abandonJob() override;
  Status finishOutput() override;

  const PrinterDestination& destination() const { return destination_; }

 private:
  Status runSpooler();
  Status openFile();
  Status writeAll(std::string_view bytes);
  bool stopped() const { return stop_ && stop_(); }
  void closeFile();

  PrinterDestination destination_;
  FileMode mode_;
  StopRequest stop_;
  int fd_ = -1;
  bool wholeFile_ = false;  // replace mode on a regular file: kept in `document_`
  std::string document_;    // every job of a file written whole, until finishOutput
  std::string job_;         // the spooler's job, buffered until finished
  std::string jobFault_;    // the first fault of the job under way
};

}  // namespace platform
