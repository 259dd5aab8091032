// "sunrise schedule": the moments of a period's sunrises and sunsets (moved
// by --offset) as a systemd timer with its service, every moment on its own
// OnCalendar= line to the second, or as crontab lines at each moment's
// minute that start "sunrise wait", which starts the command at the second.
#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>

#include "cli/command_line.h"
#include "cli/event_days.h"
#include "cli/options.h"
#include "cli/period_days.h"
#include "cli/subcommands.h"
#include "output/export_text.h"
#include "places/letters.h"
#include "platform/posix/loadable_module.h"

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::int64_t secondsPerDay = 86400;
constexpr std::int64_t largestOffset = secondsPerDay;
constexpr std::string_view endOfOptions = "--";
constexpr std::string_view defaultName = "sunrise";
constexpr std::size_t longestName = 100;
// A cron line starts "sunrise wait" at the minute of its moment, or the
// minute before when the moment lies in the first seconds of its minute (cron
// may start a moment late); wait gives up unless the moment is this near.
constexpr std::int64_t cronStartMargin = 10;
constexpr std::string_view cronWithin = "2m";
// Near a change of the clocks a local time can name two instants or none:
// such a moment is written in UTC.
constexpr std::int64_t clockChangeMargin = 3 * 3600;
// How far a move across the date line reaches: the clocks went back by up to
// a day.
constexpr std::int64_t dateLineReach = 25 * 3600;
// The years systemd's calendar reads: a timer line of another year is left
// out with no more than a line in its journal.
constexpr int firstTimerYear = 1970;
constexpr int lastTimerYear = 2199;

enum class Format { none, systemd, cron };
enum class Events { both, sunrise, sunset };

struct ScheduleRequest {
  Format format = Format::none;
  Events events = Events::both;
  PeriodDays period;  // --from, --to
  std::optional<std::int64_t> offset;
  std::string offsetTyped;
  std::string name = std::string(defaultName);
  bool wake = false;
  std::optional<std::string> folder;  // --output=DIR
};

std::vector<Option> scheduleOptions(MomentPlace& place, ScheduleRequest& request) {
  std::vector<Option> options;
  for (Option& o : placeOptions(place.place)) {
    if (o.name == "--driver" || o.name == "--output") continue;
    options.push_back(std::move(o));
  }
  noteTypedPlace(options, place.town);
  for (Option& o : savedTownOptions(place.town)) options.push_back(std::move(o));
  options.push_back(modelOption(place.model));
  for (Option& o : periodDaysOptions(request.period)) options.push_back(std::move(o));
  options.push_back({"--format",
                     "  -f, --format=systemd|cron\n"
                     "                         a systemd timer and its service, or crontab lines\n"
                     "                         (no default)\n",
                     [&request](const std::string& v) {
                       if (v == "systemd")
                         request.format = Format::systemd;
                       else if (v == "cron")
                         request.format = Format::cron;
                       else
                         return "--format must be systemd or cron, not '" + v + "'";
                       return std::string();
                     },
                     true,
                     'f',
                     {"systemd", "cron"}});
  options.push_back({"--event",
                     "  --event=sunrise|sunset|both\n"
                     "                         the events (default both)\n",
                     [&request](const std::string& v) {
                       if (v == "sunrise")
                         request.events = Events::sunrise;
                       else if (v == "sunset")
                         request.events = Events::sunset;
                       else if (v == "both")
                         request.events = Events::both;
                       else
                         return "--event must be sunrise, sunset or both, not '" + v + "'";
                       return std::string();
                     },
                     true,
                     0,
                     {"sunrise", "sunset", "both"}});
  Option offset = durationOption(
      "--offset",
      "  --offset=DURATION      each moment that far from its event: -10m, +2m, -90s,\n"
      "                         -1h30m (at most 24 hours either way)\n",
      request.offset, true, -largestOffset, largestOffset, "at most 24 hours either way");
  offset.apply = [&request, apply = offset.apply](const std::string& value) {
    request.offsetTyped = value;
    return apply(value);
  };
  options.push_back(std::move(offset));
  options.push_back(
      {"--name",
       "  --name=NAME            the files' name: NAME.timer and NAME.service, or\n"
       "                         NAME.cron (default sunrise; letters, digits, - _ .)\n",
       [&request](const std::string& v) {
         bool sound = !v.empty() && v.size() <= longestName && v[0] != '.' && v[0] != '-';
         for (char c : v)
           if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '.'))
             sound = false;
         if (!sound)
           return "--name must be up to 100 letters, digits, '-', '_' and '.', "
                  "not beginning with '.' or '-', not '" +
                  v + "'";
         request.name = v;
         return std::string();
       }});
  options.push_back({"--wake",
                     "  --wake                 systemd: wake the system from suspend for each\n"
                     "                         moment (WakeSystem=true)\n",
                     [&request](const std::string&) {
                       request.wake = true;
                       return std::string();
                     },
                     false});
  options.push_back(
      {"--output",
       "  -o, --output=DIR       write the files into the folder DIR, whole or not at\n"
       "                         all (cron without it: the standard output)\n",
       [&request](const std::string& v) {
         if (v.empty()) return std::string("--output needs a folder");
         request.folder = v;
         return std::string();
       },
       true,
       'o',
       {},
       ValueList::file});
  return options;
}

std::string checkRequest(const ScheduleRequest& request, bool yearGiven,
                         const std::vector<std::string>& command, bool commandGiven) {
  if (request.format == Format::none) return "schedule needs --format=systemd or cron";
  if (commandGiven && command.empty()) return "-- needs the command to run after it";
  if (!commandGiven) return "schedule needs the command to run: -- COMMAND ARGS...";
  if (request.format == Format::systemd && !request.folder)
    return "--format=systemd writes two files: give the folder with --output=DIR";
  if (request.format == Format::cron && request.wake) return "--wake is for --format=systemd";
  return checkPeriodDays(request.period, yearGiven);
}

// A text that a unit file or a crontab line cannot hold whole: a control
// character (a new line would start another line of the file).
bool holdsControl(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

// One moment: the instant to run at and the event it belongs to.
struct Moment {
  std::int64_t instant;  // seconds since the epoch
  SunEvent event;
};

// "2027-01-05 08:13:12" of the instant at `offset` seconds east.
std::string calendarTime(std::int64_t instant, std::int32_t offset) {
  const std::int64_t local = instant + offset;
  const std::int64_t day =
      local >= 0 ? local / secondsPerDay : (local - secondsPerDay + 1) / secondsPerDay;
  const year_month_day date{sys_days{std::chrono::days{day}}};
  const std::string iso = isoLocalTime(date, local - day * secondsPerDay, 0);
  return iso.substr(0, 10) + " " + iso.substr(11, 8);
}

// The offset of the zone's clock at `instant`.
std::int32_t zoneOffsetAt(const ClockRule& zone, std::int64_t instant) {
  const std::int64_t day =
      instant >= 0 ? instant / secondsPerDay : (instant - secondsPerDay + 1) / secondsPerDay;
  const year_month_day date{sys_days{std::chrono::days{day}}};
  const double hours = static_cast<double>(instant - day * secondsPerDay) / 3600;
  return zone
      .offsetAt(static_cast<int>(date.year()),
                static_cast<int>(static_cast<unsigned>(date.month())),
                static_cast<int>(static_cast<unsigned>(date.day())), hours)
      .offsetSeconds;
}

// Whether the local time of `instant` comes again at another instant of
// the day or so around it: where a zone moved back across the date line
// (Kwajalein on 30 September 1969, from +11 to -12), the clocks showed the
// hours of a whole date twice, farther from the change than its margin.
bool shownTwice(const ClockRule& zone, std::int64_t instant, std::int32_t offset) {
  const std::int64_t local = instant + offset;
  for (const std::int64_t probe : {-dateLineReach, dateLineReach}) {
    const std::int32_t other = zoneOffsetAt(zone, instant + probe);
    if (other != offset && zoneOffsetAt(zone, local - other) == other) return true;
  }
  return false;
}

// The moment as systemd's calendar reads it: in the zone, unless the clocks
// change within hours of it (or there is no zone), then in UTC.
std::string onCalendar(std::int64_t instant, const ClockRule* zone, const std::string& zoneName) {
  if (zone != nullptr && !zoneName.empty()) {
    const std::int32_t offset = zoneOffsetAt(*zone, instant);
    if (zoneOffsetAt(*zone, instant - clockChangeMargin) == offset &&
        zoneOffsetAt(*zone, instant + clockChangeMargin) == offset &&
        !shownTwice(*zone, instant, offset))
      return calendarTime(instant, offset) + " " + zoneName;
  }
  return calendarTime(instant, 0) + " UTC";
}

// An argument of ExecStart=, quoted: the quotes and backslashes escaped, and
// % and $ doubled so that systemd takes them as they are.
std::string unitWord(std::string_view word) {
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    if (c == '$') quoted += '$';
    quoted += c;
  }
  return quoted + "\"";
}

// An argument of a crontab line, for the shell that cron runs it with: in
// single quotes, and % (a new line to cron) escaped.
std::string cronWord(std::string_view word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'')
      quoted += "'\\''";
    else if (c == '%')
      quoted += "\\%";
    else
      quoted += c;
  }
  return quoted + "'";
}

std::string periodWords(const ScheduleRequest& request, const std::string& town,
                        year_month_day from, year_month_day to) {
  const std::string events = request.events == Events::sunrise  ? "sunrises"
                             : request.events == Events::sunset ? "sunsets"
                                                                : "sunrises and sunsets";
  std::string text =
      "the " + events + " at " + town + " from " + isoDate(from) + " to " + isoDate(to);
  if (request.offset && *request.offset != 0) text += ", moved by " + request.offsetTyped;
  return text;
}

std::string timerFile(const ScheduleRequest& request, const std::string& words,
                      const std::vector<Moment>& moments, const ClockRule* zone,
                      const std::string& zoneName) {
  std::string text = "# " + request.name + ".timer: " + words +
                     ",\n# made by sunrise schedule; each moment to the second.\n"
                     "[Unit]\nDescription=" +
                     words +
                     "\n\n"
                     "[Timer]\n";
  for (const Moment& m : moments)
    text += "OnCalendar=" + onCalendar(m.instant, zone, zoneName) + "\n";
  text += "AccuracySec=1s\nPersistent=true\n";
  if (request.wake) text += "WakeSystem=true\n";
  text += "Unit=" + request.name + ".service\n\n[Install]\nWantedBy=timers.target\n";
  return text;
}

std::string serviceFile(const ScheduleRequest& request, const std::string& words,
                        const std::string& town, const std::vector<std::string>& command) {
  std::string exec;
  for (const std::string& word : command) exec += (exec.empty() ? "" : " ") + unitWord(word);
  return "# " + request.name + ".service: what " + request.name +
         ".timer runs at each moment.\n"
         "[Unit]\nDescription=" +
         words +
         "\n\n"
         "[Service]\nType=oneshot\nEnvironment=" +
         unitWord("SUNRISE_PLACE=" + town) + "\nExecStart=" + exec + "\n";
}

std::string cronFile(const ScheduleRequest& request, const std::string& words,
                     const std::vector<Moment>& moments, const std::vector<std::string>& place,
                     const std::vector<std::string>& command, const std::string& zoneName,
                     const ClockRule* zone) {
  std::string text = "# " + words +
                     ", made by sunrise schedule.\n"
                     "# Each line starts at the minute of its moment (the minute before when the\n"
                     "# moment is in the first 10 seconds of its minute) and runs sunrise wait,\n"
                     "# which starts the command at the second itself, with SUNRISE_EVENT,\n"
                     "# SUNRISE_TIME and SUNRISE_PLACE in its environment. Cron repeats the lines\n"
                     "# every year: wait then gives up unless its moment is 2 minutes away.\n";
  if (!zoneName.empty())
    text += "# The minutes are those of " + zoneName +
            ": cron must keep that time zone (CRON_TZ for\n# the crons that read it).\nCRON_TZ=" +
            zoneName + "\n";
  else
    text +=
        "# The minutes are those of UTC: cron must keep that time zone (CRON_TZ for\n"
        "# the crons that read it).\nCRON_TZ=UTC\n";
  const std::string program = platform::programFolder() + "/" + std::string(programName);
  for (const Moment& m : moments) {
    const std::int64_t second = ((m.instant % 60) + 60) % 60;
    const std::int64_t start = m.instant - second - (second < cronStartMargin ? 60 : 0);
    const std::int32_t offset =
        zone != nullptr && !zoneName.empty() ? zoneOffsetAt(*zone, start) : 0;
    const std::string local = calendarTime(start, offset);  // "2027-01-05 08:13:12"
    auto number = [&local](std::size_t at) {
      return std::to_string(std::stoi(local.substr(at, 2)));
    };
    std::string line = number(14) + " " + number(11) + " " + number(8) + " " + number(5) + " * ";
    std::vector<std::string> run = {program, "wait"};
    run.insert(run.end(), place.begin(), place.end());
    run.push_back(std::string("--event=") + (m.event.rise ? "sunrise" : "sunset"));
    if (request.offset && *request.offset != 0) run.push_back("--offset=" + request.offsetTyped);
    run.push_back("--within=" + std::string(cronWithin));
    run.push_back(std::string(endOfOptions));
    run.insert(run.end(), command.begin(), command.end());
    for (std::size_t i = 0; i < run.size(); ++i) line += (i ? " " : "") + cronWord(run[i]);
    text += line + "\n";
  }
  return text;
}

// The place options as given, for the crontab lines' "sunrise wait".
std::vector<std::string> placeArguments(const std::vector<std::string>& arguments) {
  static const std::vector<std::string_view> kept = {
      "--town",       "--longitude", "--latitude",  "--time-zone", "--zone",      "--altitude",
      "--summertime", "--place",     "--locations", "--saved",     "--town-file", "--model"};
  static const std::vector<std::pair<std::string_view, std::string_view>> shortForms = {
      {"-z", "--zone"}, {"-a", "--altitude"}, {"-p", "--place"}};
  std::vector<std::string> place;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string a = arguments[i];
    for (const auto& [brief, full] : shortForms)
      if (a.starts_with(brief) && !a.starts_with("--")) {
        a = a.size() > brief.size() ? std::string(full) + "=" + a.substr(brief.size())
                                    : std::string(full);
        break;
      }
    const std::string name = a.substr(0, a.find('='));
    if (std::find(kept.begin(), kept.end(), name) == kept.end()) continue;
    if (a.find('=') == std::string::npos && i + 1 < arguments.size()) a += "=" + arguments[++i];
    place.push_back(a);
  }
  return place;
}

}  // namespace

std::string scheduleHelp() {
  MomentPlace place;
  ScheduleRequest request;
  return "The moments of a period's sunrises and sunsets (the place as for print, or\n"
         "a saved town), moved by --offset, for a command to run at each:\n"
         "  sunrise schedule OPTIONS -- COMMAND ARGS...\n" +
         optionsHelp(scheduleOptions(place, request)) +
         "\n"
         "systemd: NAME.timer, one OnCalendar= line to the second for each moment in the\n"
         "place's zone (in UTC near a change of the clocks or without a zone), with\n"
         "AccuracySec=1s and Persistent=true, and NAME.service that runs COMMAND.\n"
         "cron: one line for each moment at its minute that runs 'sunrise wait ... --\n"
         "COMMAND', which starts COMMAND at the second.\n"
         "\n"
         "Exit status: 0 written, 1 the files could not be written, 2 a bad option, a\n"
         "parameter the window would refuse, or a saved town not found.\n";
}

std::vector<Option> scheduleOptionList() {
  MomentPlace place;
  ScheduleRequest request;
  return spellingsOf(scheduleOptions(place, request));
}

int scheduleSubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  MomentPlace place;
  ScheduleRequest request;
  std::vector<std::string> optionArguments = arguments;
  std::vector<std::string> command;
  bool commandGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (arguments[i] == endOfOptions) {
      optionArguments.assign(arguments.begin(), arguments.begin() + static_cast<long>(i));
      command.assign(arguments.begin() + static_cast<long>(i) + 1, arguments.end());
      commandGiven = true;
      break;
    }
  bool help = false;
  std::string complaint = parseOptions(optionArguments, scheduleOptions(place, request), help);
  if (complaint.empty() && help) {
    context.out << subcommandUsage("schedule");
    return finishStandardOutput(context.out, context.err);
  }
  if (complaint.empty())
    complaint = checkRequest(request, place.place.year.has_value(), command, commandGiven);
  const std::vector<std::string> placeWords = placeArguments(optionArguments);
  for (const std::vector<std::string>* words :
       {static_cast<const std::vector<std::string>*>(&command), &placeWords})
    for (const std::string& w : *words)
      if (complaint.empty() && holdsControl(w))
        complaint =
            "the command and the place cannot hold control characters (a new line "
            "would end the file's line): '" +
            places::safeText(w) + "'";
  if (complaint.empty()) complaint = checkMomentPlace(place, context, "schedule");
  if (!complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  takePeriodYear(request.period, place.place);
  if (const int status = applyPlace(place.place, context); status != 0) return status;
  PeriodQuery query = periodQuery(place.place, PeriodOutput::schedule, context);
  query.model = place.model;
  setPeriodDays(request.period, query);
  auto state = std::make_unique<ProgramState>();
  const PeriodOutcome computed = computePeriod(query, *state);
  if (!computed.ok()) return reportRefusal(*computed.refusal, context);
  const ExportTable& table = computed.period.table;
  if (table.days.empty()) {
    context.err << programName << ": the period holds no day\n";
    return 2;
  }

  const std::int64_t offset = request.offset.value_or(0);
  std::vector<Moment> moments;
  for (const ExportDay& d : table.days) {
    if (request.events != Events::sunset && hasSunrise(d.times)) {
      const std::int64_t at = unixTime(d.date, d.times.riseSeconds, d.times.riseOffsetSeconds);
      moments.push_back(
          {at + offset, {true, at, d.date, d.times.riseSeconds, d.times.riseOffsetSeconds}});
    }
    if (request.events != Events::sunrise && hasSunset(d.times)) {
      const std::int64_t at = unixTime(d.date, d.times.setSeconds, d.times.setOffsetSeconds);
      moments.push_back(
          {at + offset, {false, at, d.date, d.times.setSeconds, d.times.setOffsetSeconds}});
    }
  }
  std::stable_sort(moments.begin(), moments.end(),
                   [](const Moment& a, const Moment& b) { return a.instant < b.instant; });
  const std::string town = places::safeText(std::string(withoutFill(query.name)));
  const std::string words =
      periodWords(request, town, table.days.front().date, table.days.back().date);
  const std::string& zoneName = table.place.zoneName;
  const ClockRule* zone = query.zone.get();

  if (request.format == Format::systemd)
    for (const Moment& m : moments) {
      const std::string when = onCalendar(m.instant, zone, zoneName);
      const int year = std::stoi(when.substr(0, when.find('-', 1)));
      if (year < firstTimerYear || year > lastTimerYear) {
        context.err << commandLineError(
            context.command, "systemd's calendar reads the years " +
                                 std::to_string(firstTimerYear) + " to " +
                                 std::to_string(lastTimerYear) + ", not the moment " + when);
        return 2;
      }
    }
  std::vector<std::pair<std::string, std::string>> files;
  if (request.format == Format::systemd) {
    files.push_back({request.name + ".timer", timerFile(request, words, moments, zone, zoneName)});
    files.push_back({request.name + ".service", serviceFile(request, words, town, command)});
  } else {
    files.push_back({request.name + ".cron",
                     cronFile(request, words, moments, placeWords, command, zoneName, zone)});
  }
  if (!request.folder) {
    context.out << files.front().second;
    return finishStandardOutput(context.out, context.err);
  }
  // Every file written whole before any is put in its place.
  std::vector<std::unique_ptr<platform::OutputFile>> opened;
  for (const auto& [name, text] : files) {
    platform::Status status;
    const std::string path = *request.folder + "/" + name;
    std::unique_ptr<platform::OutputFile> file = openOutputFile(context, path, status);
    if (file) status = file->write(text);
    if (!file || !status) {
      context.err << programName << ": " << places::safeText(status.message) << "\n";
      return 1;
    }
    opened.push_back(std::move(file));
  }
  for (const std::unique_ptr<platform::OutputFile>& file : opened)
    if (const platform::Status status = file->commit(); !status) {
      context.err << programName << ": " << places::safeText(status.message) << "\n";
      return 1;
    }
  return 0;
}
