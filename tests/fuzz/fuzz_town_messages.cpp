// The fields of a town file on real storage as any bytes, as they reach
// the terminal: the input's first two bytes (little-endian) are the length
// of the town file, the rest its companion of zones. The towns are sought
// with --saved by number and by name, exported and made into a booklet;
// whatever is said on standard error, and what today writes, is UTF-8
// without a control character but the line end, so that no field of the
// file can move the cursor, clear the screen or turn the text around.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "platform/model/code_page.h"
#include "platform/model/utf8.h"
#include "platform/posix/posix_storage.h"

namespace {

// A folder of its own for the run's town file, made once.
const std::string& folder() {
  static const std::string made = [] {
    char name[] = "/tmp/sunrise-fuzz-towns-XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    return std::string(name);
  }();
  return made;
}

void writeBytes(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  if (std::fclose(f) != 0) std::abort();
}

// Text a terminal shows as it is: UTF-8, no C0 or C1 control but "\n", no
// DEL, no character that turns the direction of the text.
void checkShown(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t begin = at;
    const char32_t c = platform::readUtf8(text, at);
    if (c == platform::replacementCharacter && at == begin + 1) std::abort();
    if ((c < 0x20 && c != '\n') || (c >= 0x7F && c <= 0x9F)) std::abort();
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) std::abort();
  }
}

int run(const std::vector<std::string>& arguments, bool checkOut) {
  platform::PosixStorage storage;
  std::ostringstream out, err;
  CliContext context{.out = out,
                     .err = err,
                     .clock =
                         [] {
                           return std::chrono::sys_days{std::chrono::year{2026} / 6 / 21} +
                                  std::chrono::hours{3};
                         },
                     .storage = &storage};
  const CommandLine line = parseCommandLine(arguments);
  if (line.mode != CommandLine::Mode::Subcommand) std::abort();
  const int status = runSubcommand(line, context);
  if (status < 0 || status > 2) std::abort();
  if (status != 0 && err.str().empty()) std::abort();
  checkShown(err.str());
  if (checkOut) checkShown(out.str());
  return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 64 * 46) return 0;
  const std::size_t length = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
  const std::string_view towns(reinterpret_cast<const char*>(data + 2), length);
  const std::string_view zones(reinterpret_cast<const char*>(data + 2 + length), size - 2 - length);
  const std::string path = folder() + "/Dataorte";
  writeBytes(path, towns);
  if (zones.empty())
    unlink((path + ".zones").c_str());
  else
    writeBytes(path + ".zones", zones);
  const std::string file = "--town-file=" + path;
  run({"today", "--saved=#1", file}, true);
  run({"today", "--saved=A", file}, true);
  run({"export", "--format=json", "--saved=#2", file, "--from=2026-06-21", "--to=2026-06-22"},
      true);
  run({"sheet", "--all", "--output=" + folder() + "/b.pdf", file, "--year=2026"}, false);
  return 0;
}
