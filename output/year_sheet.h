// The year sheet for today's readers: one page with the twelve months by 31
// days, in each cell the rise and the set in 24-hour hh:mm:ss local clock
// time, and a header that says where, by which clock, at which altitude and
// how exactly. Built from an export table, so every time is the second the
// classic table and the exports show; the PDF, PNG and HTML pages only set
// these texts.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "output/document_language.h"
#include "output/event_names.h"
#include "output/export_table.h"

// What the header needs beyond the table: the state and country of a place
// of the locations database (UTF-8, empty for a typed or saved town), and
// the footer's program, version and the date the sheet was made.
struct SheetMaking {
  std::string state;
  std::string country;
  std::string countryCode;  // its ISO 3166 letters ("CH"), for its name in the language
  std::string program = "sunrise";
  std::string version;
  std::string date;                            // "2026-12-25"
  const DocumentLanguage* language = nullptr;  // the sheet's language; none: English
};

enum class SheetCellKind {
  noDate,    // 30 February, 31 April: not in the calendar
  skipped,   // a date the zone's clocks jump over
  times,     // a rise and a set
  sunBelow,  // no crossing: the sun stays below the altitude
  sunAbove,  // no crossing: the sun stays above it
};

// One time of a cell: the local clock and on which day it falls.
struct SheetTime {
  std::string clock;  // "07:23:19", the clock of the export's time
  int dayShift = 0;   // -1 the evening before (a rise before midnight), +1 the next morning
};

struct SheetCell {
  SheetCellKind kind = SheetCellKind::noDate;
  SheetTime rise, set;      // only for times
  bool summertime = false;  // the clocks are ahead of standard time at the rise (or all day)
  // The clocks change on this day (in the night before it, or during it):
  // the new offset, "UTC+02:00"; empty on other days.
  std::string clockChange;
  bool settled = true;  // false: the calculation of the day did not come to rest
};

// A mark the sheet uses, with its meaning in words; only the marks the year
// needs are in the legend, in this order.
enum class SheetMark {
  rowOrder,
  summertime,
  clockChange,
  nextDay,
  dayBefore,
  sunBelow,
  sunAbove,
  skipped,
  unsettled
};
struct SheetLegendEntry {
  SheetMark mark;
  std::string text;
};

// One line of the header: its label and its text.
struct SheetHeaderLine {
  std::string label;  // "Coordinates"
  std::string text;
};

// The sheet's own words and how its language is written, for the pages
// that show it.
struct SheetWords {
  std::string language = "en";  // the language's code, "de"
  bool rightToLeft = false;     // the page mirrored, the times as they are
  std::string fontFamily;       // the family its script needs first, or ""
  std::string subtitle;         // "Sunrise and sunset, local clock time"
  std::string legend = "Legend";
  std::string clockChanges = "Clock changes";
  std::string day = "Day";  // the heading of the day column
  std::string page = "page {number}";
  std::array<std::string, 10> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  std::array<std::string, 31> dayNumbers;  // "1" to "31" in the language's digits
  std::string skipped = "skipped";         // the mark of a date the clocks skip
  std::string contents = "Contents";       // the heading of a booklet's contents
  // A label and what it names, as a heading or a header's line writes them:
  // "Contents: towns.dat", "-0.5°: the sun's centre ..."; " : " in French.
  std::string labelled = "{label}: {text}";
};

// The sheet's own words in `language` (SheetWords without the subtitle),
// for its pages and a booklet's contents.
SheetWords sheetWords(const DocumentLanguage& language);

// What every sheet of a booklet shows, for its contents: "2026 \u00b7 sunrise
// and sunset \u00b7 altitude 0.002444\u00b0".
std::string bookletAbout(const DocumentLanguage& language, int year, double altitude);

// A town's longitude and latitude as the town file holds them, for a
// booklet's contents: kept whole and in their order, signs in front, amid
// the words of a language read from right to left.
std::string bookletCoordinates(const DocumentLanguage& language, const std::string& longitude,
                               const std::string& latitude);

// How a town of a booklet's contents keeps its clock: its zone's name, or
// "time zone 1" for the hours east of Greenwich as typed.
std::string bookletClock(const DocumentLanguage& language, const std::string& zoneName,
                         const std::string& hours);

struct YearSheet {
  std::string title;  // "ZÜRICH 2026", the town's name as held
  int year = 0;
  std::vector<SheetHeaderLine> header;  // place, coordinates, clock, altitude, model, accuracy
  EventNames names;                     // what the upper and the lower time of a cell are
  std::array<std::string, 12> monthNames;
  std::array<std::array<SheetCell, 31>, 12> cells;  // [month - 1][day - 1]
  std::vector<SheetLegendEntry> legend;
  std::vector<std::string> clockChanges;  // "29 March: UTC+02:00, summertime", in their order
  std::string footer;                     // "Made with sunrise 1.0 on 2026-12-25"
  std::string madeOn;                     // "2026-12-25", or empty
  SheetWords words;
};

// The sheet of one calendar year from a table of its days (every day of the
// year the clocks do not skip, as appendComputedDays gives them).
YearSheet yearSheet(const ExportTable& table, const SheetMaking& making);

// 47.766... as 47°45′59″ N: degrees, minutes and seconds, rounded to the
// second, with N or S (E or W for a longitude).
std::string dmsText(double degrees, bool latitude);

// The marks' short forms as cells and the legend show them.
// A time's day beside it: "+1" the next day, "\u22121" the day before, ""
// its own date.
std::string dayShiftMark(int dayShift);
inline constexpr std::string_view sunBelowMark = "\u25cf";  // a filled disc: dark
inline constexpr std::string_view sunAboveMark = "\u25cb";  // an open disc: light
inline constexpr std::string_view unsettledMark = "~";
