// "sunrise export": the sunrise and sunset of every day of a period as CSV,
// JSON or iCalendar. Each year of the period is computed as CALCULATE
// computes it, and the exports read the numbers behind the day entries, so
// every time is the second the printed table shows.
#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/command_line.h"
#include "cli/document_language_option.h"
#include "cli/options.h"
#include "cli/period_days.h"
#include "cli/place_options.h"
#include "cli/saved_town.h"
#include "cli/subcommands.h"
#include "cli/year_model.h"
#include "output/export_csv.h"
#include "output/export_json.h"
#include "output/export_table.h"
#include "output/export_text.h"
#include "output/ics_options.h"
#include "places/letters.h"
#include "platform/model/code_page.h"

namespace {

// Reads the arguments of one export run, computes its period and writes the result as a single
// text. The option table built by exportOptions holds callbacks that fill a PlaceRequest and an
// ExportRequest while parseOptions runs; the same table also yields the help text and the
// completion list. Checks that need the whole command line follow, then the saved town is filled
// in, the place applied, the period computed and its table rendered in the chosen format. The text
// is complete before it goes to a file or to standard output, so a refusal on the way leaves no
// partial export.
enum class Format { none, csv, json, ics };

// Format::none and the empty optionals mean "not typed", which checkOptions needs to tell from a
// typed value: a reminder of 0 minutes counts as given.
struct ExportRequest {
  Format format = Format::none;
  PeriodDays period;  // --from, --to
  std::optional<std::string> events;
  std::optional<int> remind;
  SavedTownRequest town;  // --saved, --town-file
  YearModel model = YearModel::classic;
  std::optional<std::string> lang;  // --lang: the calendar's words
};

// The callbacks keep references to both arguments, so these must live as long as anything may
// still call apply on the returned options.
std::vector<Option> exportOptions(PlaceRequest& place, ExportRequest& request) {
  std::vector<Option> options;
  for (Option& o : placeOptions(place)) {
    // parseOptions refuses a name that is not in the table, so an option dropped here is dropped
    // from the help and the completion as well.
    if (o.name == "--driver") continue;
    if (o.name == "--output") {
      o.help =
          "  -o, --output=FILE      write to FILE (replaced whole when the export is\n"
          "                         complete) instead of the standard output\n";
    }
    // The help text has to be replaced before this move, as the option is handed over here.
    options.push_back(std::move(o));
  }
  // Called while the table holds just the place options; the period, town and format options
  // appended below do not pass through it.
  noteTypedPlace(options, request.town);
  for (Option& o : periodDaysOptions(request.period)) options.push_back(std::move(o));
  for (Option& o : savedTownOptions(request.town)) options.push_back(std::move(o));
  options.push_back(modelOption(request.model));
  Option lang = languageOption(request.lang);
  lang.help =
      "  --lang=CODE            ics: the language of the titles and descriptions: en,\n"
      "                         de, es, fr, pt, pl, hi or ar (default: LANGUAGE, LC_ALL,\n"
      "                         LC_MESSAGES or LANG, English where none is set or known)\n";
  options.push_back(std::move(lang));
  options.push_back({"--format",
                     "  -f, --format=csv|json|ics\n"
                     "                         the file format (no default)\n",
                     [&request](const std::string& v) {
                       if (v == "csv")
                         request.format = Format::csv;
                       else if (v == "json")
                         request.format = Format::json;
                       else if (v == "ics")
                         request.format = Format::ics;
                       else
                         return "--format must be csv, json or ics, not '" + v + "'";
                       // Spelled as std::string() and not "", because the returns of a lambda
                       // without a declared type must agree in type.
                       return std::string();
                     },
                     true,
                     'f',
                     {"csv", "json", "ics"}});
  options.push_back({"--events",
                     "  --events=rise,set      ics: the events to write (default both)\n",
                     [&request](const std::string& v) {
                       // Four spellings pass, so the stored text can later be searched for "rise"
                       // and "set" without meeting anything else.
                       if (v != "rise" && v != "set" && v != "rise,set" && v != "set,rise")
                         return "--events must be rise, set or rise,set, not '" + v + "'";
                       request.events = v;
                       return std::string();
                     },
                     true,
                     0,
                     {"rise", "set", "rise,set"}});
  options.push_back(
      {"--remind", "  --remind=MINUTES       ics: an alarm MINUTES (0 to 1440) before each event\n",
       [&request](const std::string& v) {
         int minutes = 0;
         // Four characters at most keep the sum at 9999 or below, so it cannot overflow. "15"
         // gives 1, then 1 * 10 + 5 = 15; in "1x" the flag drops at the x and stays down; "1441"
         // is all digits and is left to the range test.
         bool digits = !v.empty() && v.size() <= 4;
         for (char c : v) {
           if (c < '0' || c > '9') digits = false;
           if (digits) minutes = minutes * 10 + (c - '0');
         }
         if (!digits || minutes > maximumRemindMinutes)
           return "--remind must be a number of minutes from 0 to 1440, not '" + v + "'";
         request.remind = minutes;
         return std::string();
       }});
  return options;
}

// Runs after all arguments are read, so the order of the options does not matter: --remind=10 may
// stand before --format=ics.
std::string checkOptions(const ExportRequest& request) {
  if (request.format == Format::none) return "export needs --format=csv, json or ics";
  if (request.format != Format::ics && (request.events || request.remind))
    return "--events and --remind are for --format=ics";
  // CSV and JSON are read by programs: their words stay as they are.
  if (request.format != Format::ics && request.lang) return "--lang is for --format=ics";
  return checkSavedTown(request.town);
}

}  // namespace

std::string exportHelp() {
  PlaceRequest place;
  ExportRequest request;
  return "Options of export (the place as for print, or a saved town; the period; the\n"
         "format):\n" +
         optionsHelp(exportOptions(place, request)) +
         "\n"
         "Every time is the local clock time the printed table shows, to the second, with\n"
         "its date and UTC offset (2026-06-21T05:28:31+02:00); a day on which the sun does\n"
         "not cross the altitude has no times and says so.\n"
         "\n"
         "Exit status: 0 written, 1 the output could not be written, 2 a bad option, a\n"
         "parameter the window would refuse, or a saved town not found.\n";
}

// The two requests die on return while the list lives on. spellingsOf empties the callbacks that
// refer to them, so it must stay around the table.
std::vector<Option> exportOptionList() {
  PlaceRequest place;
  ExportRequest request;
  return spellingsOf(exportOptions(place, request));
}

int exportSubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  PlaceRequest place;
  ExportRequest request;
  bool help = false;
  std::string complaint = parseOptions(arguments, exportOptions(place, request), help);
  // Help comes before the checks, so "export --help" works without the --format that checkOptions
  // demands.
  if (complaint.empty() && help) {
    context.out << subcommandUsage("export");
    return finishStandardOutput(context.out, context.err);
  }
  // Noted before fillSavedTown and takePeriodYear are given the place, so it tells whether the
  // year was typed with the options.
  const bool yearGiven = place.year.has_value();
  // The first complaint wins: each check runs only while the text is still empty, and the saved
  // town is looked up only for options that passed.
  if (complaint.empty()) complaint = checkOptions(request);
  if (complaint.empty()) complaint = checkPeriodDays(request.period, yearGiven);
  if (complaint.empty()) complaint = fillSavedTown(request.town, place, context);
  if (!complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  // Must come before applyPlace and periodQuery, which work from the place as it stands after this
  // call.
  takePeriodYear(request.period, place);
  if (const int status = applyPlace(place, context); status != 0) return status;

  PeriodQuery query = periodQuery(place, PeriodOutput::exports, context);
  setPeriodDays(request.period, query);
  query.model = request.model;
  auto state = std::make_unique<ProgramState>();
  const PeriodOutcome computed = computePeriod(query, *state);
  if (!computed.ok()) return reportRefusal(*computed.refusal, context);
  const ExportTable& table = computed.period.table;
  // Tested before rendering, for all three formats, so that an existing output file is not touched
  // when the period runs too late.
  if (const std::string past = eventPastLastIsoDate(table); !past.empty()) {
    context.err << commandLineError(context.command,
                                    past +
                                        ", and the exports write no date past 9999-12-31: "
                                        "end the period earlier with --to");
    return 2;
  }

  std::string text;
  switch (request.format) {
    case Format::csv:
      text = exportCsv(table);
      break;
    case Format::json:
      text = exportJson(table);
      break;
    case Format::ics:
    // checkOptions has already refused none, so this label just completes the switch.
    case Format::none: {
      IcsOptions options;
      // Without --events both are written. "set,rise" contains both words and sets both flags;
      // "rise" sets the first and leaves the second false.
      options.rises = !request.events || request.events->find("rise") != std::string::npos;
      options.sets = !request.events || request.events->find("set") != std::string::npos;
      options.remindMinutes = request.remind;
      options.stamp =
          std::chrono::duration_cast<std::chrono::seconds>(timeNow(context).time_since_epoch())
              .count();
      const render::CalendarFormats* calendar = requireCalendar(context);
      if (calendar == nullptr) return 1;
      std::string unknownLanguage;  // --lang was read with the options
      const DocumentLanguage language =
          requestedLanguage(request.lang, calendar->documentLanguage, context, unknownLanguage);
      // The options hold a pointer to the local above, which therefore has to stay in scope until
      // exportIcs returns.
      options.language = &language;
      // The complaint is empty at this point, since a filled one has returned above; exportIcs
      // puts its own reason there.
      if (!calendar->exportIcs(table, options, text, complaint)) {
        context.err << commandLineError(context.command, complaint);
        return 2;
      }
      break;
    }
  }

  if (place.outputPath) {
    errno = 0;  // a closed pipe is told by the write's own fault
    const platform::Status written = writeOutputFile(context, *place.outputPath, text);
    if (!written) {
      // A reader that closed the pipe ends the run with a status of its own and no message; other
      // write faults are reported with status 1.
      if (readerHasGone()) return closedPipeStatus;
      context.err << programName << ": " << places::safeText(written.message) << "\n";
      return 1;
    }
    return 0;
  }
  context.out << text;
  return finishStandardOutput(context.out, context.err);
}
