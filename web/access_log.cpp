// The common log format.
#include "web/access_log.h"

#include <date/date.h>

#include <chrono>

namespace web {

namespace {

std::string logged(std::string_view text) {
  constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string accessLogLine(const platform::HttpExchange& exchange) {
  const date::sys_seconds time{std::chrono::seconds{exchange.time}};
  return logged(exchange.client) + " - - [" + date::format("%d/%b/%Y:%H:%M:%S +0000", time) +
         "] \"" + logged(exchange.method) + " " + logged(exchange.target) + " " +
         logged(exchange.version) + "\" " + std::to_string(exchange.status) + " " +
         (exchange.bytes == 0 ? std::string("-") : std::to_string(exchange.bytes)) + "\n";
}

}  // namespace web
