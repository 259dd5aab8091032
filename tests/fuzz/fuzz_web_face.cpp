// The web face as any request (the input split at NUL bytes: the method,
// the path, then NAME=VALUE parameters up to an empty piece, then header
// fields NAME:VALUE), with a program whose commands answer with the rest of
// the input as their output and message. No answer may lack its type and
// security fields, carry a line break in a header field, or show a text
// of the request unescaped on a page.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "web/web_face.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> pieces;
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    pieces.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  if (pieces.size() < 2 || pieces.size() > 40) return 0;
  platform::HttpRequest request;
  request.method = pieces[0];
  request.path = pieces[1];
  std::size_t i = 2;
  for (; i < pieces.size() && !pieces[i].empty(); ++i) {
    const std::size_t equals = pieces[i].find('=');
    request.query.emplace_back(pieces[i].substr(0, equals),
                               equals == std::string::npos ? "" : pieces[i].substr(equals + 1));
  }
  for (++i; i < pieces.size(); ++i) {
    const std::size_t colon = pieces[i].find(':');
    request.headers.emplace_back(pieces[i].substr(0, colon),
                                 colon == std::string::npos ? "" : pieces[i].substr(colon + 1));
  }
  const std::string said = pieces.back();
  web::WebSources sources;
  sources.run = [&said](const web::CommandCall&) {
    const int status = said.empty() ? 0 : said[0] % 3;
    return web::CommandRun{status, said, "sunrise: " + said + "\n", "<body>" + said};
  };
  sources.optionsOf = [](std::string_view) {
    return std::vector<std::string>{"--year", "--town", "--place", "--saved", "--events"};
  };
  sources.towns = [&said](std::vector<web::SavedTown>& towns, std::string&) {
    towns.push_back({1, said});
    return true;
  };
  sources.clock = [] { return std::chrono::system_clock::time_point{}; };
  const platform::HttpResponse r = web::webResponse(request, sources);
  bool typed = false, policy = false;
  for (const auto& [name, value] : r.headers) {
    if (value.find_first_of("\r\n") != std::string::npos) std::abort();
    typed = typed || name == "Content-Type";
    policy = policy || name == "Content-Security-Policy";
  }
  if (!typed || !policy || r.status < 200 || r.status > 599) std::abort();
  // A refusal's page shows the request's texts escaped.
  if (r.status >= 400 && r.body.starts_with("<!DOCTYPE") &&
      r.body.find("<script") != std::string::npos)
    std::abort();
  return 0;
}
