// The HTTP/1.1 server of the web face, on libmicrohttpd: it listens, reads
// requests with the library's own parser, measures what the web face's
// limits need, hands each request to the handler and sends its response;
// and the stop signals a server ends on.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/http_exchange.h"
#include "platform/status.h"

namespace platform {

struct HttpSettings {
  std::string host = "127.0.0.1";  // a numeric address or a host name
  std::uint16_t port = 8080;       // 0: a free port
  int threads = 4;                 // that read requests and run the handler
  // Connections open at once before a request is answered 503 at once, and
  // beyond a few more the library turns them away.
  int connections = 64;
  int timeoutSeconds = 30;  // an idle connection is closed after this
};

// What the server reports beside the requests: the library's own messages.
using HttpFaultLog = std::function<void(const std::string& message)>;
using HttpAccessLog = std::function<void(const HttpExchange& exchange)>;

class HttpServer {
 public:
  virtual ~HttpServer() = default;
  // The port it listens on (the one chosen when 0 was asked).
  virtual std::uint16_t port() const = 0;
  // Takes no more connections, lets the requests in flight finish (for at
  // most `grace`), then closes every connection.
  virtual void stop(std::chrono::milliseconds grace) = 0;
};

// A server listening on `settings.host`:`settings.port`, its threads
// started; null with the reason in `status` when it cannot listen. The
// handler runs on the server's threads, several at once. A request holds
// `busy` when more connections are open than `settings.connections`.
std::unique_ptr<HttpServer> startHttpServer(const HttpSettings& settings,
                                            std::function<HttpResponse(const HttpRequest&)> handler,
                                            HttpAccessLog access, HttpFaultLog fault,
                                            Status& status);

// The server in its module ("sunrise-http.so"), which the program loads only
// for "sunrise serve": no other command starts with the HTTP library and the
// TLS libraries it brings.
struct HttpModule {
  std::unique_ptr<HttpServer> (*start)(const HttpSettings& settings,
                                       std::function<HttpResponse(const HttpRequest&)> handler,
                                       HttpAccessLog access, HttpFaultLog fault, Status& status);
};
inline constexpr const char* httpEntryPoint = "sunrise_http";
// The module, loaded if need be; null with the reason in `fault`.
using HttpLoader = std::function<const HttpModule*(std::string& fault)>;

// Holds SIGTERM and SIGINT back from this thread and from the threads it
// starts afterwards, so that waitForStopSignal receives them: call it
// before startHttpServer.
void holdStopSignals();
// Waits for SIGTERM or SIGINT; returns the signal's number.
int waitForStopSignal();

}  // namespace platform
