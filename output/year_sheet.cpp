// The year sheet's texts from the days of an export table.
#include "output/year_sheet.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

#include "output/export_json.h"
#include "output/export_text.h"

namespace {

constexpr std::array<const char*, 12> fullMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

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

std::string dayMonth(std::chrono::year_month_day date) {
  return std::to_string(static_cast<unsigned>(date.day())) + " " +
         fullMonthNames[static_cast<unsigned>(date.month()) - 1];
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
std::string offsetsText(const ExportTable& table) {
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
    parts.push_back(offsetName(offset) + (summertime ? " summertime" : " standard time"));
  bool anySummertime = false;
  for (const auto& s : seen) anySummertime = anySummertime || s.second;
  if (!anySummertime) parts.push_back("no summertime");
  return joined(parts, ", ");
}

std::string clockText(const ExportTable& table) {
  const ExportPlace& p = table.place;
  std::string how;
  if (!p.zoneName.empty()) {
    how = "zone " + p.zoneName;
  } else {
    how = "time zone " + p.timeZoneTyped + " h east of Greenwich";
    if (p.summertime == "yes")
      how += ", Europe's summertime rule";
    else if (!p.summertime.empty() && p.summertime != "no")
      how += ", summertime in the months " + p.summertime;
  }
  return how + ": " + offsetsText(table);
}

bool inSummertime(const ExportDay& d) { return d.times.riseSummertime || d.times.setSummertime; }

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

YearSheet yearSheet(const ExportTable& table, const SheetMaking& making) {
  using namespace std::chrono;
  YearSheet sheet;
  const ExportPlace& place = table.place;
  sheet.year = table.days.empty() ? 0 : static_cast<int>(table.days.front().date.year());
  sheet.title = place.name + (place.name.empty() ? "" : " ") + std::to_string(sheet.year);
  sheet.names = eventNames(table.altitude);
  for (std::size_t m = 0; m < 12; ++m) sheet.monthNames[m] = fullMonthNames[m];

  sheet.header.push_back({"Place", joined({place.name, making.state, making.country}, ", ")});
  sheet.header.push_back({"Coordinates", dmsText(place.latitude, true) + "  " +
                                             dmsText(place.longitude, false) + "  (" +
                                             decimalText(place.latitude) + ", " +
                                             decimalText(place.longitude) + ")"});
  sheet.header.push_back({"Clock", clockText(table)});
  sheet.header.push_back(
      {"Altitude", table.altitudeTyped + "\u00b0: " + altitudeMeaning(table.altitude)});
  // Another model than the classic one names itself in the table.
  const bool classic = table.modelDescription.empty();
  sheet.header.push_back(
      {"Model", classic ? std::string(modelDescription) : table.modelDescription});
  sheet.header.push_back({"Accuracy", classic ? std::string(sheetAccuracy) : table.modelAccuracy});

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
      sheet.clockChanges.push_back(dayMonth(d.date) + ": " + cell.clockChange +
                                   (d.times.setSummertime ? ", summertime" : ", standard time"));
    }
    before = &d;
  }
  for (const auto& row : sheet.cells)
    for (const SheetCell& cell : row)
      if (cell.kind == SheetCellKind::skipped) use(SheetMark::skipped);

  const EventNames& n = sheet.names;
  const std::pair<SheetMark, std::string> meanings[] = {
      {SheetMark::rowOrder, "in each day's box the upper time is the " + n.rise +
                                ", the lower the " + n.set + ", local clock time (hh:mm:ss)"},
      {SheetMark::summertime, "summertime: the clocks are ahead of standard time"},
      {SheetMark::clockChange, "the clocks change on this day, to the offset named"},
      {SheetMark::nextDay, "after midnight, on the next day"},
      {SheetMark::dayBefore, "before midnight, on the day before"},
      {SheetMark::sunBelow, n.staysBelow},
      {SheetMark::sunAbove,
       n.staysAbove + (oneCrossing ? "; beside a time: it stays above after that " + n.rise +
                                         ", or until that " + n.set
                                   : std::string())},
      {SheetMark::skipped, "the clocks skip this date: it does not exist here"},
      {SheetMark::unsettled,
       "the calculation of this day did not settle: a time may be a minute or two off"},
  };
  for (const auto& [mark, text] : meanings)
    if (marks[static_cast<int>(mark)]) sheet.legend.push_back({mark, text});

  sheet.madeOn = making.date;
  sheet.footer = "Made with " + making.program +
                 (making.version.empty() ? "" : " " + making.version) +
                 (making.date.empty() ? "" : " on " + making.date);
  return sheet;
}
