// The program as `sunrise serve` offers it to the web face: the subcommands
// run in the process for each request, with the server's own town file (only
// read) and locations database (read once), their output kept in memory.
// The server and the benchmarks build one.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/command_line.h"
#include "web/web_face.h"

// The server's own files; none given: Dataorte here and the installed
// locations database.
struct ServedFiles {
  std::optional<std::string> townFile, locations;
};

class ServedProgram {
 public:
  // `context` (its streams, clock, storage, file reader and formats) must
  // outlive the program.
  ServedProgram(const CliContext& context, ServedFiles files);
  ~ServedProgram();

  // Reads the locations database. Returns 0, or 2 after a message on the
  // context's error stream when --locations names one that cannot be read;
  // the installed one may be missing (said on the error stream), and then
  // only place= and /places.json are refused.
  int load();

  // What the web face takes; valid while the program lives.
  const web::WebSources& sources() const;

  struct Parts;

 private:
  std::unique_ptr<Parts> parts_;
};
