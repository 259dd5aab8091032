// The year at a glance: sunrise and sunset of every day as two curves over
// the hours of the local clock, the night shaded, the clock changes, the
// equinoxes and solstices and the months marked. Drawn for print in black
// and white as much as for a screen.
#pragma once

#include <string>
#include <vector>

#include "output/document_language.h"
#include "render/file_names.h"

namespace render {

enum class DayKind { riseAndSet, sunBelowAllDay, sunAboveAllDay };

struct ChartDay {
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  DayKind kind = DayKind::riseAndSet;
  // Local clock times in hours after midnight, as the table shows them
  // (to the second); only for riseAndSet. A day of one crossing has 0 for
  // its rise or 24 for its set: day from midnight, or until midnight.
  double riseHours = 0;
  double setHours = 0;
  double utcOffsetHours = 0;  // the clock's offset from universal time that day
  bool summertime = false;
  // The day as the computation counts it: the Modified Julian Date of 0h UT
  // of its date (Julian dates before 15 October 1582). The seasons are
  // marked by it.
  double mjd = 0;
};

struct ChartData {
  std::string town;  // UTF-8
  int year = 0;
  double latitude = 0;   // decimal degrees, north positive
  double longitude = 0;  // decimal degrees, east positive
  std::string zone;      // how the clock is set: "Europe/Zurich", "UTC+1"
  // With a typed offset: Europe's summertime rule is kept.
  bool europeanSummertime = false;
  double altitude = 0;         // the sun's altitude at rise and set, degrees
  std::string model;           // the model when it is not the classic: "precise model"
  std::vector<ChartDay> days;  // every day of the year, in order
  DocumentLanguage language;   // of its words
};

// The chart is drawn on an A4 landscape sheet, in points.
inline constexpr double chartWidth = 841.8898;
inline constexpr double chartHeight = 595.2756;

// Where the plot lies on the sheet (points), and the position of a moment:
// x of the start of day `dayIndex` (0 for 1 January; a fraction moves into
// the day), y of a local clock time in hours after the day's midnight
// (lowHour at the foot, highHour at the top; 0 and 24 unless a time of the
// year lies before its midnight or after the next).
struct ChartFrame {
  double left = 0, top = 0, width = 0, height = 0;
  int dayCount = 365;
  double lowHour = 0, highHour = 24;
  double x(double dayIndex) const { return left + width * dayIndex / dayCount; }
  double y(double hours) const { return top + height * (highHour - hours) / (highHour - lowHour); }
};
ChartFrame chartFrame(int dayCount);
// The frame of hours from `lowHour` to `highHour`: a little narrower on the
// right when they pass a midnight, for the day beside the right axis' hours
// ("2:00 +1").
ChartFrame chartFrame(int dayCount, double lowHour, double highHour);
// The frame of a chart: its days, and its hours from 0 to 24 widened to the
// even hour beyond the earliest rise before midnight and the latest set
// after the next midnight, so those are drawn where they are.
ChartFrame chartFrame(const ChartData& chart);

}  // namespace render
