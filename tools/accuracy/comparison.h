// The program's day entries measured against the reference sun over a grid
// of places, years and altitudes, and the Markdown report of the result.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace accuracy {

// A place as it would be typed, in decimal degrees, with the time zone its
// clocks keep (hours east); the comparison runs without summertime.
struct Place {
  std::string name;
  double latitude;
  double longitude;
  double timeZone;
};

struct Grid {
  std::vector<Place> places;
  std::vector<int> years;
  std::vector<double> altitudes;  // degrees, as typed into the altitude box
};

// Eighteen places from 55 S to 69 N (the polar circles and the reference
// town among them), every tenth year from 1900 to 2100, the six altitudes
// of the table's altitude box help.
Grid fullGrid();
std::vector<double> standardAltitudes();

enum class Event { rise, set };

// One day on which the program and the reference disagree whether the
// centre crosses at all, or on which the difference is among the largest.
struct DayCase {
  std::string place;
  int year;
  int month;
  int day;
  double altitude;
  Event event;
  double difference;  // seconds, program - reference (when both cross)
  bool programCrosses;
  bool referenceCrosses;
  bool settled = true;  // as the program marks the day
};

struct Summary {
  double altitude;
  Event event;
  long compared = 0;  // days on which both give an instant
  double medianSigned = 0;
  double medianAbsolute = 0;
  double percentile99 = 0;
  double largest = 0;
  double shareSameSecond = 0;  // the printed second is the reference instant rounded
  double shareWithin1 = 0;     // printed second within 1 s of the rounded reference
  double shareWithin2 = 0;
  long programOnly = 0;    // the program gives a time, the sun does not cross
  long referenceOnly = 0;  // the sun crosses, the program shows ----- or *****
  long unsettled = 0;      // days compared that the program marks as not settled
  long farOff = 0;         // days compared more than 3 s off
  long farOffFlagged = 0;  // of those, marked as not settled
};

// The same figures over every altitude and event, for one place or one year.
struct GroupSummary {
  std::string name;
  long compared = 0;
  double medianSigned = 0;
  double medianAbsolute = 0;
  double percentile99 = 0;
  double largest = 0;
  long disagreements = 0;  // days on which one side has a crossing, the other none
};

struct Report {
  std::vector<Summary> summaries;  // per altitude, rise then set
  std::vector<GroupSummary> byPlace;
  std::vector<GroupSummary> byYear;
  std::vector<DayCase> crossingDisagreements;  // the first few of each altitude
  std::vector<DayCase> largest;                // the largest differences overall
  long days = 0;                               // place-days compared
};

// The figures of a set of differences (seconds); sorts them and takes their
// absolute values in place. Percentiles by nearest rank.
void summarise(std::vector<double>& differences, long& compared, double& medianSigned,
               double& medianAbsolute, double& percentile99, double& largest);

// The table by altitude and event, in Markdown, with the column heads; fine
// gives the differences to a tenth of a millisecond.
std::string summaryTable(const std::vector<Summary>& summaries, bool fine = false);

// jobs: worker threads (1 or more). The result does not depend on it.
Report measure(const Grid& grid, int jobs);
// command: the command line that made the report, quoted in it.
std::string markdownReport(const Grid& grid, const Report& report, const std::string& command);

// What both comparisons share: the disagreements listed per altitude and
// event, and the largest differences listed.
inline constexpr std::size_t listedDisagreements = 3;
inline constexpr std::size_t listedLargest = 12;
// Modified Julian Date of 0h of a date (51544 for 1 January 2000).
double mjdOfDate(int year, int month, int day);
// Keeps the first few of each kind: times without a crossing (the rarer
// and worse one) and a crossing without times.
void keepDisagreement(std::vector<DayCase>& list, const DayCase& c);
// Sorts by the size of the difference and keeps the largest listedLargest.
void keepLargest(std::vector<DayCase>& cases);
// A number through a printf format of one value.
std::string formatted(const char* format, double value);

}  // namespace accuracy
