// One HTTP request and its response as the web face sees them, without the
// connection: what the server of platform/http/ hands to the handler and
// sends back. The bytes on the wire are parsed by the HTTP library alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method;  // "GET"
  std::string path;    // decoded, without the query: "/sheet.html"
  // The query's parameters, decoded, in the order sent; a name without "="
  // has the empty value.
  HttpFields query;
  HttpFields headers;             // as sent
  std::size_t targetBytes = 0;    // the length of the request's target as sent
  std::size_t longestHeader = 0;  // the bytes of the longest header field, name and value
  bool busy = false;              // more connections are open than the server serves at once
};

struct HttpResponse {
  int status = 200;
  HttpFields headers;  // Content-Type among them
  std::string body;
};

using HttpHandler = std::function<HttpResponse(const HttpRequest& request)>;

// One answered request, for the access log.
struct HttpExchange {
  std::string client;                   // the peer's address: "127.0.0.1", "::1"
  std::int64_t time = 0;                // when the request came, seconds since 1970 (UTC)
  std::string method, target, version;  // the request line: "GET", "/?a=b", "HTTP/1.1"
  int status = 0;
  std::size_t bytes = 0;  // of the body
};

}  // namespace platform
