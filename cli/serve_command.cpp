// "sunrise serve": the web face over HTTP. Each request's file is made by
// running the subcommand that makes it, in the server, with the request's
// parameters as its options and this server's town file and locations
// database; the server keeps nothing between requests and never writes a
// file.
#include <charconv>
#include <mutex>
#include <ostream>

#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/served_program.h"
#include "cli/subcommands.h"
#include "places/letters.h"
#include "platform/http/http_server.h"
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
      fileOption("--town-file", request.townFile,
                 "  --town-file=PATH       the town file of saved= and /towns.json, only read\n"
                 "                         (default: " +
                     std::string(townFileName) + " here)\n"),
      fileOption("--locations", request.locations,
                 "  --locations=PATH       the cities of place= and /places.json from PATH "
                 "instead\n"
                 "                         of the installed locations database\n"),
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
  ServeRequest request;
  request.settings.timeoutSeconds = defaultTimeout;
  bool help = false;
  if (std::string complaint = parseOptions(arguments, serveOptions(request), help);
      !complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  if (help) {
    context.out << subcommandUsage("serve");
    return finishStandardOutput(context.out, context.err);
  }
  ServedProgram program(context, {request.townFile, request.locations});
  if (const int status = program.load(); status != 0) return status;
  const web::WebSources& sources = program.sources();
  std::mutex log;

  // The threads of the server are started with the stop signals held, so
  // that only the wait below takes them.
  std::string moduleFault = "no web server is built in";
  const platform::HttpModule* module = context.http ? context.http(moduleFault) : nullptr;
  if (module == nullptr) {
    context.err << programName
                << ": the web server cannot be started: " << places::safeText(moduleFault) << "\n";
    return 1;
  }
  platform::holdStopSignals();
  platform::Status started;
  std::unique_ptr<platform::HttpServer> http = module->start(
      request.settings,
      [&sources](const platform::HttpRequest& asked) { return web::webResponse(asked, sources); },
      [&](const platform::HttpExchange& exchange) {
        const std::string line = web::accessLogLine(exchange);
        std::lock_guard lock(log);
        context.err << line << std::flush;
      },
      [&](const std::string& message) {
        std::lock_guard lock(log);
        context.err << programName << ": " << places::safeText(message) << "\n" << std::flush;
      },
      started);
  if (!http) {
    context.err << programName << ": " << places::safeText(started.message) << "\n";
    return 1;
  }
  const std::string& host = request.settings.host;
  const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  {
    std::lock_guard lock(log);
    context.err << "listening on http://" << shownHost << ":" << http->port() << "/\n"
                << std::flush;
  }
  platform::waitForStopSignal();
  http->stop(stopGrace);
  return 0;
}
