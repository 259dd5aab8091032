// The subcommands run for the web face's requests.
#include "cli/served_program.h"

#include <filesystem>
#include <mutex>
#include <ostream>
#include <sstream>

#include "places/letters.h"
#include "places/locations_file.h"
#include "platform/model/code_page.h"
#include "platform/record_file.h"
#include "solar/fixed_text.h"
#include "towns/town_lookup.h"
#include "towns/town_record.h"

namespace {

// The town file as the server may use it: read, never created or written.
class ReadOnlyRecordFile final : public platform::RecordFile {
 public:
  explicit ReadOnlyRecordFile(std::unique_ptr<platform::RecordFile> file)
      : file_(std::move(file)) {}
  platform::Status length(std::int64_t& bytes) override { return file_->length(bytes); }
  platform::Status read(std::int64_t n, std::string& record) override {
    return file_->read(n, record);
  }
  platform::Status write(std::int64_t, std::string_view) override { return refused(); }
  platform::Status readCompanion(std::string_view suffix, std::string& bytes,
                                 bool& missing) override {
    return file_->readCompanion(suffix, bytes, missing);
  }
  platform::Status writeCompanion(std::string_view, std::string_view) override { return refused(); }

 private:
  static platform::Status refused() {
    return platform::Status::failure("the server does not write the town file");
  }
  std::unique_ptr<platform::RecordFile> file_;
};

class ReadOnlyStorage final : public platform::Storage {
 public:
  explicit ReadOnlyStorage(platform::Storage* storage) : storage_(storage) {}
  platform::Status openRecordFile(std::string_view name, int recordLength,
                                  std::unique_ptr<platform::RecordFile>& file) override {
    std::error_code ignored;
    if (storage_ == nullptr || !std::filesystem::is_regular_file(std::string(name), ignored))
      return platform::Status::failure("the town file " + places::safeText(std::string(name)) +
                                       " is not there");
    std::unique_ptr<platform::RecordFile> opened;
    if (platform::Status status = storage_->openRecordFileToRead(name, recordLength, opened);
        !status)
      return status;
    file = std::make_unique<ReadOnlyRecordFile>(std::move(opened));
    return platform::Status::success();
  }

 private:
  platform::Storage* storage_;
};

// The files a subcommand run for a request sees: none to read (the
// locations database was read when the server started), and the one file
// it makes, kept for the response.
class RequestFiles final : public platform::Files {
 public:
  explicit RequestFiles(web::CommandRun& run) : run_(run) {}
  platform::Status readWhole(const std::string& path, std::string&, bool& missing) override {
    missing = true;
    return platform::Status::failure(places::safeText(path) + " is not read by the server");
  }
  platform::Status writeWhole(const std::string&, std::string_view bytes) override {
    run_.file = std::string(bytes);
    return platform::Status::success();
  }
  std::unique_ptr<platform::OutputFile> openPieces(const std::string&,
                                                   platform::Status& status) override {
    status = platform::Status::failure("the server makes no file piece by piece");
    return nullptr;
  }

 private:
  web::CommandRun& run_;
};

}  // namespace

// What every request's run shares: read once when the server starts.
struct ServedProgram::Parts {
  Parts(const CliContext& c, ServedFiles f) : context(c), files(std::move(f)), storage(c.storage) {}
  const CliContext& context;
  ServedFiles files;
  ReadOnlyStorage storage;
  ReadLocations locations;  // empty when there is no database
  std::string placesFault;
  // cairo's fonts and libical's zones are shared by all threads: one
  // drawing or calendar at a time.
  std::mutex drawing;
  web::WebSources sources;
};

namespace {

using Server = ServedProgram::Parts;

std::string townFileOf(const Server& server) {
  return server.files.townFile.value_or(std::string(townFileName));
}

web::CommandRun runCommand(Server& server, const web::CommandCall& call) {
  std::vector<std::string> arguments = call.arguments;
  // The server's own files: the request names none.
  for (const std::string& a : call.arguments) {
    if (a.starts_with("--place=") && server.files.locations)
      arguments.push_back("--locations=" + *server.files.locations);
    if (a.starts_with("--saved=") && server.files.townFile)
      arguments.push_back("--town-file=" + *server.files.townFile);
  }
  std::ostringstream out, err;
  web::CommandRun run;
  RequestFiles files(run);
  CliContext context{.out = out,
                     .err = err,
                     .files = &files,
                     .storage = &server.storage,
                     .formats = server.context.formats};
  // The database was read when the server started; a request reads no file.
  if (!server.locations.places.empty()) context.readLocations = &server.locations;
  context.calendar = server.context.calendar;
  // The language of the documents when the request names none: the
  // server's, as the command's.
  context.environment = server.context.environment;
  context.catalogFolders = server.context.catalogFolders;
  const auto now = call.now;
  context.clock = [now] { return now; };
  CommandLine line;
  line.mode = CommandLine::Mode::Subcommand;
  line.subcommand = findSubcommand(call.command);
  line.arguments = std::move(arguments);
  if (line.subcommand == nullptr) return {1, "", "no such command", ""};
  std::unique_lock<std::mutex> drawing(server.drawing, std::defer_lock);
  if (call.drawn) drawing.lock();
  run.status = runSubcommand(line, context);
  run.out = out.str();
  run.err = err.str();
  return run;
}

bool savedTowns(Server& server, std::vector<web::SavedTown>& towns, std::string& fault) {
  const std::string path = townFileOf(server);
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return true;  // no town file: no towns
  auto list = std::make_unique<TownList>();
  std::int16_t total = 0;
  std::string zonesIgnored;
  if (const platform::Status read = readTownFile(server.storage, path, *list, total, zonesIgnored);
      !read) {
    fault = read.message;
    return false;
  }
  for (std::int16_t k = 1; k <= total; ++k)
    towns.push_back({k, platform::utf8Of(withoutFill(list->townNames[k].str()))});
  return true;
}

// The world's cities, read once; without them place= and /places.json say why.
int loadPlaces(Server& server) {
  server.locations.path =
      server.files.locations.value_or(std::string(places::defaultLocationsPath));
  places::LocationsResult read =
      places::loadLocations(server.context.files, server.files.locations);
  if (read.fault.empty()) {
    server.locations.places = std::move(read.places);
    return 0;
  }
  // Asked for by name, the database must be there; the installed one may be
  // missing, and the server still serves coordinates and saved towns.
  if (server.files.locations) {
    server.context.err << programName << ": " << read.fault << "\n";
    return 2;
  }
  server.placesFault = std::move(read.fault);
  server.context.err << programName << ": " << server.placesFault
                     << "; place= and /places.json are refused\n";
  return 0;
}

std::vector<std::string> optionNamesOf(std::string_view command) {
  std::vector<std::string> names;
  const Subcommand* s = findSubcommand(command);
  if (s == nullptr || s->options == nullptr) return names;
  for (const Option& o : s->options()) names.emplace_back(o.name);
  return names;
}

}  // namespace

ServedProgram::ServedProgram(const CliContext& context, ServedFiles files)
    : parts_(std::make_unique<Parts>(context, std::move(files))) {}

ServedProgram::~ServedProgram() = default;

int ServedProgram::load() {
  if (const int status = loadPlaces(*parts_); status != 0) return status;
  Parts& s = *parts_;
  web::WebSources& sources = s.sources;
  sources.run = [&s](const web::CommandCall& call) { return runCommand(s, call); };
  sources.optionsOf = optionNamesOf;
  sources.places = &s.locations.places;
  sources.placesFault = s.placesFault;
  sources.towns = [&s](std::vector<web::SavedTown>& towns, std::string& fault) {
    return savedTowns(s, towns, fault);
  };
  const CliContext& context = s.context;
  sources.clock = [&context] { return timeNow(context); };
  sources.language = [&context](std::string_view code) {
    std::string fault;
    const render::Formats* formats = context.formats ? context.formats(fault) : nullptr;
    return formats != nullptr ? formats->documentLanguage(code, context.catalogFolders)
                              : englishLanguage();
  };
  return 0;
}

const web::WebSources& ServedProgram::sources() const { return parts_->sources; }
