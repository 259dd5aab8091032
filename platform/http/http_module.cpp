// The loadable module of the web server: one entry point that gives its
// table, with libmicrohttpd and the TLS libraries it brings.
#include "platform/http/http_server.h"

extern "C" __attribute__((visibility("default"))) const platform::HttpModule* sunrise_http();

extern "C" const platform::HttpModule* sunrise_http() {
  static const platform::HttpModule module{&platform::startHttpServer};
  return &module;
}
