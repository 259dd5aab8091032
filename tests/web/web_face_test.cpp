// The web face without a socket: a request in, its response out, with a
// program that records the commands it is asked to run.
#include "web/web_face.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "web/access_log.h"
#include "web/calendar_cache.h"

namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using namespace std::chrono;

// A program whose commands answer what the test says and note how they were called.
struct FakeProgram {
  // In order: exit code, standard output, error text and the file written. The tests change it to
  // steer the face: exit code 2 comes back as status 400 and 1 as 500, an export's body is the
  // output and a sheet's page is built from the file.
  web::CommandRun answer{0, "OUT", "", "<html><body>FILE</body></html>"};
  // Stays empty when a request is refused before its command runs, which is how the tests tell the
  // two kinds of refusal apart.
  std::vector<web::CommandCall> calls;
  // The second name is markup on purpose, so the form test can see it escaped.
  std::vector<web::SavedTown> towns = {{1, "ZÜRICH"}, {2, "<B>"}};
  // The functions capture this, so the FakeProgram must outlive the sources it hands out. For the
  // same reason a later change to answer or towns shows through sources made earlier, which the
  // language test relies on.
  web::WebSources sources() {
    web::WebSources s;
    s.run = [this](const web::CommandCall& call) {
      calls.push_back(call);
      return answer;
    };
    // Stands for the options a command accepts. --output, --locations and --town-file are listed
    // here, so when a test sees them refused as parameters, it is the face that holds them back
    // and not a gap in this list.
    s.optionsOf = [](std::string_view command) {
      std::vector<std::string> options = {"--year", "--town",   "--place",     "--saved",
                                          "--zone", "--output", "--locations", "--town-file"};
      // --paper belongs to the sheet and the date range to the export. This difference is what
      // lets the link test see paper dropped from the export's address.
      if (command == "export")
        for (const char* o : {"--from", "--to", "--events", "--remind", "--format"})
          options.emplace_back(o);
      if (command == "sheet") options.emplace_back("--paper");
      return options;
    };
    s.towns = [this](std::vector<web::SavedTown>& into, std::string&) {
      into = towns;
      return true;
    };
    // A fixed noon of 15 June 2026, so that the calendar's range of 2026 to 2027 and the year
    // offered in the form do not depend on the day the tests run.
    s.clock = [] { return sys_days{year{2026} / June / 15} + hours{12}; };
    return s;
  }
};

// The sizes, the busy flag and the headers keep their defaults; a test that needs others sets them
// on the returned request.
HttpRequest get(std::string path, platform::HttpFields query = {}) {
  HttpRequest r;
  r.method = "GET";
  r.path = std::move(path);
  r.query = std::move(query);
  return r;
}

// Compares names exactly, case included, and gives the first match. A missing field and an empty
// one both read as "".
std::string field(const HttpResponse& r, std::string_view name) {
  for (const auto& [n, v] : r.headers)
    if (n == name) return v;
  return "";
}

// The limits and the methods come before any path, and every answer,
// refusals included, carries its type and the security fields.
TEST(WebFace, LimitsAndMethodsAsATable) {
  const struct {
    std::string what;
    HttpRequest request;
    int status;
    std::string contentType;
  } cases[] = {
      {"busy",
       [] {
         // The refusal is JSON because the path ends in .json. Without the busy flag this path
         // would run the export, so the empty call list below shows that the flag is looked at
         // first.
         auto r = get("/export.json");
         r.busy = true;
         return r;
       }(),
       503, "application/json; charset=utf-8"},
      {"a target of 8 KB",
       [] {
         // The path stays short and only the count is set: the limit goes by targetBytes. 8192 is
         // still accepted, 8193 is the first value refused.
         auto r = get("/health");
         r.targetBytes = 8192;
         return r;
       }(),
       200, "text/plain; charset=utf-8"},
      {"a target over 8 KB",
       [] {
         auto r = get("/health");
         r.targetBytes = 8193;
         return r;
       }(),
       414, "text/html; charset=utf-8"},
      {"a header field over 8 KB",
       [] {
         // The same bound as for the target, but with a status of its own, 431 instead of 414.
         auto r = get("/health");
         r.longestHeader = 8193;
         return r;
       }(),
       431, "text/html; charset=utf-8"},
      {"POST",
       [] {
         auto r = get("/");
         r.method = "POST";
         return r;
       }(),
       405, "text/html; charset=utf-8"},
      {"HEAD",
       [] {
         auto r = get("/health");
         r.method = "HEAD";
         return r;
       }(),
       200, "text/plain; charset=utf-8"},
      {"an unknown path", get("/etc/passwd"), 404, "text/html; charset=utf-8"},
      {"an unknown .json path", get("/x.json"), 404, "application/json; charset=utf-8"},
      {"the form", get("/"), 200, "text/html; charset=utf-8"},
      {"its script", get("/form.js"), 200, "text/javascript; charset=utf-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new program for each row, so a command run by one request cannot be counted against the
    // next.
    FakeProgram program;
    const HttpResponse r = web::webResponse(c.request, program.sources());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(field(r, "Content-Type"), c.contentType);
    EXPECT_EQ(field(r, "X-Content-Type-Options"), "nosniff");
    EXPECT_NE(field(r, "Content-Security-Policy").find("default-src 'none'"), std::string::npos);
    EXPECT_TRUE(program.calls.empty());
  }
  // A refused method must also name the accepted ones in Allow, here for a second method besides
  // POST.
  FakeProgram program;
  auto post = get("/");
  post.method = "PUT";
  EXPECT_EQ(field(web::webResponse(post, program.sources()), "Allow"), "GET, HEAD");
}

// The parameters become the command's options, each --NAME=VALUE in one
// argument after the path's own; empty ones are left out; what the command
// does not take, what names a file and what is given twice are refused
// before it runs.
TEST(WebFace, ParametersAreTheCommandsOptions) {
  FakeProgram program;
  // The place looks like an option itself. Joined to its name as --place=--output=x it remains one
  // argument, so the command cannot take it for a separate --output.
  const HttpResponse r = web::webResponse(
      get("/export.json", {{"year", "2026"}, {"town", ""}, {"place", "--output=x"}}),
      program.sources());
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "OUT");
  ASSERT_EQ(program.calls.size(), 1u);
  EXPECT_EQ(program.calls[0].command, "export");
  EXPECT_EQ(program.calls[0].arguments,
            (std::vector<std::string>{"--format=json", "--year=2026", "--place=--output=x"}));

  // An empty body means that only the status and the missing call are checked, as for the
  // calendar, which refuses year although the export lists --year. The line break in a\nb comes
  // back as a question mark, so it cannot break up the message.
  const struct {
    std::string path;
    platform::HttpFields query;
    std::string body;
  } refused[] = {
      {"/export.json", {{"yeer", "1"}}, "{\"error\": \"unknown parameter 'yeer'\"}\n"},
      {"/export.json", {{"output", "/tmp/x"}}, "{\"error\": \"unknown parameter 'output'\"}\n"},
      {"/export.json", {{"town-file", "x"}}, "{\"error\": \"unknown parameter 'town-file'\"}\n"},
      {"/export.json", {{"locations", "x"}}, "{\"error\": \"unknown parameter 'locations'\"}\n"},
      {"/export.json", {{"format", "csv"}}, "{\"error\": \"unknown parameter 'format'\"}\n"},
      {"/export.json", {{"paper", "a4"}}, "{\"error\": \"unknown parameter 'paper'\"}\n"},
      {"/export.json",
       {{"year", "1"}, {"year", "2"}},
       "{\"error\": \"the parameter 'year' is given twice\"}\n"},
      {"/export.json", {{"a\nb", "1"}}, "{\"error\": \"unknown parameter 'a?b'\"}\n"},
      {"/calendar.ics", {{"year", "2026"}}, ""},
  };
  for (const auto& c : refused) {
    // Takes the first parameter as the label, so each row needs at least one.
    SCOPED_TRACE(c.query.front().first);
    FakeProgram p;
    const HttpResponse answer = web::webResponse(get(c.path, c.query), p.sources());
    EXPECT_EQ(answer.status, 400);
    if (!c.body.empty()) {
      EXPECT_EQ(answer.body, c.body);
    }
    EXPECT_TRUE(p.calls.empty());
  }
}

// The command's refusal is the page's, without the program's name and the
// hint to --help; its failure to write is 500.
TEST(WebFace, RefusalsCarryTheCommandsMessage) {
  FakeProgram program;
  // Only the middle of this text may reach the client: the leading "sunrise: " and the whole
  // second line are cut off.
  program.answer = {2, "",
                    "sunrise: --year must be a year, not '<x>'\nTry 'sunrise export --help' "
                    "for the options.\n",
                    ""};
  HttpResponse r = web::webResponse(get("/export.json", {{"year", "<x>"}}), program.sources());
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(r.body, "{\"error\": \"--year must be a year, not '<x>'\"}\n");
  // The same refusal on an HTML page: the quotes and angle brackets of the typed value must arrive
  // as entities, and the raw <x> must appear nowhere.
  r = web::webResponse(get("/sheet.html", {{"year", "<x>"}}), program.sources());
  EXPECT_EQ(r.status, 400);
  EXPECT_NE(r.body.find("--year must be a year, not &#39;&lt;x&gt;&#39;"), std::string::npos)
      << r.body;
  EXPECT_EQ(r.body.find("<x>"), std::string::npos);
  program.answer = {1, "", "sunrise: the chart could not be drawn\n", ""};
  r = web::webResponse(get("/chart.png"), program.sources());
  EXPECT_EQ(r.status, 500);
}

// The sheet's page links to the other forms with the same parameters, each
// path with those it takes; the calendar's webcal:// link only for a plain Host.
TEST(WebFace, SheetPageLinksToTheOtherForms) {
  FakeProgram program;
  HttpRequest request =
      get("/sheet.html", {{"town", "A & B"}, {"paper", "letter"}, {"year", "2027"}});
  request.headers = {{"Host", "sun.example:8080"}};
  HttpResponse r = web::webResponse(request, program.sources());
  EXPECT_EQ(program.calls.at(0).arguments,
            (std::vector<std::string>{"--output=sheet.html", "--town=A & B", "--paper=letter",
                                      "--year=2027"}));
  // Two encodings are stacked here: the value A & B is percent-encoded for the address, then the &
  // between parameters becomes &amp; for the HTML. The export link loses paper, and the calendar
  // link loses both paper and year.
  for (const char* link : {"<a href=\"sheet.pdf?town=A%20%26%20B&amp;paper=letter&amp;year=2027\">",
                           "<a href=\"export.csv?town=A%20%26%20B&amp;year=2027\">",
                           "<a href=\"webcal://sun.example:8080/calendar.ics?town=A%20%26%20B\">"})
    EXPECT_NE(r.body.find(link), std::string::npos) << link << "\n" << r.body;
  // The links go in directly after the body tag, so the command's page has to contain one.
  EXPECT_NE(r.body.find("<body>\n<nav class=\"links\""), std::string::npos);
  // This Host would close the attribute and open a script if it were copied into the link. The
  // whole calendar link is left out instead.
  request.headers = {{"Host", "evil\"><script>"}};
  r = web::webResponse(request, program.sources());
  EXPECT_EQ(r.body.find("webcal://"), std::string::npos);
  EXPECT_EQ(r.body.find("<script>"), std::string::npos);
}

// The links' words in the language the page says it is in, as the sources
// read it; English for an English page or one of no known language.
TEST(WebFace, SheetPageLinksAreInThePagesLanguage) {
  FakeProgram program;
  web::WebSources sources = program.sources();
  // Filled through a reference by the function below, so it must live as long as sources.
  std::vector<std::string> asked;
  sources.language = [&asked](std::string_view code) {
    asked.emplace_back(code);
    DocumentLanguage language;
    language.code = std::string(code);
    language.catalog = [](std::string_view english) -> std::string {
      if (english == "chart") return "Diagramm";
      if (english == "subscribe (this year and the next)") return "abonnieren";
      if (english == "another place") return "anderer Ort & mehr";
      return "";
    };
    return language;
  };
  HttpRequest request = get("/sheet.html", {{"town", "A"}});
  request.headers = {{"Host", "sun.example"}};
  struct Case {
    const char* page;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"<html lang=\"de\">\n<body>",
       {">Diagramm</a>", ">abonnieren</a>", ">anderer Ort &amp; mehr</a>"}},
      {"<html lang=\"en\">\n<body>",
       {">chart</a>", ">subscribe (this year and the next)</a>", ">another place</a>"}},
      {"<html lang=\"xx\">\n<body>", {">chart</a>", ">another place</a>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    // The language is read from the lang attribute of the file the command produced. The sources
    // made above see the new page because they refer back to program.
    program.answer.file = std::string(c.page) + "</body></html>";
    const HttpResponse r = web::webResponse(request, sources);
    for (const std::string& w : c.words) EXPECT_NE(r.body.find(w), std::string::npos) << w;
  }
  // One entry for three pages: German is looked up once for the page and not once per link, while
  // neither en nor xx is asked for.
  EXPECT_EQ(asked, (std::vector<std::string>{"de"}));
}

// The calendar: this year and the next by the UTC date, stamped with the
// year's first instant, and 304 for a client that holds it.
TEST(WebFace, CalendarYearsAndItsCacheFields) {
  // The last second of 2026 still gives 2026 to 2027; one second later the range starts at
  // 2027-01-01.
  const web::CalendarYears late = web::calendarYears(sys_days{year{2026} / December / 31} +
                                                     hours{23} + minutes{59} + seconds{59});
  EXPECT_EQ(late.from, "2026-01-01");
  EXPECT_EQ(late.to, "2027-12-31");
  EXPECT_EQ(web::httpDate(late.stamp), "Thu, 01 Jan 2026 00:00:00 GMT");
  EXPECT_EQ(web::calendarYears(sys_days{year{2027} / January / 1}).from, "2027-01-01");

  FakeProgram program;
  program.answer.out = "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n";
  const HttpResponse first =
      web::webResponse(get("/calendar.ics", {{"remind", "15"}}), program.sources());
  EXPECT_EQ(first.status, 200);
  // The range follows the request's own parameters, and the path's --format comes before them.
  EXPECT_EQ(program.calls.at(0).arguments,
            (std::vector<std::string>{"--format=ics", "--remind=15", "--from=2026-01-01",
                                      "--to=2027-12-31"}));
  // The command is told the year's first instant, not the fake clock's noon in June, so requests
  // made at different times of one year hand it the same time.
  EXPECT_EQ(program.calls.at(0).now, sys_days{year{2026} / January / 1});
  const std::string tag = field(first, "ETag");
  EXPECT_EQ(tag.size(), 18u);
  EXPECT_EQ(field(first, "Last-Modified"), "Thu, 01 Jan 2026 00:00:00 GMT");
  // 21600 seconds are six hours.
  EXPECT_EQ(field(first, "Cache-Control"), "public, max-age=21600");
  const struct {
    std::string name, value;
    int status;
  } asked[] = {{"If-None-Match", tag, 304},
               {"if-none-match", "\"other\", " + tag, 304},
               {"If-None-Match", "\"other\"", 200},
               {"If-Modified-Since", "Thu, 01 Jan 2026 00:00:00 GMT", 304},
               {"If-Modified-Since", "Wed, 31 Dec 2025 00:00:00 GMT", 200}};
  for (const auto& a : asked) {
    SCOPED_TRACE(a.value);
    HttpRequest request = get("/calendar.ics", {{"remind", "15"}});
    request.headers = {{a.name, a.value}};
    const HttpResponse r = web::webResponse(request, program.sources());
    EXPECT_EQ(r.status, a.status);
    EXPECT_EQ(r.body.empty(), a.status == 304);
    // A 304 carries the tag as well, not just the full answer.
    EXPECT_EQ(field(r, "ETag"), tag);
  }
}

// Without lang=, the browser's language where the documents have it.
TEST(WebFace, BrowsersLanguageWhenNoneIsAskedFor) {
  // In the second row nl is not on offer, and en with 0.7 beats fr with 0.5 although fr stands
  // first. FR-ca loses its region and its capitals. A weight of 0 rules a language out, and an
  // empty or malformed header chooses nothing.
  const struct {
    std::string accept, chosen;
  } cases[] = {{"de-CH,de;q=0.9,en;q=0.8", "de"},
               {"nl-NL, fr;q=0.5, en;q=0.7", "en"},
               {"FR-ca", "fr"},
               {"nl, sv;q=0.5", ""},
               {"ar;q=0", ""},
               {"", ""},
               {";q=,", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.accept);
    EXPECT_EQ(web::preferredLanguage(c.accept), c.chosen);
  }
  FakeProgram program;
  auto sources = program.sources();
  // The usual list lacks --lang, and without it the lang parameter of the second request would be
  // refused as unknown.
  sources.optionsOf = [](std::string_view) { return std::vector<std::string>{"--year", "--lang"}; };
  HttpRequest request = get("/sheet.pdf", {{"year", "2026"}});
  request.headers = {{"Accept-Language", "pl,en;q=0.5"}};
  web::webResponse(request, sources);
  // The header still asks for pl. The explicit fr must win, and --lang must be passed once, not
  // twice.
  request.query.emplace_back("lang", "fr");
  web::webResponse(request, sources);
  ASSERT_EQ(program.calls.size(), 2u);
  EXPECT_EQ(program.calls[0].arguments,
            (std::vector<std::string>{"--output=sheet.pdf", "--year=2026", "--lang=pl"}));
  EXPECT_EQ(program.calls[1].arguments,
            (std::vector<std::string>{"--output=sheet.pdf", "--year=2026", "--lang=fr"}));
}

TEST(WebFace, FormOffersTheSavedTownsEscaped) {
  FakeProgram program;
  const HttpResponse r = web::webResponse(get("/"), program.sources());
  // A saved town is submitted as # and its number, while the name is only what the reader sees.
  EXPECT_NE(r.body.find("<option value=\"#1\">ZÜRICH</option>"), std::string::npos);
  EXPECT_NE(r.body.find("<option value=\"#2\">&lt;B&gt;</option>"), std::string::npos);
  EXPECT_NE(r.body.find("value=\"2026\""), std::string::npos);
  EXPECT_NE(r.body.find("<form method=\"get\" action=\"sheet.html\">"), std::string::npos);
  // The form's own path takes no parameters, so a stray one is refused.
  EXPECT_EQ(web::webResponse(get("/", {{"x", "1"}}), program.sources()).status, 400);
}

TEST(WebFace, AccessLogLineIsTheCommonLogFormat) {
  platform::HttpExchange e;
  e.client = "127.0.0.1";
  e.time = 1798441200;  // 2026-12-28T07:00:00Z
  e.method = "GET";
  // A quote, a line break, an escape byte and the two UTF-8 bytes of ü. Each is written as \x and
  // two hex digits, so the entry stays on one line and the quoted request cannot end early; the
  // printable [2J after the escape byte is kept.
  e.target = "/x?a=\"b\"\n\x1b[2J\xc3\xbc";
  e.version = "HTTP/1.1";
  e.status = 200;
  e.bytes = 3;
  EXPECT_EQ(
      web::accessLogLine(e),
      "127.0.0.1 - - [28/Dec/2026:07:00:00 +0000] \"GET /x?a=\\x22b\\x22\\x0a\\x1b[2J\\xc3\\xbc "
      "HTTP/1.1\" 200 3\n");
  // With no bytes sent, the last column is a dash and not 0.
  e.bytes = 0;
  e.status = 304;
  EXPECT_NE(web::accessLogLine(e).find("\" 304 -\n"), std::string::npos);
}

}  // namespace
