// "sunrise today": the sunrise and the sunset of today (or of --date) at a
// place, as the printed table gives them, and the time left to the next of
// them; with --watch, one line on the terminal that counts down to the
// next event to the second and rings the bell before it and at it.
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/clock_trust.h"
#include "cli/command_line.h"
#include "cli/event_days.h"
#include "cli/options.h"
#include "cli/place_options.h"
#include "cli/saved_town.h"
#include "cli/subcommands.h"
#include "cli/year_model.h"
#include "output/export_json.h"
#include "output/export_table.h"
#include "output/export_text.h"
#include "output/ics_options.h"
#include "places/letters.h"
#include "platform/model/code_page.h"
#include "platform/model/utf8.h"
#include "solar/fixed_text.h"

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::string_view sunriseWord = "sunrise";
constexpr std::string_view sunsetWord = "sunset";
constexpr std::string_view staysAboveText = "the sun stays above the altitude all day";
constexpr std::string_view staysBelowText = "the sun stays below the altitude all day";
constexpr std::string_view noDateText = "the date does not exist in the zone";
constexpr std::string_view noEventText = "no sunrise or sunset before the end of the next year";
// The countdown's line: back to its start, and the rest of the line erased.
constexpr std::string_view lineStart = "\r";
constexpr std::string_view eraseRest = "\x1b[K";
// After a narrower window folded the line: the rows from the cursor down erased.
constexpr std::string_view eraseBelow = "\x1b[J";
constexpr char bell = '\a';
// q, Esc, Ctrl-C and Ctrl-D end the countdown.
constexpr std::string_view endKeys = "qQ\x1b\x03\x04";
constexpr std::string_view noPlaceComplaint =
    "today needs the place: --place=NAME, --saved=NAME, or --town, --longitude,\n"
    "--latitude and --time-zone (or --zone)";

struct TodayRequest {
  std::optional<year_month_day> date;
  bool watch = false;
  std::optional<int> remind;  // minutes before each event
  SavedTownRequest town;      // --saved, --town-file
  YearModel model = YearModel::classic;
  bool json = false;  // --format=json
};

std::vector<Option> todayOptions(PlaceRequest& place, TodayRequest& request) {
  std::vector<Option> options = placeOptions(place);
  std::erase_if(options, [](const Option& o) {
    return o.name == "--year" || o.name == "--driver" || o.name == "--output";
  });
  noteTypedPlace(options, request.town);
  for (Option& o : savedTownOptions(request.town)) options.push_back(std::move(o));
  options.push_back(modelOption(request.model));
  options.push_back({"--format",
                     "  -f, --format=text|json the two lines (default), or one JSON object with\n"
                     "                         them, the day's times and the next event\n",
                     [&request](const std::string& v) {
                       if (v != "text" && v != "json")
                         return "--format must be text or json, not '" + v + "'";
                       request.json = v == "json";
                       return std::string();
                     },
                     true,
                     'f',
                     {"text", "json"}});
  options.push_back(
      {"--date", "  --date=YYYY-MM-DD      another day than today\n",
       [&request](const std::string& v) { return dateOption(request.date, "--date", v); }});
  options.push_back({"--watch",
                     "  --watch                on a terminal: one line that counts down to the\n"
                     "                         next sunrise or sunset to the second, rings the\n"
                     "                         bell at it and goes on to the next; q, Esc or\n"
                     "                         Ctrl-C end it\n",
                     [&request](const std::string&) {
                       request.watch = true;
                       return std::string();
                     },
                     false});
  options.push_back(
      {"--remind",
       "  --remind=MINUTES       --watch: ring the bell MINUTES (0 to 1440) before each\n"
       "                         event too\n",
       [&request](const std::string& v) {
         int minutes = 0;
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

std::string clockText(const LocalClock& clock) {
  auto two = [](int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); };
  return two(clock.hour) + ":" + two(clock.minute) + ":" + two(clock.second);
}

// "08:13:26", with the date when the local clock reads another day.
std::string eventClock(year_month_day day, std::int32_t seconds) {
  const LocalClock clock = localClock(day, seconds);
  std::string text = clockText(clock);
  if (clock.date != day) text += " on " + isoDate(clock.date);
  return text;
}

// What the line calls the crossings: sunrise and sunset at the horizon,
// dawn and dusk at a twilight altitude, as the chart and the calendar do.
struct EventWords {
  std::string rise, set, staysAbove, staysBelow;
};

EventWords wordsOf(const EventDays& days) {
  const EventNames n = namesOf(days);
  if (n.horizon)
    return {std::string(sunriseWord), std::string(sunsetWord), std::string(staysAboveText),
            std::string(staysBelowText)};
  return {n.rise, n.set, n.staysAbove, n.staysBelow};
}

// "ZÜRICH, Friday 2026-12-25: sunrise 08:13:26, sunset 16:39:01".
// "sunrise 08:13:40, sunset 16:39:01" of one day.
std::string dayTimesText(const ExportDay& day, const EventWords& words) {
  // The precise model's days of one crossing: that time, then what follows
  // or went before.
  if (day.times.riseOnly)
    return words.rise + " " + eventClock(day.date, day.times.riseSeconds) +
           ", then the sun stays above the altitude";
  if (day.times.setOnly)
    return "the sun stays above the altitude until " + words.set + " " +
           eventClock(day.date, day.times.setSeconds);
  switch (day.times.crossing) {
    case SunCrossing::staysAbove:
      return words.staysAbove;
    case SunCrossing::staysBelow:
      return words.staysBelow;
    case SunCrossing::crosses:
      break;
  }
  return words.rise + " " + eventClock(day.date, day.times.riseSeconds) + ", " + words.set + " " +
         eventClock(day.date, day.times.setSeconds);
}

// The day's line; a date the zone's clocks repeat has its second day too,
// on the clock of its later noon.
std::string dayLine(const std::string& town, year_month_day date, const ExportDay* day,
                    const ExportDay* later, const EventWords& words) {
  std::string line = town + ", " + std::string(weekdayName(date)) + " " + isoDate(date) + ": ";
  if (day == nullptr) return line + std::string(noDateText);
  line += dayTimesText(*day, words);
  if (later == nullptr) return line;
  const std::int32_t offset =
      later->times.setOnly ? later->times.setOffsetSeconds : later->times.riseOffsetSeconds;
  return line + "; the date again at UTC" + isoOffsetText(offset) + ": " +
         dayTimesText(*later, words);
}

// "sunset in 3:12:05, at 16:39:01", or for an event of another day "next
// sunrise in 14:02:11, on 2026-12-26 at 08:13:40" (the countdown leaves out
// "next ", so that its line with a town name of 21 characters and 730 days
// to go keeps within 79 columns).
std::string nextEventText(const SunEvent& e, year_month_day today, std::int64_t now,
                          const EventWords& words, bool sayNext = true) {
  const std::string& word = e.rise ? words.rise : words.set;
  const std::string left = timeLeftText(e.instant - now);
  const LocalClock clock = localClock(e.day, e.seconds);
  if (clock.date == today) return word + " in " + left + ", at " + clockText(clock);
  return (sayNext ? "next " : "") + word + " in " + left + ", on " + isoDate(clock.date) + " at " +
         clockText(clock);
}

std::int64_t secondsOf(std::chrono::system_clock::time_point t) {
  return std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count();
}

// Days from the UTC date of `now` to the end of the next year: how far the
// next event is sought.
int daysToEndOfNextYear(std::int64_t now) {
  const year_month_day today = utcDate(now);
  const std::chrono::year end =
      std::min(today.year() + std::chrono::years{1}, std::chrono::year{lastRequestYear});
  return static_cast<int>((sys_days{end / std::chrono::December / 31} - sys_days{today}).count());
}

// The countdown's line fitted to a terminal of `columns` (0: not known),
// one column short of its edge, so that it never wraps: the prefix (the
// town) and the text, else the text alone, else as much of it as fits,
// each character counted in the columns the terminal gives it.
std::string fitted(const std::string& prefix, const std::string& text, int columns) {
  if (columns <= 0) return prefix + text;
  const auto room = static_cast<std::size_t>(columns - 1);
  if (platform::terminalColumns(prefix) + platform::terminalColumns(text) <= room)
    return prefix + text;
  if (platform::terminalColumns(text) <= room) return text;
  return std::string(platform::firstColumns(text, room));
}

// The countdown on the terminal until an end key; the bell rings when the
// clock passes an event, or `remind` minutes before one. The days are sought
// on as the clock passes their events.
int watch(EventSearch& search, EventDays& days, const std::string& town, std::optional<int> remind,
          platform::LineTerminal& terminal, const CliContext& context) {
  const EventWords words = wordsOf(days);
  // The clock's word once, on a line above the countdown.
  if (const std::string trust = clockTrustText(clockSync(context)); !trust.empty())
    if (const platform::Status written =
            terminal.write(fitted("", trust, terminal.columns()) + "\r\n");
        !written) {
      context.err << programName << ": " << written.message << "\n";
      return 1;
    }
  std::int64_t previous = secondsOf(timeNow(context));
  // The line last written and the width it was written for: a terminal
  // that grows narrower than it folds it onto more rows, which are taken
  // back before the line is written again.
  std::size_t shown = 0;
  int shownColumns = 0;
  for (bool first = true;; first = false) {
    const auto now = timeNow(context);
    const std::int64_t second = secondsOf(now);
    std::string bytes;
    if (!first) {
      for (const SunEvent& e : days.events) {
        const bool passed = previous < e.instant && e.instant <= second;
        const std::int64_t before = e.instant - std::int64_t{remind.value_or(0)} * 60;
        const bool reminded = remind && previous < before && before <= second;
        if (passed || reminded) {
          bytes += bell;
          break;
        }
      }
    }
    previous = second;
    if (eventAfter(days, second) == nullptr)
      if (const int status = searchEvents(search, second, 1, std::nullopt,
                                          daysToEndOfNextYear(second), context, days);
          status != 0)
        return status;
    const SunEvent* next = eventAfter(days, second);
    const int columns = terminal.columns();
    const std::string text =
        fitted(town + ": ",
               next ? nextEventText(*next, localDate(days, second), second, words, false)
                    : std::string(noEventText),
               columns);
    if (columns > 0 && columns != shownColumns && shown > static_cast<std::size_t>(columns)) {
      const std::size_t rows =
          (shown + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
      bytes += "\x1b[" + std::to_string(rows - 1) + "A" + std::string(lineStart) +
               std::string(eraseBelow);
    }
    bytes += std::string(lineStart) + text + std::string(eraseRest);
    shown = platform::terminalColumns(text);
    shownColumns = columns;
    if (const platform::Status written = terminal.write(bytes); !written) {
      context.err << programName << ": " << written.message << "\n";
      return 1;
    }
    const auto untilNextSecond = std::chrono::ceil<std::chrono::milliseconds>(
        std::chrono::sys_seconds{std::chrono::seconds{second + 1}} - now);
    const platform::LineTerminal::Key key =
        terminal.readKey(std::max(untilNextSecond, std::chrono::milliseconds{1}));
    if (key.kind == platform::LineTerminal::Key::Kind::end ||
        (key.kind == platform::LineTerminal::Key::Kind::byte &&
         endKeys.find(key.byte) != std::string_view::npos))
      break;
  }
  if (const platform::Status written = terminal.write("\r\n"); !written) {
    context.err << programName << ": " << written.message << "\n";
    return 1;
  }
  return 0;
}

// What --format=json writes: the two lines, the day's times with their
// dates and offsets, the next event with the seconds to it, and what is
// known of the system clock (`clock`, a JSON value).
// The day's sunrise and sunset as JSON members ("sunrise": "...", with
// null where there is none), each after `indent`.
std::string timesJson(const ExportDay* day, std::string_view indent, std::string_view separator) {
  const std::string null = "null";
  const bool rise = day != nullptr && hasSunrise(day->times);
  const bool set = day != nullptr && hasSunset(day->times);
  return std::string(indent) + "\"sunrise\": " +
         (rise ? jsonString(
                     isoLocalTime(day->date, day->times.riseSeconds, day->times.riseOffsetSeconds))
               : null) +
         std::string(separator) + std::string(indent) + "\"sunset\": " +
         (set ? jsonString(
                    isoLocalTime(day->date, day->times.setSeconds, day->times.setOffsetSeconds))
              : null);
}

std::string todayJson(const std::string& town, year_month_day date, const ExportDay* day,
                      const ExportDay* later, const SunEvent* next, std::int64_t now,
                      const std::string& dayText, const std::string& nextText,
                      const std::string& clock) {
  auto member = [](std::string_view name, const std::string& value) {
    return "  " + jsonString(name) + ": " + value;
  };
  const std::string null = "null";
  std::string text = "{\n" + member("town", jsonString(town)) + ",\n" +
                     member("date", jsonString(isoDate(date))) + ",\n" +
                     member("line", jsonString(dayText)) + ",\n";
  text += timesJson(day, "  ", ",\n") + ",\n";
  // A date the zone's clocks repeat: its second day as well.
  if (later != nullptr) text += member("secondDay", "{" + timesJson(later, "", ", ") + "}") + ",\n";
  if (next == nullptr)
    return text + member("next", null) + ",\n" + member("clock", clock) + "\n}\n";
  text += "  \"next\": {\"event\": " + jsonString(next->rise ? "sunrise" : "sunset") +
          ", \"at\": " + jsonString(isoLocalTime(next->day, next->seconds, next->offset)) +
          ", \"secondsLeft\": " + std::to_string(next->instant - now) +
          ", \"line\": " + jsonString(nextText) + "},\n";
  return text + member("clock", clock) + "\n}\n";
}

}  // namespace

std::string todayHelp() {
  PlaceRequest place;
  TodayRequest request;
  return "Today's sunrise and sunset at the place, as the printed table gives them,\n"
         "and the time left to the next of them (the place as for print, or a saved\n"
         "town):\n" +
         optionsHelp(todayOptions(place, request)) +
         "\n"
         "Exit status: 0 shown, 1 the output could not be written, 2 a bad option, a\n"
         "parameter the window would refuse, or --watch off a terminal.\n";
}

std::vector<Option> todayOptionList() {
  PlaceRequest place;
  TodayRequest request;
  return spellingsOf(todayOptions(place, request));
}

int todaySubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  PlaceRequest place;
  TodayRequest request;
  bool help = false;
  std::string complaint = parseOptions(arguments, todayOptions(place, request), help);
  if (complaint.empty() && help) {
    context.out << subcommandUsage("today");
    return finishStandardOutput(context.out, context.err);
  }
  const bool placeGiven = place.town || place.longitude || place.latitude || place.timeZone ||
                          place.placeName || request.town.saved;
  if (complaint.empty() && !placeGiven) complaint = std::string(noPlaceComplaint);
  if (complaint.empty() && request.watch && request.json)
    complaint = "--watch counts down on the terminal: leave out --format=json";
  if (complaint.empty() && request.watch && request.date)
    complaint = "--watch counts down from now: leave out --date";
  if (complaint.empty() && request.remind && !request.watch)
    complaint = "--remind goes with --watch";
  if (complaint.empty()) complaint = checkSavedTown(request.town);
  if (complaint.empty()) complaint = fillSavedTown(request.town, place, context);
  if (!complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  const auto now = timeNow(context);
  const std::int64_t nowSeconds = secondsOf(now);
  const year_month_day utcToday = utcDate(nowSeconds);
  const int dateYear = static_cast<int>(request.date.value_or(utcToday).year());
  place.year = std::to_string(dateYear);
  if (const int status = applyPlace(place, context); status != 0) return status;

  std::unique_ptr<platform::LineTerminal> terminal;
  if (request.watch) {
    std::string fault = "there is no terminal here";
    terminal = context.openTerminal ? context.openTerminal(fault) : nullptr;
    if (!terminal) {
      context.err << commandLineError(context.command, "--watch needs a terminal: " + fault);
      return 2;
    }
  }

  EventSearch search{periodQuery(place, PeriodOutput::today, context), {}};
  search.query.model = request.model;
  EventDays days;
  if (request.date) {
    if (const int status = computeEventDays(search, *request.date, *request.date, context, days);
        status != 0)
      return status;
  }
  // Without --date, or with today's, the next event is sought from now on.
  const bool fromNow =
      !request.date || sys_days{*request.date} - sys_days{utcToday} <= std::chrono::days{1};
  if (fromNow) {
    EventDays around;
    if (const int status = searchEvents(search, nowSeconds, 1, std::nullopt,
                                        daysToEndOfNextYear(nowSeconds), context, around);
        status != 0)
      return status;
    if (!request.date || localDate(around, nowSeconds) == *request.date) days = std::move(around);
  }

  const year_month_day today = localDate(days, nowSeconds);
  const year_month_day date = request.date.value_or(today);
  const std::string town = places::safeText(std::string(withoutFill(search.query.name)));
  if (terminal) return watch(search, days, town, request.remind, *terminal, context);

  const EventWords words = wordsOf(days);
  const ExportDay* later = laterDayOf(days, date);
  const std::string dayText = dayLine(town, date, dayOf(days, date), later, words);
  const SunEvent* next = date == today ? eventAfter(days, nowSeconds) : nullptr;
  const std::string nextText = next ? nextEventText(*next, today, nowSeconds, words) : "";
  if (request.json) {
    // How far the time left can be trusted, for today only (null for
    // another day, or where nothing is known of the clock).
    const std::string clock = date == today ? clockTrustJson(clockSync(context)) : "null";
    context.out << todayJson(town, date, dayOf(days, date), later, next, nowSeconds, dayText,
                             nextText, clock);
  } else {
    context.out << dayText << "\n" << (next ? nextText + "\n" : "");
    // How far the time left can be trusted: as far as the clock.
    if (date == today)
      if (const std::string trust = clockTrustText(clockSync(context)); !trust.empty())
        context.out << trust << "\n";
  }
  return finishStandardOutput(context.out, context.err);
}
