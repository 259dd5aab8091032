// "sunrise serve": the web face over HTTP. Each request's file is made by
// running the subcommand that makes it, in the server, with the request's
// parameters as its options and this server's town file and locations
// database; the server keeps nothing between requests and never writes a
// file.
#include <charconv>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>

#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/place_lookup.h"
#include "cli/subcommands.h"
#include "places/letters.h"
#include "places/locations_file.h"
#include "platform/http/http_server.h"
#include "platform/model/code_page.h"
#include "platform/record_file.h"
#include "solar/fixed_text.h"
#include "towns/town_lookup.h"
#include "towns/town_record.h"
#include "web/access_log.h"
#include "web/web_face.h"

namespace {

constexpr std::string_view defaultListen = "127.0.0.1:8080";
constexpr int mostThreads = 256;
constexpr int mostConnections = 10000;
constexpr int defaultTimeout = 30;
// How long the requests in flight may take to finish once a stop signal came.
constexpr std::chrono::seconds stopGrace{20};

struct ServeRequest {
  std::string listen = std::string(defaultListen);
  std::optional<std::string> townFile, locations;
  platform::HttpSettings settings;
};

std::optional<int> numberIn(const std::string& value, int lowest, int highest) {
  int n = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (error != std::errc() || end != value.data() + value.size() || n < lowest || n > highest)
    return std::nullopt;
  return n;
}

Option numberSetting(std::string_view name, int& into, int lowest, int highest, std::string help,
                     std::string_view what) {
  return {name, std::move(help), [=, &into](const std::string& value) {
            const std::optional<int> n = numberIn(value, lowest, highest);
            if (!n)
              return std::string(name) + " must be " + std::string(what) + " from " +
                     std::to_string(lowest) + " to " + std::to_string(highest) + ", not '" + value +
                     "'";
            into = *n;
            return std::string();
          }};
}

// HOST:PORT, the host an address or a name, an IPv6 address in brackets.
std::string readListen(ServeRequest& request, const std::string& value) {
  const std::string complaint =
      "--listen must be HOST:PORT (127.0.0.1:8080, 0.0.0.0:8080, [::1]:8080), not '" + value + "'";
  const std::size_t colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0) return complaint;
  std::string host = value.substr(0, colon);
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return complaint;
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string::npos) {
    return complaint;
  }
  const std::optional<int> port = numberIn(value.substr(colon + 1), 0, 65535);
  if (!port) return complaint;
  request.listen = value;
  request.settings.host = host;
  request.settings.port = static_cast<std::uint16_t>(*port);
  return "";
}

std::vector<Option> serveOptions(ServeRequest& request) {
  return {
      {"--listen",
       "  --listen=HOST:PORT     the address to serve on (default " + std::string(defaultListen) +
           ";\n"
           "                         0.0.0.0:8080 for the whole network, port 0 for a\n"
           "                         free port)\n",
       [&request](const std::string& value) { return readListen(request, value); }},
      {"--town-file",
       "  --town-file=PATH       the town file of saved= and /towns.json, only read\n"
       "                         (default: " +
           std::string(townFileName) + " here)\n",
       [&request](const std::string& value) {
         if (value.empty()) return std::string("--town-file needs a file name");
         request.townFile = value;
         return std::string();
       },
       true,
       0,
       {},
       ValueList::file},
      {"--locations",
       "  --locations=PATH       the cities of place= and /places.json from PATH instead\n"
       "                         of the installed locations database\n",
       [&request](const std::string& value) {
         if (value.empty()) return std::string("--locations needs a file name");
         request.locations = value;
         return std::string();
       },
       true,
       0,
       {},
       ValueList::file},
      numberSetting("--threads", request.settings.threads, 1, mostThreads,
                    "  --threads=N            the threads that answer requests (default " +
                        std::to_string(request.settings.threads) + ")\n",
                    "a number of threads"),
      numberSetting("--connections", request.settings.connections, 1, mostConnections,
                    "  --connections=N        connections served at once; a request beyond "
                    "them is\n"
                    "                         answered 503 at once (default " +
                        std::to_string(request.settings.connections) + ")\n",
                    "a number of connections"),
      numberSetting("--timeout", request.settings.timeoutSeconds, 1, 3600,
                    "  --timeout=SECONDS      an idle or slow connection is closed after this "
                    "long\n"
                    "                         (default " +
                        std::to_string(defaultTimeout) + ")\n",
                    "a number of seconds"),
  };
}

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
    if (platform::Status status = storage_->openRecordFile(name, recordLength, opened); !status)
      return status;
    file = std::make_unique<ReadOnlyRecordFile>(std::move(opened));
    return platform::Status::success();
  }

 private:
  platform::Storage* storage_;
};

// What every request's run shares: read once when the server starts.
struct Server {
  explicit Server(const CliContext& c) : context(c), storage(c.storage) {}
  const CliContext& context;
  ServeRequest request;
  ReadOnlyStorage storage;
  std::string locationsPath, locationsBytes;
  std::vector<places::Place> places;
  std::string placesFault;
  // cairo's fonts and libical's zones are shared by all threads: one
  // drawing or calendar at a time.
  std::mutex drawing;
  std::mutex log;
};

std::string townFileOf(const Server& server) {
  return server.request.townFile.value_or(std::string(townFileName));
}

web::CommandRun runCommand(Server& server, const web::CommandCall& call) {
  std::vector<std::string> arguments = call.arguments;
  // The server's own files: the request names none.
  for (const std::string& a : call.arguments) {
    if (a.starts_with("--place=") && server.request.locations)
      arguments.push_back("--locations=" + *server.request.locations);
    if (a.starts_with("--saved=") && server.request.townFile)
      arguments.push_back("--town-file=" + *server.request.townFile);
  }
  std::ostringstream out, err;
  web::CommandRun run;
  CliContext context{out, err, nullptr, server.context.toCodePage, &server.storage};
  context.readFile = [&server](const std::string& path, std::string& bytes, bool& missing) {
    if (path == server.locationsPath && !server.locationsBytes.empty()) {
      bytes = server.locationsBytes;
      return platform::Status::success();
    }
    missing = true;
    return platform::Status::failure(places::safeText(path) + " is not read by the server");
  };
  context.writeFile = [&run](const std::string&, std::string_view bytes) {
    run.file = std::string(bytes);
    return platform::Status::success();
  };
  context.formats = server.context.formats;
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
  server.locationsPath =
      server.request.locations.value_or(std::string(places::defaultLocationsPath));
  std::ostringstream err;
  CliContext quiet{err, err, nullptr, server.context.toCodePage};
  quiet.command = server.context.command;
  quiet.readFile = [&server](const std::string& path, std::string& bytes, bool& missing) {
    const platform::Status read = server.context.readFile
                                      ? server.context.readFile(path, bytes, missing)
                                      : platform::Status::failure("no files can be read here");
    if (read) server.locationsBytes = bytes;
    return read;
  };
  if (loadLocations(quiet, server.request.locations, server.places) == 0) return 0;
  // Asked for by name, the database must be there; the installed one may be
  // missing, and the server still serves coordinates and saved towns.
  if (server.request.locations) {
    server.context.err << err.str();
    return 2;
  }
  server.placesFault = err.str();
  if (server.placesFault.starts_with("sunrise: ")) server.placesFault.erase(0, 9);
  while (!server.placesFault.empty() && server.placesFault.back() == '\n')
    server.placesFault.pop_back();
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

std::string serveHelp() {
  ServeRequest unused;
  return "Serves the year as web pages to browsers and calendars: a form for the place\n"
         "and the year at /, the year sheet at /sheet.html (.pdf, .png), the chart at\n"
         "/chart.svg (.png), the exports at /export.csv (.json, .ics), a calendar of\n"
         "this year and the next to subscribe to at /calendar.ics, the cities and zones\n"
         "whose names hold a text at /places.json?q=TEXT and /zones.json?q=TEXT, the\n"
         "towns of the town file at /towns.json and ok at /health. The parameters are\n"
         "the options of the subcommands, without their dashes (year=2026&place=Zürich);\n"
         "a request is refused with the command line's message.\n"
         "\n"
         "Options of serve:\n" +
         optionsHelp(serveOptions(unused)) +
         "\n"
         "It writes 'listening on http://HOST:PORT/' to the standard error once it\n"
         "listens, then one line a request in the common log format, and ends on\n"
         "SIGTERM or SIGINT once the requests in flight are answered.\n"
         "Exit status: 0 ended by a signal, 1 it could not listen, 2 a bad option or a\n"
         "locations file that cannot be read.\n";
}

std::vector<Option> serveOptionList() {
  ServeRequest unused;
  return spellingsOf(serveOptions(unused));
}

int serveSubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  auto server = std::make_unique<Server>(context);
  server->request.settings.timeoutSeconds = defaultTimeout;
  bool help = false;
  if (std::string complaint = parseOptions(arguments, serveOptions(server->request), help);
      !complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  if (help) {
    context.out << subcommandUsage("serve");
    return finishStandardOutput(context.out, context.err);
  }
  if (const int status = loadPlaces(*server); status != 0) return status;

  web::WebSources sources;
  Server& s = *server;
  sources.run = [&s](const web::CommandCall& call) { return runCommand(s, call); };
  sources.optionsOf = optionNamesOf;
  sources.places = &s.places;
  sources.placesFault = s.placesFault;
  sources.towns = [&s](std::vector<web::SavedTown>& towns, std::string& fault) {
    return savedTowns(s, towns, fault);
  };
  sources.clock = [&context] { return timeNow(context); };

  // The threads of the server are started with the stop signals held, so
  // that only the wait below takes them.
  platform::holdStopSignals();
  platform::Status started;
  std::unique_ptr<platform::HttpServer> http = platform::startHttpServer(
      s.request.settings,
      [&sources](const platform::HttpRequest& request) {
        return web::webResponse(request, sources);
      },
      [&s](const platform::HttpExchange& exchange) {
        const std::string line = web::accessLogLine(exchange);
        std::lock_guard lock(s.log);
        s.context.err << line << std::flush;
      },
      [&s](const std::string& message) {
        std::lock_guard lock(s.log);
        s.context.err << programName << ": " << places::safeText(message) << "\n" << std::flush;
      },
      started);
  if (!http) {
    context.err << programName << ": " << places::safeText(started.message) << "\n";
    return 1;
  }
  const std::string& host = s.request.settings.host;
  const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  {
    std::lock_guard lock(s.log);
    context.err << "listening on http://" << shownHost << ":" << http->port() << "/\n"
                << std::flush;
  }
  platform::waitForStopSignal();
  http->stop(stopGrace);
  return 0;
}
