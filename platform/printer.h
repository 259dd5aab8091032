// The printer: a byte stream, sent exactly as given.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "status.h"

namespace platform {

// Every text line sent to the printer ends with carriage return and line feed.
inline constexpr std::string_view printerLineEnd = "\r\n";

class Printer {
 public:
  virtual ~Printer() = default;
  // Adds bytes to the print job under way (a file destination receives them
  // at once). After a failed send the rest of the job fails with the same
  // fault, so nothing after a fault is printed.
  virtual Status send(std::string_view bytes) = 0;
  // Hands the finished job to its destination (a spooler prints it now) and
  // ends it, also a job that failed: the result is then the job's fault.
  // The next send starts a new job, clean of any earlier fault.
  virtual Status finishJob() = 0;
  // Ends a job that failed on its way (a send, or a page end) without
  // handing anything over, so that the next job starts clean. Nothing
  // happens when no job is under way.
  virtual void abandonJob() {}
  // Called once after the last job of an output that is written whole (the
  // table of "sunrise print --output FILE" replaces the file only now, when
  // every job was printed). Nothing to do for most destinations.
  virtual Status finishOutput() { return Status::success(); }
  // Whether the destination starts each new sheet on its own (a document
  // gets a new page), so that nobody is asked to put in the next sheet.
  virtual bool startsSheetsItself() const { return false; }
};

// A destination that cannot be had: every job fails with the reason.
class UnavailablePrinter : public Printer {
 public:
  explicit UnavailablePrinter(std::string why) : why_(std::move(why)) {}
  Status send(std::string_view) override { return Status::failure(why_); }
  Status finishJob() override { return Status::failure(why_); }

 private:
  std::string why_;
};

}  // namespace platform
