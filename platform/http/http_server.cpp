// The HTTP server on libmicrohttpd: a listening socket of our own (so that a
// host name, IPv6 and port 0 work alike), the library's thread pool, and the
// count of connections and of requests in flight.
#include "platform/http/http_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace platform {

namespace {

// More connections than this beyond the served ones are turned away by the
// library without an answer: a 503 costs little, but not nothing.
constexpr unsigned spareConnections = 16;
// The memory of one connection: the request line and the header fields
// must fit in it beside the library's own; what is longer is refused by the
// library (414 or 431) before the web face sees it.
constexpr std::size_t connectionMemory = 64 * 1024;

// One open connection, for the deadline of the request it is reading: a
// client that sends its request too slowly is cut off even when each byte
// comes before the idle timeout.
struct ConnectionRecord {
  int socket = -1;
  std::chrono::steady_clock::time_point since;  // the request began to come
  bool reading = true;                          // the request is still coming (not being answered)
};

// What one request carries from its first line to its end.
struct RequestRecord {
  HttpExchange exchange;
  bool headersRead = false;  // the handler was called once: the header fields are in
  bool answered = false;
};

std::string addressText(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = "-";
  if (address == nullptr) return text;
  if (address->sa_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  else if (address->sa_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
              sizeof text);
  return text;
}

class MhdServer final : public HttpServer {
 public:
  MhdServer(std::function<HttpResponse(const HttpRequest&)> handler, HttpAccessLog access,
            HttpFaultLog fault, int served, int timeoutSeconds)
      : handler_(std::move(handler)),
        access_(std::move(access)),
        fault_(std::move(fault)),
        served_(served),
        deadline_(timeoutSeconds) {}

  ~MhdServer() override { stop(std::chrono::milliseconds{0}); }

  Status listen(const HttpSettings& settings) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(settings.port);
    if (const int error = getaddrinfo(settings.host.c_str(), port.c_str(), &hints, &found);
        error != 0)
      return Status::failure("cannot listen on " + settings.host + ": " + gai_strerror(error));
    std::string why = "no address";
    for (addrinfo* a = found; a != nullptr; a = a->ai_next) {
      const int s = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
      if (s < 0) {
        why = std::strerror(errno);
        continue;
      }
      const int on = 1;
      setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
      if (bind(s, a->ai_addr, a->ai_addrlen) == 0 && ::listen(s, SOMAXCONN) == 0) {
        socket_ = s;
        break;
      }
      why = std::strerror(errno);
      close(s);
    }
    freeaddrinfo(found);
    if (socket_ < 0)
      return Status::failure("cannot listen on " + settings.host + ":" + port + ": " + why);
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    if (getsockname(socket_, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
      port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                                : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);

    daemon_ = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_ITC | MHD_USE_AUTO | MHD_USE_ERROR_LOG, 0,
        nullptr, nullptr, &MhdServer::answer, this, MHD_OPTION_EXTERNAL_LOGGER,
        &MhdServer::libraryMessage, this, MHD_OPTION_LISTEN_SOCKET,
        static_cast<MHD_socket>(socket_), MHD_OPTION_THREAD_POOL_SIZE,
        static_cast<unsigned>(settings.threads), MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned>(served_) + spareConnections, MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned>(settings.timeoutSeconds), MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        connectionMemory, MHD_OPTION_STRICT_FOR_CLIENT, 1, MHD_OPTION_URI_LOG_CALLBACK,
        &MhdServer::begin, this, MHD_OPTION_NOTIFY_COMPLETED, &MhdServer::complete, this,
        MHD_OPTION_NOTIFY_CONNECTION, &MhdServer::connection, this, MHD_OPTION_END);
    if (daemon_ == nullptr) {
      close(socket_);
      socket_ = -1;
      return Status::failure("the HTTP server could not be started");
    }
    watchdog_ = std::thread([this] { cutSlowClients(); });
    return Status::success();
  }

  std::uint16_t port() const override { return port_; }

  void stop(std::chrono::milliseconds grace) override {
    if (daemon_ == nullptr) return;
    const MHD_socket listening = MHD_quiesce_daemon(daemon_);
    if (listening != MHD_INVALID_SOCKET) close(listening);
    {
      std::unique_lock lock(mutex_);
      finished_.wait_for(lock, grace, [this] { return inFlight_ == 0; });
    }
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    finished_.notify_all();
    if (watchdog_.joinable()) watchdog_.join();
    MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    socket_ = -1;
  }

 private:
  static void* begin(void* self, const char* uri, MHD_Connection* connection) {
    auto* server = static_cast<MhdServer*>(self);
    auto* record = new RequestRecord;
    record->exchange.target = uri == nullptr ? "" : uri;
    record->exchange.time = std::chrono::duration_cast<std::chrono::seconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    record->exchange.client = addressText(info == nullptr ? nullptr : info->client_addr);
    std::lock_guard lock(server->mutex_);
    ++server->inFlight_;
    return record;
  }

  static ConnectionRecord* connectionOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info == nullptr ? nullptr : static_cast<ConnectionRecord*>(info->socket_context);
  }

  static void complete(void* self, MHD_Connection* connection, void** context,
                       MHD_RequestTerminationCode) {
    auto* server = static_cast<MhdServer*>(self);
    if (ConnectionRecord* c = connectionOf(connection)) {
      std::lock_guard lock(server->mutex_);
      c->since = std::chrono::steady_clock::now();  // the next request's time begins
      c->reading = true;
    }
    auto* record = static_cast<RequestRecord*>(*context);
    if (record == nullptr) return;
    *context = nullptr;
    if (record->answered && server->access_) server->access_(record->exchange);
    delete record;
    std::lock_guard lock(server->mutex_);
    --server->inFlight_;
    server->finished_.notify_all();
  }

  static void connection(void* self, MHD_Connection* connection, void** context,
                         MHD_ConnectionNotificationCode code) {
    auto* server = static_cast<MhdServer*>(self);
    std::lock_guard lock(server->mutex_);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
      ++server->open_;
      auto* c = new ConnectionRecord;
      const MHD_ConnectionInfo* info =
          MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
      c->socket = info == nullptr ? -1 : info->connect_fd;
      c->since = std::chrono::steady_clock::now();
      server->connections_.insert(c);
      *context = c;
    } else {
      --server->open_;
      auto* c = static_cast<ConnectionRecord*>(*context);
      server->connections_.erase(c);
      delete c;
      *context = nullptr;
    }
  }

  // Once a second: a connection whose request has been coming for longer
  // than the timeout is shut down; the library then sees it end and closes
  // it in its own thread.
  void cutSlowClients() {
    std::unique_lock lock(mutex_);
    while (!finished_.wait_for(lock, std::chrono::seconds{1}, [this] { return stopping_; })) {
      const auto now = std::chrono::steady_clock::now();
      for (ConnectionRecord* c : connections_)
        if (c->reading && c->socket >= 0 && now - c->since > deadline_)
          shutdown(c->socket, SHUT_RDWR);
    }
  }

  static void libraryMessage(void* self, const char* format, va_list arguments) {
    auto* server = static_cast<MhdServer*>(self);
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::string message = text;
    while (!message.empty() && message.back() == '\n') message.pop_back();
    if (server->fault_) server->fault_(message);
  }

  static MHD_Result collect(void* into, MHD_ValueKind, const char* key, std::size_t keySize,
                            const char* value, std::size_t valueSize) {
    static_cast<HttpFields*>(into)->emplace_back(
        std::string(key, keySize),
        value == nullptr ? std::string() : std::string(value, valueSize));
    return MHD_YES;
  }

  static MHD_Result answer(void* self, MHD_Connection* connection, const char* url,
                           const char* method, const char* version, const char*,
                           std::size_t* uploadSize, void** context) {
    auto* server = static_cast<MhdServer*>(self);
    auto* record = static_cast<RequestRecord*>(*context);
    if (record == nullptr) return MHD_NO;
    if (ConnectionRecord* c = connectionOf(connection)) {
      std::lock_guard lock(server->mutex_);
      c->reading = false;  // the request is in: its answer takes what it takes
    }
    const bool readable = std::strcmp(method, "GET") == 0 || std::strcmp(method, "HEAD") == 0;
    if (record->answered || (readable && *uploadSize != 0)) {
      *uploadSize = 0;  // a body is read and dropped
      return MHD_YES;
    }
    // A GET is answered once the whole request is in, so that the
    // connection stays open for the next; another method at once (it is
    // refused, and its connection closed).
    if (!record->headersRead && readable) {
      record->headersRead = true;
      return MHD_YES;
    }
    HttpRequest request;
    request.method = method;
    request.path = url;
    request.targetBytes = record->exchange.target.size();
    MHD_get_connection_values_n(connection, MHD_GET_ARGUMENT_KIND, &MhdServer::collect,
                                &request.query);
    MHD_get_connection_values_n(connection, MHD_HEADER_KIND, &MhdServer::collect, &request.headers);
    for (const auto& [name, value] : request.headers)
      request.longestHeader = std::max(request.longestHeader, name.size() + value.size());
    request.busy = server->open_.load() > server->served_;
    record->exchange.method = method;
    record->exchange.version = version;

    HttpResponse response;
    try {
      response = server->handler_(request);
    } catch (const std::exception& e) {
      response = {500, {{"Content-Type", "text/plain; charset=utf-8"}}, "internal error\n"};
      if (server->fault_) server->fault_(std::string("a request failed: ") + e.what());
    }
    MHD_Response* sent = MHD_create_response_from_buffer(response.body.size(), response.body.data(),
                                                         MHD_RESPMEM_MUST_COPY);
    if (sent == nullptr) return MHD_NO;
    for (const auto& [name, value] : response.headers)
      MHD_add_response_header(sent, name.c_str(), value.c_str());
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(response.status), sent);
    MHD_destroy_response(sent);
    record->answered = true;
    record->exchange.status = response.status;
    record->exchange.bytes = response.body.size();
    if (*uploadSize != 0) *uploadSize = 0;
    return queued;
  }

  std::function<HttpResponse(const HttpRequest&)> handler_;
  HttpAccessLog access_;
  HttpFaultLog fault_;
  const int served_;
  int socket_ = -1;
  std::uint16_t port_ = 0;
  MHD_Daemon* daemon_ = nullptr;
  const std::chrono::seconds deadline_;
  std::atomic<int> open_{0};
  std::mutex mutex_;
  std::condition_variable finished_;
  int inFlight_ = 0;
  std::set<ConnectionRecord*> connections_;
  bool stopping_ = false;
  std::thread watchdog_;
};

}  // namespace

std::unique_ptr<HttpServer> startHttpServer(const HttpSettings& settings,
                                            std::function<HttpResponse(const HttpRequest&)> handler,
                                            HttpAccessLog access, HttpFaultLog fault,
                                            Status& status) {
  auto server = std::make_unique<MhdServer>(std::move(handler), std::move(access), std::move(fault),
                                            settings.connections, settings.timeoutSeconds);
  status = server->listen(settings);
  if (!status) return nullptr;
  return server;
}

}  // namespace platform
