// The year sheet's texts from the days of an export table.
#include "output/year_sheet.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "output/export_json.h"
#include "output/export_text.h"

namespace {

constexpr std::int64_t secondsPerDay = 86400;

// How close the times come to the sky, as the README's measurement says it.
constexpr std::string_view sheetAccuracy =
    "Measured against a modern ephemeris the times are about 1.1 s late; three quarters lie "
    "within 1 s of the true instant and 97 % within 2 s, and from 43\u00b0 S to 48\u00b0 N none "
    "is more than 2.6 s off. In deep twilight at high latitudes and next to polar day and night a "
    "time can be a minute or two off; such days are marked ~.";

// The clock of a time in a cell: the clock part of the export's own text,
// so the sheet cannot differ from it; the day it falls on beside it.
SheetTime sheetTime(std::chrono::year_month_day date, std::int64_t seconds, std::int32_t offset) {
  const std::string iso = isoLocalTime(date, seconds, offset);
  SheetTime t;
  t.clock = iso.substr(iso.find('T') + 1, 8);
  // Whole days away from the date, for any sign (a zone far from its
  // longitude can put a time more than a day away).
  t.dayShift = static_cast<int>(seconds >= 0 ? seconds / secondsPerDay
                                             : -((-seconds + secondsPerDay - 1) / secondsPerDay));
  return t;
}

std::string offsetName(std::int32_t seconds) { return "UTC" + isoOffsetText(seconds); }

// A piece of text that reads from left to right ("UTC+02:00", a zone's
// name, coordinates) kept whole amid the words of a language read from right
// to left; elsewhere as it is.
std::string leftToRight(const DocumentLanguage& language, const std::string& text) {
  return language.rightToLeft ? "\u2066" + text + "\u2069" : text;
}
// A name as typed, in whichever direction its own letters read.
std::string ownDirection(const DocumentLanguage& language, const std::string& text) {
  return language.rightToLeft && !text.empty() ? "\u2068" + text + "\u2069" : text;
}

// The sheet's texts, in English as the catalogs name them; "{name}" stands
// for what is filled in.
constexpr std::string_view summertimeWord = "summertime";
constexpr std::string_view standardTimeWord = "standard time";
constexpr std::string_view offsetKept = "{offset} summertime";
constexpr std::string_view offsetStandard = "{offset} standard time";
constexpr std::string_view noSummertime = "no summertime";
constexpr std::string_view zoneClock = "zone {zone}";
constexpr std::string_view typedClock = "time zone {hours} h east of Greenwich";
constexpr std::string_view europeanRule = ", Europe's summertime rule";
constexpr std::string_view monthsRule = ", summertime in the months {months}";
constexpr std::string_view clockLine = "{how}: {offsets}";
constexpr std::string_view changeLine = "{date}: {offset}, {kind}";
// The second day of a date the clocks repeat, whose cell holds the first.
constexpr std::string_view repeatedDateLine = "{date} again, {offset}: {day}";
constexpr std::string_view repeatedTime = "{event} {clock}";
constexpr std::string_view placeLabel = "Place";
constexpr std::string_view coordinatesLabel = "Coordinates";
constexpr std::string_view clockLabel = "Clock";
constexpr std::string_view altitudeLabel = "Altitude";
constexpr std::string_view modelLabel = "Model";
constexpr std::string_view accuracyLabel = "Accuracy";
constexpr std::string_view subtitleText = "{rise} and {set}, local clock time";
constexpr std::string_view rowOrderText =
    "in each day's box the upper time is the {rise}, the lower the {set}, local clock time "
    "(hh:mm:ss)";
constexpr std::string_view summertimeText = "summertime: the clocks are ahead of standard time";
constexpr std::string_view clockChangeText = "the clocks change on this day, to the offset named";
constexpr std::string_view nextDayText = "after midnight, on the next day";
constexpr std::string_view dayBeforeText = "before midnight, on the day before";
constexpr std::string_view oneCrossingText =
    "{staysAbove}; beside a time: it stays above after that {rise}, or until that {set}";
constexpr std::string_view skippedText = "the clocks skip this date: it does not exist here";
constexpr std::string_view unsettledText =
    "the calculation of this day did not settle: a time may be a minute or two off";
constexpr std::string_view footerText = "Made with {program} on {date}";
constexpr std::string_view footerUndated = "Made with {program}";
constexpr std::string_view bookletTypedClock = "time zone {hours}";
constexpr std::string_view bookletAboutText =
    "{year} \u00b7 {rise} and {set} \u00b7 altitude {altitude}";

std::string dayMonth(const DocumentLanguage& language, std::chrono::year_month_day date) {
  return dayAndMonth(language, static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())));
}

std::string decimalText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.5f", value);
  return text;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!text.empty()) text += separator;
    text += p;
  }
  return text;
}

// The offsets the year's clocks keep, in the order they first appear:
// "UTC+01:00 standard time, UTC+02:00 summertime".
std::string offsetsText(const ExportTable& table, const DocumentLanguage& language) {
  std::vector<std::pair<std::int32_t, bool>> seen;
  auto note = [&](std::int32_t offset, bool summertime) {
    for (const auto& s : seen)
      if (s.first == offset && s.second == summertime) return;
    seen.emplace_back(offset, summertime);
  };
  for (const ExportDay& d : table.days) {
    note(d.times.riseOffsetSeconds, d.times.riseSummertime);
    note(d.times.setOffsetSeconds, d.times.setSummertime);
  }
  std::vector<std::string> parts;
  for (const auto& [offset, summertime] : seen)
    parts.push_back(filledIn(translated(language, summertime ? offsetKept : offsetStandard),
                             {{"offset", leftToRight(language, offsetName(offset))}}));
  bool anySummertime = false;
  for (const auto& s : seen) anySummertime = anySummertime || s.second;
  if (!anySummertime) parts.push_back(translated(language, noSummertime));
  return joined(parts, listSeparator(language));
}

std::string clockText(const ExportTable& table, const DocumentLanguage& language) {
  const ExportPlace& p = table.place;
  std::string how;
  if (!p.zoneName.empty()) {
    how = filledIn(translated(language, zoneClock), {{"zone", leftToRight(language, p.zoneName)}});
  } else {
    how = filledIn(translated(language, typedClock),
                   {{"hours", leftToRight(language, numberIn(language, p.timeZoneTyped))}});
    if (p.summertime == "yes")
      how += translated(language, europeanRule);
    else if (!p.summertime.empty() && p.summertime != "no")
      how += filledIn(translated(language, monthsRule),
                      {{"months", leftToRight(language, p.summertime)}});
  }
  return filledIn(translated(language, clockLine),
                  {{"how", how}, {"offsets", offsetsText(table, language)}});
}

bool inSummertime(const ExportDay& d) { return d.times.riseSummertime || d.times.setSummertime; }

// The day of a date the clocks repeat under its clock change: "sunrise
// 06:40:53, sunset 18:36:49", with the marks its cell would have.
std::string repeatedDayText(const ExportDay& d, const EventNames& names,
                            const DocumentLanguage& language) {
  const auto timeText = [&](const std::string& event, std::int64_t seconds, std::int32_t offset,
                            bool settled) {
    const SheetTime t = sheetTime(d.date, seconds, offset);
    std::string clock = withDigits(language, t.clock) + dayShiftMark(t.dayShift);
    if (!settled) clock += unsettledMark;
    return filledIn(translated(language, repeatedTime),
                    {{"event", event}, {"clock", leftToRight(language, clock)}});
  };
  const DayTimes& t = d.times;
  if (t.crossing == SunCrossing::crosses)
    return timeText(names.rise, t.riseSeconds, t.riseOffsetSeconds, t.settled) +
           listSeparator(language) + timeText(names.set, t.setSeconds, t.setOffsetSeconds, true);
  if (t.riseOnly) return timeText(names.rise, t.riseSeconds, t.riseOffsetSeconds, true);
  if (t.setOnly) return timeText(names.set, t.setSeconds, t.setOffsetSeconds, true);
  return t.crossing == SunCrossing::staysBelow ? names.staysBelow : names.staysAbove;
}

}  // namespace

std::string dmsText(double degrees, bool latitude) {
  const long seconds = std::lround(std::fabs(degrees) * 3600);
  const char* side = latitude ? (degrees < 0 ? "S" : "N") : (degrees < 0 ? "W" : "E");
  char text[64];
  std::snprintf(text, sizeof text, "%ld\u00b0%02ld\u2032%02ld\u2033 %s", seconds / 3600,
                seconds / 60 % 60, seconds % 60, side);
  return text;
}

std::string dayShiftMark(int dayShift) {
  if (dayShift == 0) return "";
  return (dayShift > 0 ? "+" : "\u2212") + std::to_string(dayShift > 0 ? dayShift : -dayShift);
}

SheetWords sheetWords(const DocumentLanguage& language) {
  auto tr = [&](std::string_view english) { return translated(language, english); };
  SheetWords w;
  w.language = language.code;
  w.rightToLeft = language.rightToLeft;
  w.fontFamily = language.fontFamily;
  w.digits = language.digits;
  w.legend = tr(w.legend);
  w.clockChanges = tr(w.clockChanges);
  w.day = tr(w.day);
  w.page = tr(w.page);
  w.skipped = tr(w.skipped);
  w.contents = tr(w.contents);
  w.labelled = tr(w.labelled);
  for (std::size_t d = 0; d < 31; ++d)
    w.dayNumbers[d] = withDigits(language, std::to_string(d + 1));
  return w;
}

std::string bookletAbout(const DocumentLanguage& language, int year, double altitude) {
  const EventNames names = eventNames(altitude, language);
  return filledIn(translated(language, bookletAboutText),
                  {{"year", withDigits(language, std::to_string(year))},
                   {"rise", names.rise},
                   {"set", names.set},
                   {"altitude", leftToRight(language, names.altitudeText)}});
}

std::string bookletCoordinates(const DocumentLanguage& language, const std::string& longitude,
                               const std::string& latitude) {
  return leftToRight(language, longitude + "  " + latitude);
}

std::string bookletClock(const DocumentLanguage& language, const std::string& zoneName,
                         const std::string& hours) {
  if (!zoneName.empty()) return leftToRight(language, zoneName);
  return filledIn(translated(language, bookletTypedClock),
                  {{"hours", leftToRight(language, numberIn(language, hours))}});
}

YearSheet yearSheet(const ExportTable& table, const SheetMaking& making) {
  using namespace std::chrono;
  const DocumentLanguage& language =
      making.language != nullptr ? *making.language : englishLanguage();
  auto tr = [&](std::string_view english) { return translated(language, english); };
  YearSheet sheet;
  const ExportPlace& place = table.place;
  sheet.year = table.days.empty() ? 0 : static_cast<int>(table.days.front().date.year());
  sheet.title = place.name + (place.name.empty() ? "" : " ") +
                withDigits(language, std::to_string(sheet.year));
  sheet.names = eventNames(table.altitude, language);
  sheet.monthNames = language.monthNames;

  sheet.words = sheetWords(language);
  // The country in the language where its locale data names it.
  std::string country = making.country;
  if (language.countryName && !making.countryCode.empty())
    if (std::string own = language.countryName(making.countryCode); !own.empty())
      country = std::move(own);
  sheet.words.subtitle = capitalized(
      filledIn(tr(subtitleText), {{"rise", sheet.names.rise}, {"set", sheet.names.set}}));

  sheet.header.push_back(
      {tr(placeLabel), ownDirection(language, joined({place.name, making.state, country},
                                                     listSeparator(language)))});
  sheet.header.push_back(
      {tr(coordinatesLabel),
       leftToRight(language,
                   dmsText(place.latitude, true) + "  " + dmsText(place.longitude, false) + "  (" +
                       decimalText(place.latitude) + ", " + decimalText(place.longitude) + ")")});
  sheet.header.push_back({tr(clockLabel), clockText(table, language)});
  // The altitude as typed, in the language's digits and decimal separator.
  sheet.header.push_back(
      {tr(altitudeLabel),
       filledIn(
           sheet.words.labelled,
           {{"label", leftToRight(language, numberIn(language, table.altitudeTyped) + "\u00b0")},
            {"text", altitudeMeaning(table.altitude, language)}})});
  // Another model than the classic one names itself in the table.
  const bool classic = table.modelDescription.empty();
  sheet.header.push_back(
      {tr(modelLabel), tr(classic ? std::string(modelDescription) : table.modelDescription)});
  sheet.header.push_back(
      {tr(accuracyLabel), classic ? tr(sheetAccuracy) : modelAccuracyText(table, language)});

  // Every date of the calendar year first, as a date the clocks skip; the
  // days of the table then fill their cells.
  const year y{sheet.year};
  for (unsigned m = 1; m <= 12; ++m)
    for (unsigned d = 1; d <= 31; ++d)
      if (year_month_day{y, month{m}, day{d}}.ok())
        sheet.cells[m - 1][d - 1].kind = SheetCellKind::skipped;

  bool marks[static_cast<int>(SheetMark::unsettled) + 1] = {};
  auto use = [&](SheetMark mark) { marks[static_cast<int>(mark)] = true; };
  use(SheetMark::rowOrder);
  const ExportDay* before = nullptr;
  bool oneCrossing = false;
  for (const ExportDay& d : table.days) {
    if (d.date.year() != y) continue;
    SheetCell& cell = sheet.cells[static_cast<unsigned>(d.date.month()) - 1]
                                 [static_cast<unsigned>(d.date.day()) - 1];
    // A date the clocks repeat: its cell holds its first day and is marked
    // as a change of the clocks; its second day is written whole under the
    // clock changes, with the offset it keeps.
    if (d.laterNoon) {
      if (cell.clockChange.empty()) cell.clockChange = offsetName(d.times.riseOffsetSeconds);
      use(SheetMark::clockChange);
      if (d.times.crossing == SunCrossing::crosses) {
        for (std::int64_t seconds : {d.times.riseSeconds, d.times.setSeconds}) {
          const int shift = sheetTime(d.date, seconds, 0).dayShift;
          if (shift > 0) use(SheetMark::nextDay);
          if (shift < 0) use(SheetMark::dayBefore);
        }
      }
      if (!d.times.settled) use(SheetMark::unsettled);
      const std::int32_t offset =
          d.times.setOnly ? d.times.setOffsetSeconds : d.times.riseOffsetSeconds;
      sheet.clockChanges.push_back(
          filledIn(tr(repeatedDateLine), {{"date", dayMonth(language, d.date)},
                                          {"offset", leftToRight(language, offsetName(offset))},
                                          {"day", repeatedDayText(d, sheet.names, language)}}));
      before = &d;
      continue;
    }
    switch (d.times.crossing) {
      case SunCrossing::crosses:
        cell.kind = SheetCellKind::times;
        cell.rise = sheetTime(d.date, d.times.riseSeconds, d.times.riseOffsetSeconds);
        cell.set = sheetTime(d.date, d.times.setSeconds, d.times.setOffsetSeconds);
        for (const SheetTime* t : {&cell.rise, &cell.set}) {
          if (t->dayShift > 0) use(SheetMark::nextDay);
          if (t->dayShift < 0) use(SheetMark::dayBefore);
        }
        break;
      case SunCrossing::staysBelow:
        cell.kind = SheetCellKind::sunBelow;
        use(SheetMark::sunBelow);
        break;
      case SunCrossing::staysAbove:
        use(SheetMark::sunAbove);
        if (!d.times.riseOnly && !d.times.setOnly) {
          cell.kind = SheetCellKind::sunAbove;
          break;
        }
        // The precise model's day of one crossing next to the midnight sun:
        // the one time, and the mark of the sun above in the place of the
        // other.
        oneCrossing = true;
        cell.kind = SheetCellKind::times;
        cell.rise = d.times.riseOnly
                        ? sheetTime(d.date, d.times.riseSeconds, d.times.riseOffsetSeconds)
                        : SheetTime{std::string(sunAboveMark), 0};
        cell.set = d.times.setOnly ? sheetTime(d.date, d.times.setSeconds, d.times.setOffsetSeconds)
                                   : SheetTime{std::string(sunAboveMark), 0};
        break;
    }
    cell.summertime = inSummertime(d);
    if (cell.summertime) use(SheetMark::summertime);
    cell.settled = d.times.settled;
    if (!cell.settled) use(SheetMark::unsettled);
    // A change in the night before the day (the offset of its rise is not
    // the one of the set before), or during the day.
    const bool changed =
        (before != nullptr && before->times.setOffsetSeconds != d.times.riseOffsetSeconds) ||
        d.times.riseOffsetSeconds != d.times.setOffsetSeconds;
    if (changed) {
      cell.clockChange = offsetName(d.times.setOffsetSeconds);
      use(SheetMark::clockChange);
      sheet.clockChanges.push_back(
          filledIn(tr(changeLine),
                   {{"date", dayMonth(language, d.date)},
                    {"offset", leftToRight(language, cell.clockChange)},
                    {"kind", tr(d.times.setSummertime ? summertimeWord : standardTimeWord)}}));
    }
    before = &d;
  }
  for (const auto& row : sheet.cells)
    for (const SheetCell& cell : row)
      if (cell.kind == SheetCellKind::skipped) use(SheetMark::skipped);

  const EventNames& n = sheet.names;
  const std::pair<SheetMark, std::string> meanings[] = {
      {SheetMark::rowOrder, filledIn(tr(rowOrderText), {{"rise", n.rise}, {"set", n.set}})},
      {SheetMark::summertime, tr(summertimeText)},
      {SheetMark::clockChange, tr(clockChangeText)},
      {SheetMark::nextDay, tr(nextDayText)},
      {SheetMark::dayBefore, tr(dayBeforeText)},
      {SheetMark::sunBelow, n.staysBelow},
      {SheetMark::sunAbove,
       oneCrossing ? filledIn(tr(oneCrossingText),
                              {{"staysAbove", n.staysAbove}, {"rise", n.rise}, {"set", n.set}})
                   : n.staysAbove},
      {SheetMark::skipped, tr(skippedText)},
      {SheetMark::unsettled, tr(unsettledText)},
  };
  for (const auto& [mark, text] : meanings)
    if (marks[static_cast<int>(mark)]) sheet.legend.push_back({mark, text});

  sheet.madeOn = making.date;
  // "2026-12-25" read from left to right also amid words read the other way.
  const std::string date = language.rightToLeft ? "\u2066" + making.date + "\u2069" : making.date;
  const std::string program = making.program + (making.version.empty() ? "" : " " + making.version);
  sheet.footer = making.date.empty()
                     ? filledIn(tr(footerUndated), {{"program", program}})
                     : filledIn(tr(footerText), {{"program", program}, {"date", date}});
  return sheet;
}
