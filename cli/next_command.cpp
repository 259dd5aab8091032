// "sunrise next": the next sunrises and sunsets at a place, each with its
// ISO time and the seconds until it; the days without any in between
// (polar day and night) as spans with their status, never as a time. With
// --json one object, the clock's synchronisation in it.
#include <chrono>
#include <ostream>

#include "cli/clock_trust.h"
#include "cli/command_line.h"
#include "cli/event_days.h"
#include "cli/options.h"
#include "cli/subcommands.h"
#include "output/export_json.h"
#include "output/export_text.h"

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// Finds the next events at a place after the present moment and prints them with the eventless
// days between them. nextSubcommand reads the options, takes the clock once, searches the days and
// picks the events later than now; daysWithout then groups the days that have neither sunrise nor
// sunset. jsonOf and textOf present the same events and spans, so both forms agree. The chosen
// events are pointers into the EventDays result, which must outlive them unchanged.
constexpr int defaultCount = 2;
// The help line and the complaint of --count spell this limit out as 100 and have to change with
// it, as does the three-character limit there if it grows past 999.
constexpr int largestCount = 100;
// How far the events are sought: a year and the days of the count, so that
// a place with sunrises anywhere in the year has the next one.
constexpr int searchDays = 366 + largestCount;

struct NextRequest {
  int count = defaultCount;
  bool json = false;
};

// As the callbacks refer to place and request, both must outlive the parsing.
std::vector<Option> nextOptions(MomentPlace& place, NextRequest& request) {
  std::vector<Option> options = momentPlaceOptions(place);
  options.push_back({"--count",
                     "  -n, --count=N          the next N events (1 to 100, default 2)\n",
                     [&request](const std::string& v) {
                       int n = 0;
                       // Three characters at most keep n at 999 or below. "007" is taken as 7; "0"
                       // and "101" are digits but fail the range test; "1000" fails by its length.
                       bool digits = !v.empty() && v.size() <= 3;
                       for (char c : v) {
                         if (c < '0' || c > '9') digits = false;
                         if (digits) n = n * 10 + (c - '0');
                       }
                       if (!digits || n < 1 || n > largestCount)
                         return "--count must be a number from 1 to 100, not '" + v + "'";
                       request.count = n;
                       return std::string();
                     },
                     true, 'n'});
  options.push_back({"--json",
                     "  --json                 one JSON object: the place, the clock's\n"
                     "                         synchronisation, today's status, the events and\n"
                     "                         the days without any\n",
                     [&request](const std::string&) {
                       request.json = true;
                       return std::string();
                     },
                     false});
  return options;
}

// A span of consecutive days without an event, of one status.
struct Span {
  // Both ends belong to the span, so a single day has from equal to to.
  year_month_day from, to;
  // A view, not a copy: the text statusText returns has to outlive the span.
  std::string_view status;
};

// The days from `today` to the day of the last event shown (all computed
// days when there is none) that have no event, as spans.
std::vector<Span> daysWithout(const EventDays& found, year_month_day today,
                              const std::vector<const SunEvent*>& events) {
  std::vector<Span> spans;
  // The last day to look at: the day of the last chosen event, or without events the last computed
  // day, or today when there is none either.
  const sys_days end =
      events.empty() ? sys_days(found.last.value_or(today)) : sys_days(events.back()->day);
  for (const ExportDay& d : found.days) {
    if (sys_days(d.date) < sys_days(today) || sys_days(d.date) > end) continue;
    // An event earlier today also counts, so today is not listed as a day without any merely
    // because its events have passed.
    if (hasSunrise(d.times) || hasSunset(d.times)) continue;
    const std::string_view status = statusText(d.times);
    // A date the clocks repeat comes twice, its second day in the same span.
    if (!spans.empty() && spans.back().status == status &&
        sys_days(d.date) <= sys_days(spans.back().to) + days{1})
      spans.back().to = d.date;
    else
      spans.push_back({d.date, d.date, status});
  }
  return spans;
}

// "2027-01-05 08:13:12 +01:00".
std::string readableTime(const SunEvent& e) {
  // The cuts below rest on fixed positions: ten characters of date, the T at index 10, eight of
  // clock from 11, the offset from 19.
  std::string iso = isoLocalTime(e.day, e.seconds, e.offset);
  // 2027-01-05T08:13:12+01:00: the date, the clock and the offset apart.
  return iso.substr(0, 10) + " " + iso.substr(11, 8) + " " + iso.substr(19);
}

// "2027-01-04T16:51:09+00:00".
std::string utcText(std::int64_t now) {
  const year_month_day date = utcDate(now);
  // The seconds of the day are what remains after the date's midnight. For now = 90061 the date is
  // 1970-01-02, midnight is 86400 and the rest 3661, which reads 01:01:01.
  const std::int64_t midnight =
      std::chrono::duration_cast<std::chrono::seconds>(sys_days(date).time_since_epoch()).count();
  return isoLocalTime(date, now - midnight, 0);
}

// Builds the object by hand: texts go through jsonString, which quotes them, while numbers and the
// clock's own JSON are inserted as they are.
std::string jsonOf(const EventDays& found, const EventSearch& search, year_month_day today,
                   std::int64_t now, const std::vector<const SunEvent*>& events,
                   const std::vector<Span>& spans, const CliContext& context) {
  const EventNames names = namesOf(found);
  std::string o = "{\n";
  o += "  \"place\": {\"name\": " + jsonString(townOf(search)) +
       ", \"longitude\": " + shortestNumber(found.place.longitude) +
       ", \"latitude\": " + shortestNumber(found.place.latitude) + ", \"zone\": " +
       (found.place.zoneName.empty() ? std::string("null") : jsonString(found.place.zoneName)) +
       "},\n";
  o += "  \"altitude\": " + shortestNumber(found.altitude) + ",\n";
  o += "  \"model\": " +
       jsonString(search.query.model == YearModel::classic ? "classic" : "precise") + ",\n";
  o += "  \"now\": " + jsonString(utcText(now)) + ",\n";
  o += "  \"clock\": " + clockTrustJson(clockSync(context)) + ",\n";
  // Null when the computed days do not hold today's date; the status then says so in words and the
  // key stays in the object.
  const ExportDay* day = dayOf(found, today);
  o += "  \"today\": {\"date\": " + jsonString(isoDate(today)) + ", \"status\": " +
       (day ? jsonString(statusText(day->times)) : jsonString("the date does not exist")) + "},\n";
  o += "  \"events\": [";
  // The separator goes before an element, a line feed for the first and a comma with one for the
  // rest, so no comma trails. The seconds until an event are at least 1, as the caller picks
  // events later than now.
  for (std::size_t i = 0; i < events.size(); ++i) {
    const SunEvent& e = *events[i];
    o += std::string(i == 0 ? "\n" : ",\n") +
         "    {\"event\": " + jsonString(e.rise ? "sunrise" : "sunset") +
         ", \"name\": " + jsonString(e.rise ? names.rise : names.set) +
         ", \"day\": " + jsonString(isoDate(e.day)) +
         ", \"time\": " + jsonString(isoLocalTime(e.day, e.seconds, e.offset)) +
         ", \"secondsUntil\": " + std::to_string(e.instant - now) + "}";
  }
  // An empty list closes on the line that opened it, as "[]".
  o += events.empty() ? "],\n" : "\n  ],\n";
  o += "  \"daysWithout\": [";
  for (std::size_t i = 0; i < spans.size(); ++i)
    o += std::string(i == 0 ? "\n" : ",\n") +
         "    {\"from\": " + jsonString(isoDate(spans[i].from)) +
         ", \"to\": " + jsonString(isoDate(spans[i].to)) +
         ", \"status\": " + jsonString(spans[i].status) + "}";
  o += spans.empty() ? "]\n" : "\n  ]\n";
  return o + "}\n";
}

// Merges two lists that are both in order of time: before an event come the spans that began on an
// earlier day.
std::string textOf(const EventDays& found, std::int64_t now,
                   const std::vector<const SunEvent*>& events, const std::vector<Span>& spans,
                   std::size_t count) {
  const EventNames names = namesOf(found);
  const std::size_t width = std::max(names.rise.size(), names.set.size());
  std::string text;
  // Shared by both loops below, so a span is printed once.
  std::size_t span = 0;
  for (const SunEvent* e : events) {
    for (; span < spans.size() && sys_days(spans[span].from) < sys_days(e->day); ++span) {
      const Span& s = spans[span];
      text += isoDate(s.from) + (s.from == s.to ? "" : " to " + isoDate(s.to)) + ": " +
              std::string(s.status) + "\n";
    }
    std::string name = e->rise ? names.rise : names.set;
    // Pads to the longer of the two names, counted in bytes: a name of six beside one of seven
    // gets one blank, and the times line up.
    name.resize(width, ' ');
    text += name + "  " + readableTime(*e) + "  in " + timeLeftText(e->instant - now) + "\n";
  }
  // With no events the loop above does not run, and the spans are all printed here.
  for (; span < spans.size(); ++span) {
    const Span& s = spans[span];
    text += isoDate(s.from) + (s.from == s.to ? "" : " to " + isoDate(s.to)) + ": " +
            std::string(s.status) + "\n";
  }
  // Fewer events than asked for is not a failure: the line tells how far the search went, and the
  // exit status is unaffected.
  if (events.size() < count)
    text += "no further " + names.rise + " or " + names.set + " up to " +
            isoDate(found.last.value_or(utcDate(now))) + "\n";
  return text;
}

}  // namespace

std::string nextHelp() {
  MomentPlace place;
  NextRequest request;
  return "The next sunrises and sunsets at the place (the place as for today), with\n"
         "their times and the time until each; the days without any between them\n"
         "(polar day or night) with their status:\n" +
         optionsHelp(nextOptions(place, request)) +
         "\n"
         "Exit status: 0 shown, 1 the output could not be written, 2 a bad option or a\n"
         "parameter the window would refuse.\n";
}

std::vector<Option> nextOptionList() {
  MomentPlace place;
  NextRequest request;
  // The locals end here; the list may leave the function because spellingsOf has cleared the
  // callbacks that refer to them.
  return spellingsOf(nextOptions(place, request));
}

int nextSubcommand(const std::vector<std::string>& arguments, const CliContext& context) {
  MomentPlace place;
  NextRequest request;
  bool help = false;
  std::string complaint = parseOptions(arguments, nextOptions(place, request), help);
  if (complaint.empty() && help) {
    context.out << subcommandUsage("next");
    return finishStandardOutput(context.out, context.err);
  }
  if (complaint.empty()) complaint = checkMomentPlace(place, context, "next");
  if (!complaint.empty()) {
    context.err << commandLineError(context.command, complaint);
    return 2;
  }
  // Rounded down to the whole second, also for times before 1970, where a plain cast would round
  // up. At 10.9 seconds now is 10, and an event at 11 is 1 second away.
  const std::int64_t now =
      std::chrono::floor<std::chrono::seconds>(timeNow(context)).time_since_epoch().count();
  EventSearch search;
  // The year is that of UTC, since the place's own date comes from localDate, which needs the
  // result of the search.
  if (const int status = startSearch(place, static_cast<int>(utcDate(now).year()),
                                     PeriodOutput::next, context, search);
      status != 0)
    return status;
  EventDays found;
  const auto count = static_cast<std::size_t>(request.count);
  if (const int status = searchEvents(search, now, count, std::nullopt, searchDays, context, found);
      status != 0)
    return status;
  std::vector<const SunEvent*> events;
  // The result may hold events already past. An event in the current second counts as past too,
  // and picking stops at the count asked for.
  for (const SunEvent& e : found.events)
    if (e.instant > now && events.size() < count) events.push_back(&e);
  // The date at the place, which near midnight can differ from the UTC date used to start the
  // search.
  const year_month_day today = localDate(found, now);
  const std::vector<Span> spans = daysWithout(found, today, events);
  context.out << (request.json ? jsonOf(found, search, today, now, events, spans, context)
                               : textOf(found, now, events, spans, count));
  return finishStandardOutput(context.out, context.err);
}
