// The web face of `sunrise serve`: a request (method, path, parameters,
// header fields) in, its response (status, header fields, body) out,
// without a connection. The parameters are the command line's options under
// the same names; each file is made by running the subcommand that makes it
// with them, so a page refuses what the command line refuses, with its
// message, and gives the bytes it writes. It keeps no state.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "output/document_language.h"
#include "places/place.h"
#include "platform/http_exchange.h"

namespace web {

// One run of a subcommand for a request.
struct CommandCall {
  std::string_view command;                   // "export"
  std::vector<std::string> arguments;         // "--format=json", "--year=2026", ...
  std::chrono::system_clock::time_point now;  // the clock the command reads
  bool drawn = false;  // it draws with cairo or writes a calendar with libical
};

// What the run gave: its exit status (0 done, 1 no output, 2 refused), its
// standard output, its standard error and the bytes of the file it wrote.
struct CommandRun {
  int status = 0;
  std::string out, err, file;
};

// A town of the town file, for the form and /towns.json.
struct SavedTown {
  int number = 0;    // in the file, from 1
  std::string name;  // UTF-8
};

// What the web face takes from the program.
struct WebSources {
  std::function<CommandRun(const CommandCall& call)> run;
  // The options ("--year", ...) the subcommand takes.
  std::function<std::vector<std::string>(std::string_view command)> optionsOf;
  // The world's cities, read once; empty with `placesFault` saying why.
  const std::vector<places::Place>* places = nullptr;
  std::string placesFault;
  // The towns of the town file; false with `fault` set when it cannot be read.
  std::function<bool(std::vector<SavedTown>& towns, std::string& fault)> towns;
  std::function<std::chrono::system_clock::time_point()> clock;
  // A document language by its code, for the words the face adds to a
  // sheet's page; none: they stay in English.
  std::function<DocumentLanguage(std::string_view code)> language;
};

// The request's answer: the page, the file or the refusal.
platform::HttpResponse webResponse(const platform::HttpRequest& request, const WebSources& sources);

// The longest request target and header field served; longer ones are
// refused (414, 431).
inline constexpr std::size_t longestTarget = 8192;
inline constexpr std::size_t longestHeaderField = 8192;

// The parameters a path takes, for the tests and the manual: the command
// line's options of its subcommand among `parameterNames`.
inline constexpr std::string_view parameterNames[] = {
    "place", "saved",      "town",   "longitude", "latitude", "time-zone",
    "zone",  "summertime", "year",   "from",      "to",       "altitude",
    "model", "paper",      "events", "remind",    "lang"};

// The language of the documents a browser asks for in Accept-Language
// ("de-CH,de;q=0.9,en;q=0.8": de), the first one they can be written in in
// the order of preference; empty when there is none.
std::string preferredLanguage(std::string_view acceptLanguage);

}  // namespace web
