// The document one run of the window prints into (a PDF destination): it
// is written whole after every job, so a document that an earlier run left
// at the destination would be replaced at this run's first print, and its
// pages lost. It is kept instead: this run's document is written beside it
// under the first free numbered name ("table.pdf" gives "table-2.pdf",
// then "table-3.pdf"), and the user is told where.
#pragma once

#include <string>

#include "platform/posix/replace_file.h"
#include "platform/status.h"

namespace platform {

class RunDocument {
 public:
  // `stop` as for replaceFileUnlessStopped().
  explicit RunDocument(std::string destination, StopRequest stop = nullptr);

  // Writes this run's whole document. The first write chooses the file:
  // the destination when it holds nothing yet (missing, empty, or not a
  // regular file: a device or a named pipe takes every document as it
  // comes), else the first free numbered name beside it; every later write
  // of the run goes to the same file.
  Status write(const std::string& document);

  // The file this run's document went to; empty before the first write.
  const std::string& writtenTo() const { return writtenTo_; }

  // What the user is told when the document went beside an earlier one;
  // empty otherwise.
  std::string note() const;

 private:
  std::string destination_;
  StopRequest stop_;
  std::string writtenTo_;
};

// "NAME-N.EXT" beside `path` ("out/table.pdf", 2 gives "out/table-2.pdf"),
// the name before the number cut short where the folder's file system
// would not take so long a name.
std::string numberedName(const std::string& path, int number);

}  // namespace platform
