// The routes of the web face: the limits and methods first, then one row a
// path, each naming the subcommand that makes its file.
#include "web/web_face.h"

#include <date/date.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "output/document_language.h"
#include "output/export_json.h"
#include "output/sheet_html.h"
#include "places/letters.h"
#include "places/near_zones.h"
#include "places/place_search.h"
#include "web/calendar_cache.h"
#include "web/form_page.h"
#include "zones/zone_clock.h"

namespace web {

namespace {

using platform::HttpFields;
using platform::HttpRequest;
using platform::HttpResponse;

// Nothing is loaded from elsewhere: the page's script from here, its styles
// inline, the chart inline; no frame may hold the pages.
constexpr std::string_view contentPolicy =
    "default-src 'none'; script-src 'self'; style-src 'unsafe-inline'; img-src 'self' data:; "
    "connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

constexpr std::string_view htmlType = "text/html; charset=utf-8";
constexpr std::string_view jsonType = "application/json; charset=utf-8";
constexpr std::string_view textType = "text/plain; charset=utf-8";

// The cities and zones a search lists at most; the count says how many hold the text.
constexpr std::size_t listedMatches = 20;

// Tells commandResponse which part of the CommandRun becomes the body: output takes the bytes of
// standard output, file takes those of the file the run wrote.
enum class Made { output, file };

// One path that a subcommand makes.
struct Route {
  std::string_view path;
  std::string_view command;
  // These come first on the command line. Neither --output nor --format is among parameterNames,
  // so a request cannot set them a second time.
  std::vector<std::string_view> fixed;  // the arguments the path itself gives
  std::string_view contentType;
  Made made;
  bool drawn;                                   // with cairo, Pango or libical
  std::vector<std::string_view> withheld = {};  // parameters of the command the path does not take
};

const std::vector<Route>& routes() {
  // Built at the first call and kept until the program ends, so the pointers routeOf hands out
  // stay valid. The views in the rows point at string literals, which live as long.
  static const std::vector<Route> table = {
      {"/sheet.html", "sheet", {"--output=sheet.html"}, htmlType, Made::file, true},
      {"/sheet.pdf", "sheet", {"--output=sheet.pdf"}, "application/pdf", Made::file, true},
      {"/sheet.png", "sheet", {"--output=sheet.png"}, "image/png", Made::file, true},
      {"/chart.svg",
       "chart",
       {"--output=chart.svg"},
       "image/svg+xml; charset=utf-8",
       Made::file,
       true},
      {"/chart.png", "chart", {"--output=chart.png"}, "image/png", Made::file, true},
      {"/export.csv", "export", {"--format=csv"}, "text/csv; charset=utf-8", Made::output, false},
      {"/export.json", "export", {"--format=json"}, jsonType, Made::output, false},
      {"/export.ics",
       "export",
       {"--format=ics"},
       "text/calendar; charset=utf-8",
       Made::output,
       true},
      {"/today.json", "today", {"--format=json"}, jsonType, Made::output, false},
      {"/calendar.ics",
       "export",
       {"--format=ics"},
       "text/calendar; charset=utf-8",
       Made::output,
       true,
       {"year", "from", "to"}},
  };
  return table;
}

// The match is exact, so "/sheet.pdf/" finds nothing. Null means that no subcommand makes the
// path; webResponse then tries the paths it answers itself.
const Route* routeOf(std::string_view path) {
  for (const Route& r : routes())
    if (r.path == path) return &r;
  return nullptr;
}

// Both pages and refusals get these fields, since refusal builds its answer through response.
// Callers append further ones, such as Allow or Retry-After, afterwards.
HttpFields commonHeaders(std::string_view contentType) {
  return {{"Content-Type", std::string(contentType)},
          {"Content-Security-Policy", std::string(contentPolicy)},
          {"X-Content-Type-Options", "nosniff"},
          {"Referrer-Policy", "no-referrer"}};
}

HttpResponse response(int status, std::string_view contentType, std::string body) {
  return {status, commonHeaders(contentType), std::move(body)};
}

// The words serve as the heading of the HTML refusal, after the number. A status without a case
// here still gets a heading, with "Error".
std::string_view reasonOf(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 414:
      return "URI Too Long";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Error";
  }
}

// A refusal as a small page, or as JSON {"error": "..."} for a .json path.
HttpResponse refusal(int status, std::string_view path, const std::string& message) {
  // The form of the answer depends on the path's ending alone, so an unknown path such as /x.json
  // is refused in JSON too. An empty path gives the HTML page.
  if (path.ends_with(".json"))
    return response(status, jsonType, "{\"error\": " + jsonString(message) + "}\n");
  return response(
      status, htmlType,
      messagePage(std::to_string(status) + " " + std::string(reasonOf(status)), message));
}

// The command's message without the program's name before it and the hint
// to its --help after it: what a reader of the page needs.
std::string pageMessage(const std::string& err) {
  // "sunrise: bad year\nTry 'sunrise export --help'\n" becomes "bad year": the first line loses
  // the prefix, the second is left out whole.
  const std::string prefix = "sunrise: ";
  std::string message;
  std::size_t start = 0;
  while (start < err.size()) {
    std::size_t end = err.find('\n', start);
    // A last line without a newline counts as a line too; start then passes err.size() and the
    // loop ends.
    if (end == std::string::npos) end = err.size();
    std::string line = err.substr(start, end - start);
    start = end + 1;
    if (line.starts_with("Try 'sunrise")) continue;
    if (line.starts_with(prefix)) line.erase(0, prefix.size());
    // The newline goes between kept lines, so the message does not end in one when the hint after
    // it is dropped. Empty lines before the first text vanish as well.
    if (!message.empty()) message += '\n';
    message += line;
  }
  return message;
}

// Works on bytes, not characters: the two UTF-8 bytes C3 BC of a "ü" become "%C3%BC", and a space
// becomes "%20". The result can stand in a query without its own "&", "=" or "#" being read as a
// separator.
std::string percentEncoded(std::string_view text) {
  constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    // Where char is signed, a byte from 0x80 up is negative, and its shifted value would index
    // before the start of hex.
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0xf];
    }
  }
  return out;
}

// The given parameters (names checked, empty ones left out) in the order sent.
struct Parameters {
  HttpFields given;
  // Empty when the parameters are accepted. When it is set, given holds just what came before the
  // mistake and is not to be used.
  std::string complaint;
};

// The parameters a path takes: the command line's options of its
// subcommand among the parameter names, without the withheld ones.
std::vector<std::string> takenBy(const Route& route, const WebSources& sources) {
  // The result keeps the order of parameterNames, not that of the command's options. An option of
  // the command that is missing from parameterNames cannot be given by a request.
  std::vector<std::string> taken;
  const std::vector<std::string> options = sources.optionsOf(route.command);
  for (std::string_view name : parameterNames) {
    // Withheld names are dropped before the options are looked at: export may well have --year,
    // yet /calendar.ics refuses year= because commandResponse sets the years itself.
    if (std::find(route.withheld.begin(), route.withheld.end(), name) != route.withheld.end())
      continue;
    if (std::find(options.begin(), options.end(), "--" + std::string(name)) != options.end())
      taken.emplace_back(name);
  }
  return taken;
}

// An unknown parameter is refused as the command line refuses an unknown
// option, and one given twice too (the command line takes the last; a link
// that names a year twice is a mistake worth saying). An empty value counts
// as not given, as an empty field of the form.
Parameters readParameters(const HttpRequest& request, const std::vector<std::string>& taken) {
  Parameters p;
  for (const auto& [name, value] : request.query) {
    // The name is checked before the value, so an unknown parameter is refused even when it is
    // empty.
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
      p.complaint = "unknown parameter '" + places::safeText(name) + "'";
      return p;
    }
    // Skipped before the search for a repeat, so "year=&year=2026" is accepted as 2026 given once.
    if (value.empty()) continue;
    for (const auto& [seen, unused] : p.given) {
      if (seen == name) {
        p.complaint = "the parameter '" + name + "' is given twice";
        return p;
      }
    }
    p.given.emplace_back(name, value);
  }
  return p;
}

// Carries a request's parameters over to another path and drops those that path does not take.
// With year=2026 and lang=de given, /calendar.ics gets "?lang=de"; with nothing left the result is
// empty, without a "?".
std::string queryOf(const HttpFields& given, const std::vector<std::string>& taken) {
  std::string query;
  for (const auto& [name, value] : given) {
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) continue;
    // Only the value is encoded: the name has just been found in taken, whose names consist of
    // letters and hyphens.
    query += (query.empty() ? "?" : "&") + name + "=" + percentEncoded(value);
  }
  return query;
}

// A host name as a client may send it in Host: letters, digits, dots,
// hyphens, a port, an IPv6 address in brackets; anything else is not
// written into a link.
bool plainHost(std::string_view host) {
  // An empty host is what headerOf gives for a request without Host, so the link that needs one is
  // then left out.
  if (host.empty() || host.size() > 255) return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == ':' || c == '[' || c == ']';
  });
}

// Field names are compared without regard to case, as HTTP requires. The first field of that name
// counts, and an absent field looks the same as an empty one.
std::string headerOf(const HttpRequest& request, std::string_view name) {
  for (const auto& [field, value] : request.headers) {
    // The comparison below reads as many characters from name as field has, so the lengths must be
    // equal first.
    if (field.size() != name.size()) continue;
    if (std::equal(field.begin(), field.end(), name.begin(),
                   [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
      return value;
  }
  return "";
}

// The words of the sheet's links, in English as the catalogs name them.
constexpr std::string_view chartLink = "chart";
constexpr std::string_view subscribeLink = "subscribe (this year and the next)";
constexpr std::string_view otherPlaceLink = "another place";

// The language a page says it is in (its <html lang="...">), as the
// sources read it; English without one.
DocumentLanguage pageLanguage(const std::string& page, const WebSources& sources) {
  constexpr std::string_view mark = "<html lang=\"";
  const std::size_t at = page.find(mark);
  // The sources may come without a language function, and calling an empty std::function throws.
  if (at == std::string::npos || !sources.language) return englishLanguage();
  // Without a closing quote, end is npos and the code below runs to the end of the page; such a
  // text is no known language, so English is used.
  const std::size_t end = page.find('"', at + mark.size());
  const std::string code = page.substr(at + mark.size(), end - at - mark.size());
  // The source is asked only for codes in documentLanguages, and not for "en", whose words are
  // already here.
  if (code == "en" || std::find(documentLanguages.begin(), documentLanguages.end(), code) ==
                          documentLanguages.end())
    return englishLanguage();
  return sources.language(code);
}

// The links of the sheet's page to the same year in the other forms, in the
// page's language.
std::string sheetLinks(const HttpRequest& request, const HttpFields& given,
                       const WebSources& sources, const DocumentLanguage& language) {
  std::string links;
  // The path must be one in the table of routes, since the row found for it is dereferenced
  // without a check. A new link needs its row first.
  auto link = [&](std::string_view path, std::string_view text) {
    const Route* route = routeOf(path);
    // Without the leading slash the address is relative to the sheet's own, so the links still
    // work where the pages are served under a folder.
    const std::string href = std::string(path.substr(1)) + queryOf(given, takenBy(*route, sources));
    // The escaping is needed even though the values are percent-encoded: the "&" between two
    // parameters has a meaning of its own in HTML.
    links += "<a href=\"" + htmlEscaped(href) + "\">" + htmlEscaped(text) + "</a>\n";
  };
  link("/sheet.pdf", "PDF");
  link("/sheet.png", "PNG");
  link("/chart.svg", translated(language, chartLink));
  link("/export.csv", "CSV");
  link("/export.json", "JSON");
  link("/export.ics", "iCalendar");
  // The route withholds year, from and to, so the subscription does not carry the sheet's year and
  // moves on with the calendar.
  const std::string calendarQuery = queryOf(given, takenBy(*routeOf("/calendar.ics"), sources));
  const std::string host = headerOf(request, "Host");
  // A webcal: address must name its host, and the request's Host field is the only source of it
  // here. If the field is missing or has other characters, just this link is left out.
  if (plainHost(host))
    links += "<a href=\"" + htmlEscaped("webcal://" + host + "/calendar.ics" + calendarQuery) +
             "\">" + htmlEscaped(translated(language, subscribeLink)) + "</a>\n";
  links += "<a href=\"./\">" + htmlEscaped(translated(language, otherPlaceLink)) + "</a>\n";
  return "<nav class=\"links\" style=\"display:flex;flex-wrap:wrap;gap:0.4em 1.2em;"
         "margin:0 0 0.8em\">\n<style>@media print { nav.links { display: none; } }</style>\n" +
         links + "</nav>\n";
}

// Puts the links right after the opening body tag, whatever attributes it has. A page without a
// complete body tag is returned unchanged.
std::string withLinks(std::string page, const std::string& links) {
  const std::size_t body = page.find("<body");
  const std::size_t open = body == std::string::npos ? body : page.find('>', body);
  if (open == std::string::npos) return page;
  page.insert(open + 1, "\n" + links);
  return page;
}

// Gives the fixed arguments first, then the request's own in the order sent.
std::vector<std::string> argumentsOf(const Route& route, const HttpFields& given) {
  std::vector<std::string> arguments;
  for (std::string_view a : route.fixed) arguments.emplace_back(a);
  // --NAME=VALUE in one argument: a value is never read as an option.
  for (const auto& [name, value] : given) arguments.push_back("--" + name + "=" + value);
  return arguments;
}

// Checks the parameters against what the route takes, fills in the language, runs the subcommand,
// and turns its exit status into an answer. The run happens only after the parameters are
// accepted.
HttpResponse commandResponse(const HttpRequest& request, const Route& route,
                             const WebSources& sources) {
  const std::vector<std::string> taken = takenBy(route, sources);
  const Parameters parameters = readParameters(request, taken);
  if (!parameters.complaint.empty()) return refusal(400, route.path, parameters.complaint);
  const bool calendar = route.path == "/calendar.ics";
  // A copy that may gain a lang. The links of the sheet are built from it as well, so they keep
  // the language chosen from the browser's header.
  HttpFields given = parameters.given;
  // Without lang=, the documents are in the browser's language where they
  // can be; without that, as the command writes them.
  const bool langGiven =
      std::any_of(given.begin(), given.end(), [](const auto& p) { return p.first == "lang"; });
  // The lang is added only where the subcommand has that option; the others would refuse it as
  // unknown.
  if (!langGiven && std::find(taken.begin(), taken.end(), "lang") != taken.end())
    if (const std::string lang = preferredLanguage(headerOf(request, "Accept-Language"));
        !lang.empty())
      given.emplace_back("lang", lang);
  // The clock is read once here, so the years of the calendar and the run itself go by the same
  // instant.
  CommandCall call{route.command, argumentsOf(route, given), sources.clock(), route.drawn};
  if (calendar) {
    // This year and the next, stamped with the first instant of this year:
    // the same calendar all year long, until the year turns.
    const CalendarYears years = calendarYears(call.now);
    // The route withholds from and to, so these two cannot meet values from the request.
    call.arguments.push_back("--from=" + years.from);
    call.arguments.push_back("--to=" + years.to);
    // Replaced only after the years have been worked out from the real time. The stamp is also
    // what cachedCalendar gets below, in place of the moment of the request.
    call.now = years.stamp;
  }
  const CommandRun run = sources.run(call);
  // Status 2 means the command refused its arguments, which is the request's mistake; any other
  // failure is reported as the server's.
  if (run.status == 2) return refusal(400, route.path, pageMessage(run.err));
  if (run.status != 0) return refusal(500, route.path, pageMessage(run.err));
  std::string body = route.made == Made::file ? run.file : run.out;
  if (route.path == "/sheet.html")
    body = withLinks(std::move(body),
                     sheetLinks(request, given, sources, pageLanguage(body, sources)));
  HttpResponse answer = response(200, route.contentType, std::move(body));
  if (calendar) return cachedCalendar(request, std::move(answer), call.now);
  return answer;
}

// The year in UTC: at 23:30 UTC on 31 December it is still the old year, though clocks in Zurich
// already show 1 January.
int yearNow(const WebSources& sources) {
  return static_cast<int>(date::year_month_day(date::floor<date::days>(sources.clock())).year());
}

// The text of ?q=, or the refusal.
bool searchText(const HttpRequest& request, std::string& text, HttpResponse& refused) {
  // Accepts q and nothing else. Of several, the last one counts, unlike in readParameters, which
  // refuses a repeat. The caller may use text only after true and refused only after false.
  bool given = false;
  for (const auto& [name, value] : request.query) {
    if (name != "q") {
      refused = refusal(400, request.path, "unknown parameter '" + places::safeText(name) + "'");
      return false;
    }
    text = value;
    given = true;
  }
  // "q=" is treated like no q at all, so the searches below are not run with an empty text.
  if (!given || text.empty()) {
    refused = refusal(400, request.path, request.path.substr(1) + " needs q=TEXT");
    return false;
  }
  return true;
}

std::string jsonList(const std::vector<std::string>& items) {
  std::string list = "[";
  // The separator goes before each item but the first, which leaves no trailing comma, something
  // JSON does not allow. No items give "[]".
  for (std::size_t i = 0; i < items.size(); ++i) list += (i ? ", " : "") + jsonString(items[i]);
  return list + "]";
}

// Six decimals at all times: 47.3769 becomes "47.376900".
std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

HttpResponse placesResponse(const HttpRequest& request, const WebSources& sources) {
  std::string text;
  HttpResponse refused;
  if (!searchText(request, text, refused)) return refused;
  if (sources.places == nullptr || sources.places->empty())
    return refusal(400, request.path, sources.placesFault);
  // Checked before the search, so a text of punctuation alone gets an explanation in place of an
  // empty list.
  if (!places::hasLetterOrDigit(text))
    return refusal(
        400, request.path,
        "'" + places::safeText(text) + "' names no city: a city's name has a letter or a digit.");
  const std::vector<places::Place>& all = *sources.places;
  // Indexes into all, not copies of the places. The whole list is kept because its size is the
  // count reported, even when only some are shown.
  const std::vector<std::size_t> found = places::placesContaining(all, text);
  std::string cities;
  // With 57 matches, 20 cities are written while "count" says 57, so a reader can tell that the
  // list was cut.
  for (std::size_t i = 0; i < found.size() && i < listedMatches; ++i) {
    const places::Place& p = all[found[i]];
    std::string choose = places::choosingName(all, found[i]);
    if (places::choosePlace(all, p.name).outcome == places::PlaceChoice::Outcome::chosen)
      choose = p.name;
    cities += std::string(i ? ",\n  " : "\n  ") + "{\"name\": " + jsonString(p.name) +
              ", \"state\": " + jsonString(p.state) + ", \"country\": " + jsonString(p.country) +
              ", \"place\": " + jsonString(choose) + ", \"latitude\": " + numberText(p.latitude) +
              ", \"longitude\": " + numberText(p.longitude) + ", \"zone\": " + jsonString(p.zone) +
              "}";
  }
  // Similar names are looked up only when nothing holds the text; otherwise "near" is an empty
  // list, so the member is there in both cases.
  const std::vector<std::string> near =
      found.empty() ? places::nearNames(all, text) : std::vector<std::string>{};
  return response(200, jsonType,
                  "{\"q\": " + jsonString(places::safeText(text)) +
                      ", \"count\": " + std::to_string(found.size()) + ", \"cities\": [" + cities +
                      (cities.empty() ? "" : "\n") + "], \"near\": " + jsonList(near) + "}\n");
}

std::string offsetText(std::int32_t seconds) {
  // The sign is split off first because division and remainder of a negative number would give
  // negative parts.
  const char sign = seconds < 0 ? '-' : '+';
  const std::int32_t a = seconds < 0 ? -seconds : seconds;
  char text[16];
  // -12600 seconds: a is 12600, 12600 / 3600 is 3, and 12600 / 60 % 60 is 210 % 60, that is 30,
  // which gives "-03:30". Seconds beyond the full minute are dropped.
  std::snprintf(text, sizeof text, "%c%02d:%02d", sign, a / 3600, a / 60 % 60);
  return text;
}

HttpResponse zonesResponse(const HttpRequest& request, const WebSources& sources) {
  std::string text;
  HttpResponse refused;
  if (!searchText(request, text, refused)) return refused;
  const int year = yearNow(sources);
  // The zones come sorted by name, so the cut to listedMatches below keeps the first ones of the
  // alphabet.
  const ZoneListing listing = listZones(places::searchedZoneText(text), year);
  if (listing.fault != ZoneFault::none) return refusal(400, request.path, listing.message);
  std::string zones;
  for (std::size_t i = 0; i < listing.zones.size() && i < listedMatches; ++i) {
    const ZoneSummary& z = listing.zones[i];
    // "summertime" has three values: null says that the zone's clock changes are not known for
    // this year, which is not the same as false. It is true when any part of the year has
    // summertime.
    zones += std::string(i ? ",\n  " : "\n  ") +
             "{\"name\": " + jsonString(places::printableZone(z.name)) +
             ", \"standardOffset\": " + jsonString(offsetText(z.standardOffsetSeconds)) +
             ", \"summertime\": " +
             (!z.known       ? "null"
              : z.summertime ? "true"
                             : "false") +
             "}";
  }
  const std::vector<std::string> near =
      listing.zones.empty() ? places::nearZones(text, year) : std::vector<std::string>{};
  return response(
      200, jsonType,
      "{\"q\": " + jsonString(places::safeText(text)) + ", \"year\": " + std::to_string(year) +
          ", \"count\": " + std::to_string(listing.zones.size()) + ", \"zones\": [" + zones +
          (zones.empty() ? "" : "\n") + "], \"near\": " + jsonList(near) + "}\n");
}

HttpResponse townsResponse(const HttpRequest& request, const WebSources& sources) {
  // This path takes no parameters, so the first one sent is named and refused, even with an empty
  // value.
  if (!request.query.empty())
    return refusal(400, request.path,
                   "unknown parameter '" + places::safeText(request.query.front().first) + "'");
  std::vector<SavedTown> towns;
  std::string fault;
  // Unlike the form, which does without the towns, this path has nothing else to give, so a failed
  // read is an error.
  if (!sources.towns || !sources.towns(towns, fault)) return refusal(500, request.path, fault);
  std::string list;
  for (std::size_t i = 0; i < towns.size(); ++i)
    list += std::string(i ? ",\n  " : "\n  ") + "{\"number\": " + std::to_string(towns[i].number) +
            ", \"name\": " + jsonString(places::safeText(towns[i].name)) + "}";
  return response(200, jsonType, "{\"towns\": [" + list + (list.empty() ? "" : "\n") + "]}\n");
}

HttpResponse formResponse(const HttpRequest& request, const WebSources& sources) {
  if (!request.query.empty())
    return refusal(400, request.path,
                   "unknown parameter '" + places::safeText(request.query.front().first) + "'");
  std::vector<SavedTown> towns;
  std::string fault;
  if (sources.towns) sources.towns(towns, fault);  // the form is shown without them
  // The form is given the browser's preferred language, or an empty one when none of those asked
  // for is available.
  return response(
      200, htmlType,
      formPage(yearNow(sources), towns, preferredLanguage(headerOf(request, "Accept-Language"))));
}

}  // namespace

// "de-CH,de;q=0.9,en;q=0.8" is split at the commas: the first item has no weight and counts 1, so
// "de" leads, and 0.9 and 0.8 do not beat it.
std::string preferredLanguage(std::string_view acceptLanguage) {
  std::string best;
  double bestWeight = 0;
  for (std::size_t start = 0; start < acceptLanguage.size();) {
    std::size_t end = acceptLanguage.find(',', start);
    if (end == std::string_view::npos) end = acceptLanguage.size();
    std::string_view item = acceptLanguage.substr(start, end - start);
    start = end + 1;
    double weight = 1;
    if (const std::size_t q = item.find(";q="); q != std::string_view::npos) {
      // strtod needs text that ends in a null character, which a view into the header does not
      // have.
      const std::string number(item.substr(q + 3));
      char* rest = nullptr;
      weight = std::strtod(number.c_str(), &rest);
      // No digits were read: the item is given weight 0, which rules it out below.
      if (rest == number.c_str()) weight = 0;
      item = item.substr(0, q);
    }
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    // Only the part before the first hyphen counts, so "de-CH" and "de-AT" both ask for "de".
    // Without a hyphen the whole item is taken.
    std::string code(item.substr(0, item.find('-')));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool known = std::find(documentLanguages.begin(), documentLanguages.end(), code) !=
                       documentLanguages.end();
    // The comparison is strict: of equal weights the earlier item stays, and a weight of 0, which
    // in HTTP means "not acceptable", never beats the starting value.
    if (known && weight > bestWeight) {
      best = code;
      bestWeight = weight;
    }
  }
  return best;
}

// The order of the checks matters: load, sizes and method come before any path, so a request
// refused there runs no subcommand and reads no list.
HttpResponse webResponse(const HttpRequest& request, const WebSources& sources) {
  if (request.busy) {
    HttpResponse busy = refusal(503, request.path, "the server is busy: try again in a moment");
    busy.headers.emplace_back("Retry-After", "1");
    busy.headers.emplace_back("Connection", "close");
    return busy;
  }
  // A target of exactly 8192 bytes still passes. The refusal gets an empty path and so comes as an
  // HTML page, whatever was asked for.
  if (request.targetBytes > longestTarget)
    return refusal(
        414, "",
        "the request's address is longer than " + std::to_string(longestTarget) + " bytes");
  if (request.longestHeader > longestHeaderField)
    return refusal(431, "",
                   "a header field of the request is longer than " +
                       std::to_string(longestHeaderField) + " bytes");
  // HEAD takes the same way as GET from here on and gets a full body from the functions called
  // below. The check comes before the paths, so a POST to an unknown path gives 405, not 404.
  if (request.method != "GET" && request.method != "HEAD") {
    HttpResponse refused = refusal(405, request.path, "only GET and HEAD are answered here");
    // HTTP requires a 405 answer to name the methods that are allowed.
    refused.headers.emplace_back("Allow", "GET, HEAD");
    return refused;
  }
  // The paths made by a subcommand are looked up first; those below are answered without running
  // one.
  if (const Route* route = routeOf(request.path)) return commandResponse(request, *route, sources);
  if (request.path == "/") return formResponse(request, sources);
  if (request.path == "/form.js")
    return response(200, "text/javascript; charset=utf-8", std::string(formScript));
  if (request.path == "/health") return response(200, textType, "ok\n");
  if (request.path == "/places.json") return placesResponse(request, sources);
  if (request.path == "/zones.json") return zonesResponse(request, sources);
  if (request.path == "/towns.json") return townsResponse(request, sources);
  return refusal(404, request.path, "there is no page " + places::safeText(request.path) + " here");
}

}  // namespace web
