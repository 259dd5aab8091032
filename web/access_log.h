// The access log of the web face: one line a request in the common log
// format, as web servers write it, for the standard error.
#pragma once

#include <string>

#include "platform/http_exchange.h"

namespace web {

// `127.0.0.1 - - [04/Jan/2027:09:13:40 +0000] "GET /health HTTP/1.1" 200 3`
// and a line feed. The request line's quotes, backslashes, control bytes
// and bytes beyond ASCII are written \xHH, so that a request cannot forge
// a line or reach a terminal.
std::string accessLogLine(const platform::HttpExchange& exchange);

}  // namespace web
