// "sunrise wait": sleeps until the next sunrise or sunset at a place (moved
// by --offset), on the real-time clock's absolute time so that neither a
// suspend nor the clock being set moves the moment, then ends or becomes
// the COMMAND after "--" (run directly, never through a shell), with the
// event, its time and the place in its environment.
#include <cerrno>
#include <chrono>
#include <ostream>

#include "cli/clock_trust.h"
#include "cli/command_line.h"
#include "cli/event_days.h"
#include "cli/options.h"
#include "cli/subcommands.h"
#include "output/export_text.h"
#include "places/letters.h"

namespace {

using std::chrono::system_clock;

constexpr std::int64_t secondsPerDay = 86400;
constexpr std::int64_t largestOffset = secondsPerDay;
constexpr std::int64_t defaultGrace = 5 * 60;
// --within at most, and how far the moment is sought without it: a year and
// some days, so that a place with the event anywhere in the year has it.
constexpr std::int64_t largestWithin = 400 * secondsPerDay;
constexpr std::string_view endOfOptions = "--";

// The exit statuses beside 0, 1 and 2.
constexpr int noMomentStatus = 3;
constexpr int cannotRunStatus = 126;
constexpr int notFoundStatus = 127;
constexpr int signalStatusBase = 128;

enum class EventChoice { next, sunrise, sunset };

struct WaitRequest {
  EventChoice event = EventChoice::next;
  std::optional<std::int64_t> offset, grace, within;
  bool skipMissed = false;
  std::string withinTyped;  // --within as given, for its message
};

std::vector<Option> waitOptions(MomentPlace& place, WaitRequest& request) {
  std::vector<Option> options = momentPlaceOptions(place);
  options.push_back({"--event",
                     "  --event=sunrise|sunset|next\n"
                     "                         the event to wait for (default next: whichever\n"
                     "                         comes first)\n",
                     [&request](const std::string& v) {
                       if (v == "sunrise")
                         request.event = EventChoice::sunrise;
                       else if (v == "sunset")
                         request.event = EventChoice::sunset;
                       else if (v == "next")
                         request.event = EventChoice::next;
                       else
                         return "--event must be sunrise, sunset or next, not '" + v + "'";
                       return std::string();
                     },
                     true,
                     0,
                     {"sunrise", "sunset", "next"}});
  options.push_back(durationOption(
      "--offset",
      "  --offset=DURATION      the moment that far from the event: -10m, +2m, -90s,\n"
      "                         -1h30m (at most 24 hours either way)\n",
      request.offset, true, -largestOffset, largestOffset, "at most 24 hours either way"));
  options.push_back({"--missed",
                     "  --missed=run|skip      woken later than --grace after the moment (after\n"
                     "                         a suspend): run all the same (the default), or\n"
                     "                         skip it and wait for the next\n",
                     [&request](const std::string& v) {
                       if (v != "run" && v != "skip")
                         return "--missed must be run or skip, not '" + v + "'";
                       request.skipMissed = v == "skip";
                       return std::string();
                     },
                     true,
                     0,
                     {"run", "skip"}});
  options.push_back(durationOption(
      "--grace", "  --grace=DURATION       how late a wake still counts as on time (default 5m)\n",
      request.grace, false, 0, secondsPerDay, "at most 24 hours"));
  Option within =
      durationOption("--within",
                     "  --within=DURATION      give up (exit status 3) if the moment is further\n"
                     "                         away than that: 20h, 2d\n",
                     request.within, false, 1, largestWithin, "from 1 second to 400 days");
  within.apply = [&request, apply = within.apply](const std::string& value) {
    request.withinTyped = value;
    return apply(value);
  };
  options.push_back(std::move(within));
  return options;
}

// "the sunrise", "0:10:00 before the sunrise".
std::string momentWords(const EventNames& names, const SunEvent& e, std::int64_t offset) {
  const std::string event = "the " + (e.rise ? names.rise : names.set);
  if (offset == 0) return event;
  return timeLeftText(offset < 0 ? -offset : offset) + (offset < 0 ? " before " : " after ") +
         event;
}

// "2027-01-05 08:13:12 +01:00".
std::string readableTime(const SunEvent& e) {
  const std::string iso = isoLocalTime(e.day, e.seconds, e.offset);
  return iso.substr(0, 10) + " " + iso.substr(11, 8) + " " + iso.substr(19);
}

system_clock::time_point instantOf(std::int64_t seconds) {
  return system_clock::time_point{std::chrono::seconds{seconds}};
}

std::int64_t secondsOf(system_clock::time_point t) {
  return std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count();
}

}  // namespace

std::string waitHelp() {
  MomentPlace place;
  WaitRequest request;
  return "Sleeps until the next sunrise or sunset at the place (the place as for\n"
         "today), moved by --offset, and ends then, or runs COMMAND with its ARGS in\n"
         "its place (directly, not through a shell):\n"
         "  sunrise wait OPTIONS [-- COMMAND ARGS...]\n" +
         optionsHelp(waitOptions(place, request)) +
         "\n"
         "The moment is today's when it is still ahead, otherwise the next day's; days\n"
         "without the event (polar day or night) are passed over. The sleep keeps the\n"
         "moment when the system is suspended or the clock is set. COMMAND finds in its\n"
         "environment SUNRISE_EVENT (sunrise or sunset), SUNRISE_TIME (the event's time,\n"
         "2027-01-05T08:13:12+01:00) and SUNRISE_PLACE (the town's name).\n"
         "\n"
         "Exit status: 0 the moment came (with COMMAND: the command's own status), 1 the\n"
         "clock could not be waited on, 2 a bad option or a parameter the window would\n"
         "refuse, 3 no such moment within --within (or within 400 days), 126 COMMAND\n"
         "could not be run, 127 COMMAND not found, 129, 130 or 143 ended by SIGHUP,\n"
         "SIGINT (Ctrl-C) or SIGTERM.\n";
}

std::vector<Option> waitOptionList() {
  MomentPlace place;
  WaitRequest request;
  return spellingsOf(waitOptions(place, request));
}

int waitSubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  MomentPlace place;
  WaitRequest request;
  // What follows the first "--" is the command, whole.
  std::vector<std::string> optionArguments = arguments;
  std::vector<std::string> command;
  for (std::size_t i = 0; i < arguments.size(); ++i)
    if (arguments[i] == endOfOptions) {
      optionArguments.assign(arguments.begin(), arguments.begin() + static_cast<long>(i));
      command.assign(arguments.begin() + static_cast<long>(i) + 1, arguments.end());
      break;
    }
  bool help = false;
  std::string complaint = parseOptions(optionArguments, waitOptions(place, request), help);
  if (complaint.empty() && help) {
    context.out << subcommandUsage("wait");
    return finishStandardOutput(context.out, context.err);
  }
  if (complaint.empty() && optionArguments.size() < arguments.size() && command.empty())
    complaint = "-- needs the command to run after it";
  if (complaint.empty()) complaint = checkMomentPlace(place, context, "wait");
  if (!complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  if (context.realTimeClock == nullptr) {
    context.err << programName << ": there is no clock to wait on here\n";
    return 1;
  }
  platform::RealTimeClock& clock = *context.realTimeClock;
  const system_clock::time_point start = timeNow(context);
  EventSearch search;
  if (const int status = startSearch(place, static_cast<int>(utcDate(secondsOf(start)).year()),
                                     PeriodOutput::wait, context, search);
      status != 0)
    return status;
  const std::string town = townOf(search);
  const std::int64_t offset = request.offset.value_or(0);
  const std::int64_t grace = request.grace.value_or(defaultGrace);
  const std::optional<bool> rise = request.event == EventChoice::next
                                       ? std::nullopt
                                       : std::optional<bool>(request.event == EventChoice::sunrise);
  const std::int64_t reach = request.within.value_or(largestWithin);
  EventDays days;
  std::string kind = request.event == EventChoice::sunset    ? "sunset"
                     : request.event == EventChoice::sunrise ? "sunrise"
                                                             : "sunrise or sunset";
  for (system_clock::time_point now = start;;) {
    // The next moment strictly after now: an event after now less the offset.
    const std::int64_t after = secondsOf(now) - offset;
    const int horizon =
        static_cast<int>((secondsOf(start) + reach - offset - after) / secondsPerDay + 2);
    if (const int status = searchEvents(search, after, 1, rise, horizon, context, days);
        status != 0)
      return status;
    const SunEvent* e = eventAfter(days, after, rise);
    const EventNames names = namesOf(days);
    if (rise) kind = *rise ? names.rise : names.set;
    if (e == nullptr || e->instant + offset - secondsOf(start) > reach) {
      std::string said = "no " + kind + " at " + town;
      said += " within " + (request.within ? request.withinTyped : std::string("400 days"));
      context.err << programName << ": " << said << "\n";
      return noMomentStatus;
    }
    const system_clock::time_point moment = instantOf(e->instant + offset);
    if (context.errIsTerminal) {
      const std::int64_t left = secondsOf(moment) - secondsOf(now);
      context.err << "waiting for " << momentWords(names, *e, offset) << " at " << town << ", "
                  << readableTime(*e) << " (in " << timeLeftText(left) << ")\n";
      if (const std::string trust = clockTrustText(clockSync(context)); !trust.empty())
        context.err << trust << "\n";
      context.err.flush();
    }
    const platform::RealTimeClock::Wake wake = clock.sleepUntil(moment);
    if (wake.kind == platform::RealTimeClock::Wake::Kind::ended)
      return signalStatusBase + wake.signal;
    if (wake.kind == platform::RealTimeClock::Wake::Kind::failed) {
      context.err << programName << ": " << wake.fault << "\n";
      return 1;
    }
    now = timeNow(context);
    const std::int64_t late = secondsOf(now) - secondsOf(moment);
    if (late > grace) {
      context.err << programName << ": woke " << timeLeftText(late) << " after "
                  << momentWords(names, *e, offset) << " at " << town << ", " << readableTime(*e)
                  << (request.skipMissed ? ": skipped\n" : ": late\n");
      if (request.skipMissed) continue;
    }
    if (command.empty()) return 0;
    const std::vector<std::pair<std::string, std::string>> environment = {
        {"SUNRISE_EVENT", e->rise ? "sunrise" : "sunset"},
        {"SUNRISE_TIME", isoLocalTime(e->day, e->seconds, e->offset)},
        {"SUNRISE_PLACE", town},
    };
    std::string fault = "no command can be run here";
    const int error =
        context.replaceProcess ? context.replaceProcess(command, environment, fault) : -1;
    if (error == 0) return 0;  // the tests' own runner
    context.err << programName << ": " << places::safeText(command.front())
                << " cannot be run: " << fault << "\n";
    return error == ENOENT ? notFoundStatus : cannotRunStatus;
  }
}
