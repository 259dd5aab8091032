// The files of a command held in memory, for the tests: data files to read,
// the output files written (a file written piece by piece only once it is
// committed), and a record of every file touched, in order.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

class MemoryFiles : public Files {
 public:
  // The files by path: the data files put here to be read, and the output
  // files as written.
  std::map<std::string, std::string> files;
  // "read PATH", "missing PATH", "wrote PATH", "opened PATH",
  // "committed PATH", "gave up PATH", in the order they happened.
  std::vector<std::string> touched;
  // Every write fails, saying "\"PATH\" could not be written".
  bool writesFail = false;
  // The writes of these paths fail as on a full disk ("PATH cannot be
  // written: disk full").
  std::set<std::string> diskFullFor;

  Status readWhole(const std::string& path, std::string& bytes, bool& missing) override;
  Status writeWhole(const std::string& path, std::string_view bytes) override;
  std::unique_ptr<OutputFile> openPieces(const std::string& path, Status& status) override;
};

}  // namespace platform
