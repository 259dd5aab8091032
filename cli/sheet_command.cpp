// "sunrise sheet": the year sheet for today's readers, one page with the
// twelve months by 31 days in 24-hour local clock time, as a PDF page, a
// web page or a picture; and with --all the booklet of every town of the
// town file, its years computed in parallel and its pages written as they
// are drawn.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>

#include "cli/command_line.h"
#include "cli/document_language_option.h"
#include "cli/options.h"
#include "cli/place_options.h"
#include "cli/saved_town.h"
#include "cli/subcommands.h"
#include "cli/year_model.h"
#include "output/event_names.h"
#include "output/export_text.h"
#include "output/sheet_html.h"
#include "output/year_sheet.h"
#include "places/letters.h"
#include "platform/model/code_page.h"
#include "precise/precise_year.h"
#include "render/year_chart.h"
#include "solar/fixed_text.h"
#include "towns/town_lookup.h"
#include "towns/town_record.h"
#include "zones/zone_clock.h"

namespace {

constexpr std::string_view outputHelp =
    "  -o, --output=FILE      the sheet's file, as the name ends: FILE.pdf (a page of\n"
    "                         A4 or Letter), FILE.html (a web page with the chart) or\n"
    "                         FILE.png (a picture of the page) (required)\n";
constexpr int pngWidth = 1240;  // A4 at 150 dots to the inch
constexpr int mostJobs = 256;
// Caps only the default taken from the number of cores; an explicit --jobs may go up to mostJobs.
constexpr unsigned defaultMostJobs = 8;

enum class SheetKind { pdf, html, png };

struct SheetRequest {
  render::Paper paper = render::Paper::a4;
  bool all = false;         // --all: every town of the town file, as a booklet
  std::optional<int> jobs;  // --jobs: threads for the booklet's years
  SavedTownRequest town;    // --saved, --town-file
  YearModel model = YearModel::classic;
  std::optional<std::string> lang;  // --lang
  DocumentLanguage language;        // the sheets', once the formats are loaded
};

std::vector<Option> sheetOptions(PlaceRequest& place, SheetRequest& request) {
  std::vector<Option> options;
  for (Option& o : placeOptions(place)) {
    if (o.name == "--driver") continue;
    if (o.name == "--output") o.help = std::string(outputHelp);
    options.push_back(std::move(o));
  }
  noteTypedPlace(options, request.town);
  for (Option& o : savedTownOptions(request.town)) {
    if (o.name == "--town-file")
      o.help = "  --town-file=PATH       the town file of --saved and --all (default: " +
               std::string(townFileName) +
               "\n"
               "                         here)\n";
    options.push_back(std::move(o));
  }
  options.push_back(modelOption(request.model));
  options.push_back(languageOption(request.lang));
  options.push_back({"--paper",
                     "  --paper=a4|letter      the paper of a PDF or PNG (default a4)\n",
                     [&request](const std::string& v) {
                       if (v == "a4")
                         request.paper = render::Paper::a4;
                       else if (v == "letter")
                         request.paper = render::Paper::letter;
                       else
                         return "--paper must be a4 or letter, not '" + v + "'";
                       return std::string();
                     },
                     true,
                     0,
                     {"a4", "letter"}});
  options.push_back(
      {"--all",
       "  --all                  a booklet of every town of the town file: one PDF with\n"
       "                         a contents page and a sheet for each town, the year,\n"
       "                         altitude and summertime as given (with --town-file)\n",
       [&request](const std::string& v) {
         if (!v.empty()) return std::string("--all takes no value");
         request.all = true;
         return std::string();
       },
       false});
  options.push_back(
      {"--jobs",
       "  --jobs=N               the booklet's years computed and its pages drawn by N\n"
       "                         threads, at most one for each core (default: one for\n"
       "                         each core, at most 8); the document is the same\n"
       "                         whatever N is\n",
       [&request](const std::string& v) {
         int n = 0;
         const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
         if (error != std::errc() || end != v.data() + v.size() || n < 1 || n > mostJobs)
           return "--jobs must be a number from 1 to " + std::to_string(mostJobs) + ", not '" + v +
                  "'";
         request.jobs = n;
         return std::string();
       }});
  return options;
}

// Compares a lowered copy, so "Town.PDF" is a PDF while the path itself keeps its letters. Only
// the end counts: "a.pdf.txt" gives nullopt.
std::optional<SheetKind> sheetKindOf(const std::string& path) {
  std::string lower = path;
  // The character goes through unsigned char because std::tolower is undefined for negative
  // values, which bytes above 127 can be in a plain char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower.ends_with(".pdf")) return SheetKind::pdf;
  if (lower.ends_with(".html") || lower.ends_with(".htm")) return SheetKind::html;
  if (lower.ends_with(".png")) return SheetKind::png;
  return std::nullopt;
}

// The day the sheet is made, by the command line's clock (UTC).
std::string today(const CliContext& context) {
  return isoDate(
      std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(timeNow(context))});
}

SheetMaking making(const ExportTable& table, const SheetRequest& request,
                   const CliContext& context) {
  SheetMaking m;
  m.language = &request.language;
  m.state = table.place.state;
  m.country = table.place.country;
  m.countryCode = table.place.countryCode;
  m.program = std::string(programName);
  m.version = std::string(programVersion());
  m.date = today(context);
  return m;
}

platform::Status writeOutput(const CliContext& context, const std::string& path,
                             const std::string& bytes) {
  if (bytes.empty()) return platform::Status::failure("the sheet could not be drawn");
  return writeOutputFile(context, path, bytes);
}

int oneSheet(PlaceRequest& place, SheetRequest& request, SheetKind kind,
             const CliContext& context) {
  auto state = std::make_unique<ProgramState>();
  PeriodQuery query = periodQuery(place, PeriodOutput::sheet, context);
  query.model = request.model;
  const PeriodOutcome computed = computePeriod(query, *state);
  if (!computed.ok()) return reportRefusal(*computed.refusal, context);
  const ExportTable& table = computed.period.table;
  const render::Formats* formats = requireFormats(context);
  if (formats == nullptr) return 1;
  std::string unknownLanguage;  // --lang was read with the options
  request.language =
      requestedLanguage(request.lang, formats->documentLanguage, context, unknownLanguage);
  const YearSheet sheet = yearSheet(table, making(table, request, context));
  std::string bytes;
  switch (kind) {
    case SheetKind::pdf:
      bytes = formats->sheetImage(sheet, render::SheetFormat::pdf, request.paper, 0, 0);
      break;
    case SheetKind::png:
      bytes = formats->sheetImage(sheet, render::SheetFormat::png, request.paper, pngWidth, 0);
      break;
    case SheetKind::html: {
      render::ChartData chart = render::yearChart(*state);
      chart.town = table.place.name;  // as typed
      if (request.model == YearModel::precise) chart.model = precise::preciseModelName;
      chart.language = request.language;
      bytes = sheetHtml(sheet, formats->chartImage(chart, render::ImageFormat::svg, 0));
      break;
    }
  }
  errno = 0;  // a closed pipe is told by the write's own fault
  if (const platform::Status written = writeOutput(context, *place.outputPath, bytes); !written) {
    if (readerHasGone()) return closedPipeStatus;
    context.err << programName << ": " << places::safeText(written.message) << "\n";
    return 1;
  }
  return 0;
}

// One town of the booklet: its request and, once computed, its sheet or
// the reason there is none. The sheet (some 50 kB) is held only from its
// computation to its page.
struct BookletTown {
  PeriodQuery query;
  std::unique_ptr<YearSheet> sheet;
  std::string complaint;
  bool done = false;
};

// The towns' years computed by `jobs` threads (no more than the machine
// has cores: more compute nothing sooner and each holds a year's state), a
// few towns ahead of the pages at most, and handed to `add` one after the
// other in the file's order: the same sheets as one at a time, in a memory
// that does not grow with the number of towns. The booklet draws the pages
// on threads of its own.
void computeInOrder(std::vector<BookletTown>& towns, int jobs, const SheetRequest& request,
                    const std::optional<precise::TimeScales>& scales, const CliContext& context,
                    const std::function<void(BookletTown&)>& add) {
  jobs = std::clamp(jobs, 1, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  const std::size_t ahead = static_cast<std::size_t>(jobs) * 2;
  std::mutex m;
  std::condition_variable changed;
  std::size_t next = 0, drawn = 0;
  auto work = [&] {
    for (;;) {
      std::size_t i = 0;
      {
        std::unique_lock lock(m);
        changed.wait(lock, [&] { return next >= towns.size() || next < drawn + ahead; });
        if (next >= towns.size()) return;
        i = next++;
      }
      BookletTown& town = towns[i];
      auto state = std::make_unique<ProgramState>();
      std::unique_ptr<YearSheet> sheet;
      std::string complaint;
      // The clocks were read before the threads began: each only reads them.
      std::optional<precise::TimeScales> ownScales = scales;
      const PeriodOutcome computed = computePeriod(town.query, *state, {nullptr, &ownScales, {}});
      if (computed.ok())
        sheet = std::make_unique<YearSheet>(
            yearSheet(computed.period.table, making(computed.period.table, request, context)));
      else
        complaint =
            std::string(programName) + ": " + places::safeText(computed.refusal->message) + "\n";
      std::lock_guard lock(m);
      town.sheet = std::move(sheet);
      town.complaint = std::move(complaint);
      town.done = true;
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < jobs; ++t) threads.emplace_back(work);
  for (std::size_t i = 0; i < towns.size(); ++i) {
    {
      std::unique_lock lock(m);
      changed.wait(lock, [&] { return towns[i].done; });
    }
    add(towns[i]);
    std::lock_guard lock(m);
    towns[i].sheet.reset();
    drawn = i + 1;
    changed.notify_all();
  }
  for (std::thread& t : threads) t.join();
}

int booklet(const PlaceRequest& options, SheetRequest& request, const CliContext& context) {
  const std::string path = request.town.townFile.value_or(std::string(townFileName));
  const std::string shownPath = places::safeText(path);
  std::error_code ignored;
  if (context.storage == nullptr || !std::filesystem::exists(path, ignored)) {
    context.err << commandLineError(context.command,
                                    "the town file " + shownPath + " is not there");
    return 2;
  }
  auto list = std::make_unique<TownList>();
  std::int16_t total = 0;
  std::string zonesIgnored;
  if (const platform::Status read =
          readTownFile(*context.storage, path, *list, total, zonesIgnored);
      !read) {
    context.err << commandLineError(context.command, read.message);
    return 2;
  }
  if (!zonesIgnored.empty())
    context.err << programName << ": " << places::safeText(zonesIgnored) << "\n";
  // Every town the window would take; the others are named and left out.
  std::vector<BookletTown> towns;
  std::vector<render::ContentsEntry> entries;
  struct BookletClock {
    std::string longitude, latitude, zoneName, hours;
  };
  std::vector<BookletClock> clocks;  // of each entry
  std::optional<int> year;           // and the altitude: what every sheet shows
  double altitude = 0;
  bool refused = false;
  for (std::int16_t k = 1; k <= total; ++k) {
    BookletTown town;
    PlaceRequest place = options;
    place.classicTown = withoutFill(list->townNames[k].str());
    place.town = platform::utf8Of(*place.classicTown);
    place.longitude = withoutFill(list->townLongitudes[k].str());
    place.latitude = withoutFill(list->townLatitudes[k].str());
    place.timeZone = withoutFill(list->townTimeZones[k].str());
    // The town's zone from the companion of zones, unless --zone names the
    // clock of every town or --summertime asks for the window's rule. Each
    // town has its own clock: a clock serves one thread at a time.
    std::string zone = options.zoneName.value_or(list->townZones[k]);
    if (options.summertimeGiven && !options.zoneName) zone.clear();
    if (!zone.empty()) {
      ZoneFound found = findZone(zone);
      if (!found.clock) {
        context.err << programName << ": " << places::safeText(found.message) << "\n";
        return 2;
      }
      place.timeZone.reset();
      place.zoneName = zone;
      place.clock = std::move(found.clock);
    }
    town.query = periodQuery(place, PeriodOutput::booklet, context);
    town.query.model = request.model;
    const std::string& name = town.query.name;
    const PeriodCheck check = checkPeriodQuery(town.query);
    if (const std::optional<PeriodRefusal>& refusal = check.refusal) {
      // The year is every town's: it ends the booklet.
      if (!refusal->option.empty()) return reportRefusal(*refusal, context);
      context.err << programName << ": town " << k << " of " << shownPath << ", "
                  << places::safeText(name) << ": " << places::safeText(refusal->message) << "\n";
      refused = true;
      continue;
    }
    if (!year) {
      year = check.year;
      altitude = check.altitude;
    }
    // The coordinates and the clock follow once the booklet's language is known.
    entries.push_back({name, ""});
    clocks.push_back({platform::utf8Of(*place.longitude), platform::utf8Of(*place.latitude),
                      place.zoneName.value_or(""),
                      place.zoneName ? "" : platform::utf8Of(*place.timeZone)});
    towns.push_back(std::move(town));
  }
  if (towns.empty()) {
    context.err << commandLineError(
        context.command, "the town file " + shownPath + " holds no town to make a sheet of");
    return 2;
  }
  const render::BookletFormats* booklet = requireBooklet(context);
  if (booklet == nullptr) return 1;
  std::string unknownLanguage;  // --lang was read with the options
  request.language =
      requestedLanguage(request.lang, booklet->documentLanguage, context, unknownLanguage);
  for (std::size_t i = 0; i < entries.size(); ++i)
    entries[i].detail =
        bookletCoordinates(request.language, clocks[i].longitude, clocks[i].latitude) + "  " +
        bookletClock(request.language, clocks[i].zoneName, clocks[i].hours);
  platform::Status status;
  std::unique_ptr<platform::OutputFile> file = openOutputFile(context, *options.outputPath, status);
  if (!file) {
    context.err << programName << ": " << places::safeText(status.message) << "\n";
    return 1;
  }
  platform::Status writeFault;
  bool readerGone = false;  // a pipe whose reader went away
  const int jobs = request.jobs.value_or(
      static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, defaultMostJobs)));
  auto document = booklet->sheetBooklet(
      [&](std::string_view bytes) {
        if (writeFault.ok) {
          writeFault = file->write(bytes);
          readerGone = !writeFault.ok && readerHasGone();
        }
        return writeFault.ok;
      },
      request.paper, shownPath, today(context), jobs);
  document->addContents(shownPath,
                        year ? bookletAbout(request.language, *year, altitude) : std::string(),
                        entries, sheetWords(request.language));
  std::size_t count = 0;
  bool failed = false;
  std::optional<precise::TimeScales> scales;
  if (request.model == YearModel::precise) {
    if (const std::string unread = loadTimeScales(scales); !unread.empty()) {
      context.err << programName << ": " << unread << "\n";
      return 1;
    }
  }
  computeInOrder(towns, jobs, request, scales, context, [&](BookletTown& town) {
    ++count;
    if (!town.sheet) {
      // Only a zone's unknown year gets here; the page would be missing.
      context.err << town.complaint;
      failed = true;
      return;
    }
    if (failed || !writeFault.ok) return;
    document->addSheet(*town.sheet);
    if (context.errIsTerminal)
      context.err << "\r" << programName << " sheet: " << count << " of " << towns.size()
                  << " towns" << std::flush;
  });
  if (context.errIsTerminal) context.err << "\r\033[K" << std::flush;
  const platform::Status finished = document->finish();
  document.reset();
  if (failed) return 2;
  if (readerGone) return closedPipeStatus;
  if (!writeFault.ok || !finished) {
    context.err << programName << ": "
                << places::safeText((!writeFault.ok ? writeFault : finished).message) << "\n";
    return 1;
  }
  if (const platform::Status committed = file->commit(); !committed) {
    if (readerHasGone()) return closedPipeStatus;
    context.err << programName << ": " << places::safeText(committed.message) << "\n";
    return 1;
  }
  return refused ? 2 : 0;
}

}  // namespace

std::string sheetHelp() {
  PlaceRequest place;
  SheetRequest request;
  return "Options of sheet (the place as for print, or a saved town, or --all):\n" +
         optionsHelp(sheetOptions(place, request)) +
         "\n"
         "One page for the year: the twelve months by 31 days, in each day's box the\n"
         "sunrise above the sunset in 24-hour local clock time (hh:mm:ss), the same\n"
         "seconds as the printed table and the exports; summertime shaded, the days the\n"
         "clocks change framed, a legend in words. With --all the booklet goes to a\n"
         "FILE.pdf; a town the window would refuse is named and left out.\n"
         "\n"
         "Exit status: 0 written, 1 the file could not be written, 2 a bad option, a\n"
         "parameter the window would refuse, a saved town not found, or a town of the\n"
         "booklet left out.\n";
}

std::vector<Option> sheetOptionList() {
  PlaceRequest place;
  SheetRequest request;
  return spellingsOf(sheetOptions(place, request));
}

int sheetSubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  PlaceRequest place;
  SheetRequest request;
  bool help = false;
  std::string complaint = parseOptions(arguments, sheetOptions(place, request), help);
  if (complaint.empty() && help) {
    context.out << subcommandUsage("sheet");
    return finishStandardOutput(context.out, context.err);
  }
  std::optional<SheetKind> kind;
  if (complaint.empty() && !place.outputPath)
    complaint = "sheet needs --output=FILE.pdf, FILE.html or FILE.png";
  if (complaint.empty()) {
    kind = sheetKindOf(*place.outputPath);
    // A device or a named pipe (/dev/stdout, /dev/null, a pipe to a
    // viewer) names no kind: it gets a PDF, as a printer would.
    std::error_code ignored;
    const std::filesystem::file_status destination =
        std::filesystem::status(*place.outputPath, ignored);
    if (!kind && std::filesystem::exists(destination) &&
        !std::filesystem::is_regular_file(destination) &&
        !std::filesystem::is_directory(destination))
      kind = SheetKind::pdf;
    if (!kind)
      complaint = "--output must name a .pdf, .html or .png file, not '" + *place.outputPath + "'";
  }
  if (complaint.empty() && request.all) {
    if (*kind != SheetKind::pdf)
      complaint = "--all makes a booklet: --output must name a .pdf file";
    else if (request.town.saved)
      complaint = "--all takes every town of the town file: leave out --saved";
    else if (!request.town.placeGiven.empty())
      complaint =
          "--all takes every town of the town file: leave out " + request.town.placeGiven.front();
    else if (place.zoneName)
      complaint = "--all takes each town's own time zone: leave out --zone";
  }
  if (complaint.empty() && !request.all && request.jobs) complaint = "--jobs is for --all";
  if (complaint.empty() && !request.all) complaint = checkSavedTown(request.town);
  if (complaint.empty() && !request.all) complaint = fillSavedTown(request.town, place, context);
  if (!complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  if (request.all) return booklet(place, request, context);
  if (const int status = applyPlace(place, context); status != 0) return status;
  return oneSheet(place, request, *kind, context);
}
