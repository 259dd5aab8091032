// The printed year table: sheet 1 with the header block and January to
// June, sheet 2 with its heading and July to December. Each sheet is built
// as one byte string and sent between the driver's set-up and page end.
#include "output/year_table.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/printer_codes.h"
#include "output/printer_setup.h"
#include "solar/calendar.h"
#include "solar/number_text.h"
#include "solar/summertime.h"

namespace {

constexpr std::string_view titleLine =
    "   SUNRISE AND SUNSET TIMINGS          << Z I D U V O V U R >>";
constexpr std::string_view yearLabel = "   year = ";
constexpr std::string_view townLabel = "     town = ";
constexpr std::string_view eastLongitude = "   east longitude =";
constexpr std::string_view westLongitude = "   west longitude =";
constexpr std::string_view northLatitude = "   north latitude =";
constexpr std::string_view southLatitude = "   south latitude =";
constexpr std::string_view decimalLabel = "(decimal) =";
constexpr std::string_view degreeLabel = "(degree.mm'ss'')";
constexpr std::string_view timeZoneLabel = "   Time zone difference to Greenwich Mean Time=";
constexpr std::string_view timeZoneTail = " hour(s) (Germany=GMT+1h)";
constexpr std::string_view summertimeLine =
    "   In Europe during summertime clocks are advanced +1h. That means";
constexpr std::string_view summertimeFrom = "   here from ";
constexpr std::string_view summertimeTo = ". to ";
constexpr std::string_view noSummertimeLine = "   Summertime changes not noticed !";

// With a zone of the zone database: the zone's name where the window names
// Germany or Europe, and its own change days.
constexpr std::string_view zoneNameOpen = " hour(s) (";
constexpr std::string_view zoneNameClose = ")";
constexpr std::string_view zoneSummertimeIn = "   In ";
constexpr std::string_view zoneSummertimeAdvanced = " during summertime clocks are advanced ";
constexpr std::string_view zoneSummertimeMeans = "h. That means";
constexpr std::string_view zoneHere = "   here ";
constexpr std::string_view zoneNoSummertime = ": no summertime in ";
constexpr std::string_view zoneStandardFrom = "   Standard time from ";
constexpr std::string_view zoneStandardOn = " on=";
constexpr std::string_view zoneMissingDate = "   xxxxx: ";
constexpr std::string_view zoneMissingIn = " does not exist in ";
constexpr std::string_view zoneMissingTail = " (its clocks skip the date)";
// A long zone name gets the shorter form of a line, so that every line
// keeps within the 80 columns of the printers (the window's widest is 78).
constexpr std::size_t widestZoneLine = 79;
constexpr std::string_view shortTimeZoneLabel = "   Time zone difference to GMT=";
constexpr std::string_view shortZoneNameOpen = " h (";
constexpr std::string_view shortZoneClocks = ": clocks ";
constexpr std::string_view shortZoneSummertimeMeans = "h in summertime. That means";
// Extra header lines take the place of the empty lines before the months,
// so the sheet keeps its length.
constexpr int headerGapLines = 2;
constexpr std::string_view altitudeLabel =
    "   Sun centre at (true) geocentr.horizon with ALTITUDE=";
constexpr std::string_view altitudeTail = "degree";
constexpr std::string_view accuracyLine =
    "   Accuracy of calculation by about 1 second.   Example for 17. Mai:";
constexpr std::string_view orderingLine =
    "   For diskette and accompanying german book send orders to:";
constexpr std::string_view orderingLine1 =
    "   This program is free software (MIT licence); its source code comes with it.";
constexpr std::string_view orderingLine2 =
    "   See the file README.md beside the source for how to build and use it.";
constexpr std::string_view firstHalfMonths =
    "      January     February     March       April        Mai        June";
constexpr std::string_view secondHalfMonths =
    "        July       August    September    October     November    December";
constexpr std::string_view columnHeading =
    "      SR    SS    SR    SS    SR    SS    SR    SS    SR    SS    SR    SS";
constexpr std::string_view timingsLabel = "    SR-SS-Timings ";
constexpr std::string_view degMinSec = "(deg.min sec)/";
constexpr std::string_view townIndent = "    ";

// The example line takes its pieces from the entry of 17 May.
constexpr int exampleKey = 517;
constexpr std::string_view exampleRise = "   SR=";
constexpr std::string_view exampleHour = "hour ";
constexpr std::string_view exampleMinutes = "minutes ";
constexpr std::string_view exampleRiseTail = "seconds a.m.     SS=";
constexpr std::string_view exampleSetTail = "seconds p.m.";

// Dates the day table has a key for but the calendar has not; they are
// blanked before printing so the sheet shows empty cells there.
constexpr int leapDayKey = 229;
constexpr int missingFirstHalf[] = {230, 231, 431, 631};
constexpr int missingSecondHalf[] = {931, 1131};

// Days whose cells carry the hour digits; the other days show minutes and
// seconds only, to keep the grid light.
bool isFullFormDay(int day) {
  return day == 1 || day == 6 || day == 11 || day == 16 || day == 21 || day == 26;
}

// The town name may come from the town file: a control byte in it would
// reach the printer as a command, so it is printed as "?" instead.
std::string printableName(const TownNameText& name) {
  std::string text = name.str();
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return text;
}

void addLine(std::string& out, std::string_view line) {
  out.append(line);
  out.append(printerCode::lineEnd);
}

// |v| cut (not rounded) after the seventh decimal place.
double cutToSevenDecimals(double v) { return std::floor(std::fabs(v) * 10000000) / 10000000; }

std::string coordinateLine(std::string_view label, double decimal, double typed) {
  std::string line(label);
  line += numberItemDouble(cutToSevenDecimals(decimal));
  line += decimalLabel;
  line += numberItemDouble(std::fabs(typed));
  line += degreeLabel;
  return line;
}

std::string exampleLine(const DayEntry& entry) {
  std::string line(exampleRise);
  line += dayEntry::riseHour(entry);
  line += exampleHour;
  line += dayEntry::riseMinutes(entry);
  line += exampleMinutes;
  line += dayEntry::riseSeconds(entry);
  line += exampleRiseTail;
  line += dayEntry::setHour(entry);
  line += exampleHour;
  line += dayEntry::setMinutes(entry);
  line += exampleMinutes;
  line += dayEntry::setSeconds(entry);
  line += exampleSetTail;
  return line;
}

// One cell of 12 characters. The short form blanks the hour digits and keeps
// every other character in its column.
std::string cell(const DayEntry& entry, bool fullForm) {
  std::string c;
  if (fullForm) {
    c += dayEntry::rise(entry);
    c += dayEntry::set(entry);
    c += ' ';
  } else {
    c += ' ';
    c += dayEntry::riseMinutesSeconds(entry);
    c += "  ";
    c += dayEntry::setMinutesSeconds(entry);
    c += ' ';
  }
  return c;
}

void blankMissingDays(ProgramState& state, int firstMonth) {
  if (firstMonth == 1) {
    if (state.leapYear != 1) state.dayTable.set(leapDayKey, "");
    for (int key : missingFirstHalf) state.dayTable.set(key, "");
  } else {
    for (int key : missingSecondHalf) state.dayTable.set(key, "");
  }
}

// Whether a key is a day on which a zone's clocks change, or the first day
// after a date they skip (its hour follows no day of the same clock).
bool isZoneChangeKey(const ProgramState& state, int key) {
  for (const ClockChange& c : state.clockYear.changes)
    if (c.month * 100 + c.day == key) return true;
  const int before = dayBeforeKey(state, key / 100, key % 100);
  for (int missing : state.clockYear.missingDateKeys)
    if (missing == before) return true;
  return false;
}

// 31 rows in groups of five (the last of six) with an empty line between.
std::string halfYearGrid(ProgramState& state, int firstMonth) {
  blankMissingDays(state, firstMonth);
  // The clock-change marks are always in March and October, whichever
  // months the summertime runs between, and whether or not it is applied.
  // A zone marks its own change days.
  const bool zone = state.clockRule != nullptr;
  const int summertimeStartKey = zone ? 0 : 300 + state.summertimeStartDay;
  const int dayAfterSummertimeKey = zone ? 0 : 1001 + state.summertimeEndDay;
  std::string out;
  for (int day = 1; day <= 31; ++day) {
    std::string row = twoPlaceDotBlank(day);
    for (int month = firstMonth; month < firstMonth + 6; ++month) {
      const int key = month * 100 + day;
      const bool fullForm = isFullFormDay(day) || key == summertimeStartKey ||
                            key == dayAfterSummertimeKey || (zone && isZoneChangeKey(state, key));
      row += cell(state.dayTable.at(key), fullForm);
    }
    addLine(out, row);
    if (day % 5 == 0 && day < 30) addLine(out, "");
  }
  return out;
}

std::string dateText(int day, int month, int year) {
  return std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year);
}

std::string fitting(std::string longForm, std::string shortForm) {
  return longForm.size() <= widestZoneLine ? longForm : shortForm;
}

// The header lines of a zone: its standard time, the changes of the
// standard time, its summertime (or none), the dates its clocks skip.
std::vector<std::string> zoneHeaderLines(const ProgramState& state) {
  const ClockYear& y = state.clockYear;
  const std::string& name = y.zoneName;
  const std::string named = std::string(zoneNameOpen) + name + std::string(zoneNameClose);
  std::vector<std::string> lines;
  const std::string standard = numberItemDouble(y.standardAtStartSeconds / 3600.0);
  lines.push_back(fitting(std::string(timeZoneLabel) + standard + named,
                          std::string(shortTimeZoneLabel) + standard + named));
  for (const ClockChange& c : y.changes)
    if (c.standardAfterSeconds != c.standardBeforeSeconds) {
      const std::string from =
          std::string(zoneStandardFrom) + dateText(c.day, c.month, state.calcYear) +
          std::string(zoneStandardOn) + numberItemDouble(c.standardAfterSeconds / 3600.0);
      lines.push_back(fitting(
          from + named, from + std::string(shortZoneNameOpen) + name + std::string(zoneNameClose)));
    }
  const ZoneSummertime summer = zoneSummertime(state, y);
  if (summer.periods.empty()) {
    lines.push_back("   " + name + std::string(zoneNoSummertime) + std::to_string(state.calcYear));
  } else {
    const std::string added = clockOffsetText(summer.addedSeconds);
    lines.push_back(fitting(std::string(zoneSummertimeIn) + name +
                                std::string(zoneSummertimeAdvanced) + added +
                                std::string(zoneSummertimeMeans),
                            "   " + name + std::string(shortZoneClocks) + added +
                                std::string(shortZoneSummertimeMeans)));
    lines.push_back(std::string(zoneHere) + summer.periods + "." + numberItem(state.calcYear));
  }
  for (int key : y.missingDateKeys) {
    const std::string missing = std::string(zoneMissingDate) +
                                dateText(key % 100, key / 100, state.calcYear) +
                                std::string(zoneMissingIn) + name;
    lines.push_back(fitting(missing + std::string(zoneMissingTail), missing));
  }
  return lines;
}

}  // namespace

std::string yearTableSheet1(ProgramState& state) {
  std::string out;
  addLine(out, "");
  addLine(out, "");
  addLine(out, titleLine);
  addLine(out, std::string(yearLabel) + numberItem(state.calcYear) + std::string(townLabel) +
                   printableName(state.calcTownName));
  addLine(out, coordinateLine(state.calcLongitude >= 0 ? eastLongitude : westLongitude,
                              state.calcLongitude, state.longitudeTyped));
  addLine(out, coordinateLine(state.calcLatitude >= 0 ? northLatitude : southLatitude,
                              state.calcLatitude, state.latitudeTyped));
  int gapLines = headerGapLines;
  if (state.clockRule != nullptr) {
    const std::vector<std::string> lines = zoneHeaderLines(state);
    for (const std::string& line : lines) addLine(out, line);
    // Beyond the usual three (the standard time and two of summertime).
    const int extra = std::max(static_cast<int>(lines.size()) - 3, 0);
    gapLines = std::max(headerGapLines - extra, 0);
  } else {
    addLine(out, std::string(timeZoneLabel) + numberItemDouble(state.calcTimeZone) +
                     std::string(timeZoneTail));
    if (state.summertimeMode == 1) {
      addLine(out, summertimeLine);
      addLine(out, std::string(summertimeFrom) + numberItem(state.summertimeStartDay) + "." +
                       numberItem(state.summertimeStartMonth) + std::string(summertimeTo) +
                       numberItem(state.summertimeEndDay) + "." +
                       numberItem(state.summertimeEndMonth) + "." + numberItem(state.calcYear));
    } else {
      addLine(out, noSummertimeLine);
    }
  }
  addLine(out, std::string(altitudeLabel) + numberItemDouble(state.sunAltitude) +
                   std::string(altitudeTail));
  addLine(out, accuracyLine);
  addLine(out, exampleLine(state.dayTable.at(exampleKey)));
  addLine(out, orderingLine);
  addLine(out, orderingLine1);
  addLine(out, orderingLine2);
  for (int i = 0; i < gapLines; ++i) addLine(out, "");
  addLine(out, firstHalfMonths);
  addLine(out, columnHeading);
  out += halfYearGrid(state, 1);
  addLine(out, firstHalfMonths);
  return out;
}

std::string yearTableSheet2(ProgramState& state) {
  std::string out;
  for (int i = 0; i < 6; ++i) addLine(out, "");
  // The typed coordinates are printed as they are held, without their sign.
  addLine(out, std::string(timingsLabel) + numberItem(state.calcYear) + "/" +
                   numberItemDouble(state.longitudeTyped) + std::string(degMinSec) +
                   numberItemDouble(state.latitudeTyped) + std::string(degMinSec) +
                   numberItemDouble(state.calcTimeZone));
  addLine(out, std::string(townIndent) + printableName(state.calcTownName));
  for (int i = 0; i < 3; ++i) addLine(out, "");
  addLine(out, secondHalfMonths);
  addLine(out, columnHeading);
  out += halfYearGrid(state, 7);
  addLine(out, secondHalfMonths);
  addLine(out, "");
  return out;
}

namespace {

// The page end and the hand-over of the job. Driver 4 asks the user for a
// new sheet, so its job goes to the printer first: the question comes when
// the page really is out.
platform::Status finishSheet(std::int16_t driver, platform::Printer& printer,
                             platform::TextScreen& screen) {
  if (driver == 4) {
    if (platform::Status s = printer.finishJob(); !s) return s;
    return endPrinterPage(driver, printer, screen);
  }
  if (platform::Status s = endPrinterPage(driver, printer, screen); !s) return s;
  return printer.finishJob();
}

platform::Status printSheet(std::int16_t driver, const std::string& sheet,
                            platform::Printer& printer, platform::TextScreen& screen) {
  if (platform::Status s = setUpPrinter(driver, printer, screen); !s) return s;
  if (platform::Status s = printer.send(sheet); !s) return s;
  return finishSheet(driver, printer, screen);
}

}  // namespace

platform::Status printYearTable(ProgramState& state, platform::Printer& printer,
                                platform::TextScreen& screen) {
  const std::int16_t driver = state.printerDriver;
  platform::Status s = printSheet(driver, yearTableSheet1(state), printer, screen);
  if (s) s = printSheet(driver, yearTableSheet2(state), printer, screen);
  // A sheet that failed on its way ends its job here: the next print starts clean.
  if (!s) printer.abandonJob();
  return s;
}
