// The grid comparison: for every place, year and day the program's entry
// and the reference's crossings of the same solar day, their differences
// gathered per altitude and event, and the report.
#include "tools/accuracy/comparison.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>
#include <utility>

#include "computation/day_instants.h"
#include "tools/accuracy/reference_sun.h"

namespace accuracy {

namespace {

// For each pair of place and year, a unit, the code finds the rise and set differences between the
// program's entries and the reference crossings. Worker threads claim units from an atomic counter
// and each writes only its own slot of a vector sized beforehand, so no lock is needed. After the
// threads are joined, one thread merges the units three ways: per altitude and event, per place
// and per year. Those merges rely on the unit numbering and on tallies being stored rise then set
// for each altitude. The merged figures then become Markdown text, and the helpers at the end also
// serve the precise comparison.
constexpr double secondsPerDay = 86400;

// A difference beyond this, seconds, is more than the model's own offset
// and scatter: the iteration itself is off.
constexpr double farOffSeconds = 3;

// A day enters differences only when both sides cross, so its size is the denominator of the
// shares. The second counts are cumulative: a day that is 0 s off adds to sameSecond, within1 and
// within2 alike.
struct EventTally {
  std::vector<double> differences;  // seconds, program - reference
  long sameSecond = 0;
  long within1 = 0;
  long within2 = 0;
  long programOnly = 0;
  long referenceOnly = 0;
  long unsettled = 0;      // compared days the program marks as not settled
  long farOff = 0;         // compared days more than farOffSeconds off
  long farOffFlagged = 0;  // of those, marked as not settled
  std::vector<DayCase> disagreements;
};

// What one place and year gave: a tally per altitude and event, in the
// order of grid.altitudes, rise then set.
struct UnitResult {
  // The index is a * 2 + e, with e 0 for rise and 1 for set, so the set of altitude 2 is at 5. The
  // merge in measure() decodes the same layout.
  std::vector<EventTally> tallies;
  std::vector<DayCase> largest;
  long days = 0;
};

// Computes the program's whole year once per altitude, then walks the days in calendar order. The
// rise is sought between the lower transit before noon and the upper one, the set between the
// upper transit and the lower one after it.
UnitResult measureUnit(const Grid& grid, const Place& place, int year) {
  UnitResult result;
  result.tallies.resize(grid.altitudes.size() * 2);
  const GeoPlace geo{place.latitude, place.longitude};
  // The lower transit that ends one solar day starts the next, so it is carried over. This saves a
  // search per day and makes neighbouring days share exactly the same boundary.
  std::optional<Transit> previousLower;
  // The program's days of the year, one list per altitude.
  std::vector<std::vector<DayInstants>> program;
  for (const double altitude : grid.altitudes)
    program.push_back(
        computeYearInstants({place.latitude, place.longitude, place.timeZone, altitude}, year));
  // Counts days from 1 January and is not reset at a new month, because the program's lists run
  // over the whole year: 1 February is index 31.
  std::size_t index = 0;
  for (int month = 1; month <= 12; ++month) {
    // The calendar's last day settles leap years: February has 28 days in 1900 and 29 in 2000.
    const int days = static_cast<int>(static_cast<unsigned>(
        (std::chrono::year(year) / std::chrono::month(month) / std::chrono::last).day()));
    for (int day = 1; day <= days; ++day, ++index) {
      ++result.days;
      // The transit guess below shifts this by longitude: at 90° east it is mjd + 0.5 - 0.25 = mjd
      // + 0.25, because the sun passes there a quarter of a day earlier than at longitude 0.
      const double mjd = mjdOfDate(year, month, day);
      // The solar day of this date: its upper transit near 12h local mean
      // time, the lower transits half a day either side.
      const Transit upper = transitNear(mjd + 0.5 - place.longitude / 360, geo, true);
      // Only 1 January has no predecessor and must search for its own lower transit.
      const Transit lowerBefore =
          previousLower ? *previousLower : transitNear(upper.mjd - 0.5, geo, false);
      const Transit lowerAfter = transitNear(upper.mjd + 0.5, geo, false);
      previousLower = lowerAfter;

      for (std::size_t a = 0; a < grid.altitudes.size(); ++a) {
        const double altitude = grid.altitudes[a];
        const DayInstants& instants = program[a][index];
        const bool programCrosses = instants.crossing == SunCrossing::crosses;
        const double programHours[2] = {instants.riseHours, instants.setHours};
        const std::optional<double> reference[2] = {
            crossingBetween(lowerBefore, upper, geo, altitude),
            crossingBetween(upper, lowerAfter, geo, altitude)};
        for (int e = 0; e < 2; ++e) {
          EventTally& tally = result.tallies[a * 2 + e];
          // The difference starts at 0 and settled at its default of true. A case kept as a
          // disagreement still has these values, as they are filled in only once both sides are
          // known to cross.
          DayCase c{place.name, year,           month,
                    day,        altitude,       e == 0 ? Event::rise : Event::set,
                    0,          programCrosses, reference[e].has_value()};
          // With an instant on one side only there is nothing to subtract, so the day is counted
          // by kind and stays out of the differences and the shares.
          if (programCrosses != c.referenceCrosses) {
            (programCrosses ? tally.programOnly : tally.referenceOnly) += 1;
            keepDisagreement(tally.disagreements, c);
            continue;
          }
          // Neither side crosses, which is agreement: the day still counts in days but not among
          // the compared ones.
          if (!programCrosses) continue;
          // Both as seconds from 0h local standard time of the date.
          const double referenceLocal =
              (*reference[e] - mjd) * secondsPerDay + place.timeZone * 3600;
          const double programLocal = programHours[e] * 3600;
          // A reference at mjd + 0.25 in zone +3 is 21600 + 10800 = 32400 s, or 9h local. A
          // program time of 9.0005 h is 32401.8 s, so the difference is +1.8 and the program is
          // late.
          c.difference = programLocal - referenceLocal;
          tally.differences.push_back(c.difference);
          const double printed = e == 0 ? instants.riseSeconds : instants.setSeconds;
          c.settled = instants.settled;
          if (!instants.settled) ++tally.unsettled;
          if (std::fabs(c.difference) > farOffSeconds) {
            ++tally.farOff;
            if (!instants.settled) ++tally.farOffFlagged;
          }
          // The reference is rounded half up to a whole second before comparing. With 21600.4 it
          // becomes 21600, so a printed 21601 is 1 off and counts in within1 and within2 but not
          // in sameSecond.
          const double off = std::fabs(printed - std::floor(referenceLocal + 0.5));
          if (off == 0) ++tally.sameSecond;
          if (off <= 1) ++tally.within1;
          if (off <= 2) ++tally.within2;
          result.largest.push_back(c);
        }
      }
      // Trimming only past 8 * 12 = 96 cases bounds the memory without sorting after every event.
      // Nothing is lost, since a case already outside the 12 largest cannot return when more are
      // added.
      if (result.largest.size() > 8 * listedLargest) keepLargest(result.largest);
    }
  }
  // Up to 96 cases may be left from the loop, so the list is cut once more before it is handed
  // back.
  keepLargest(result.largest);
  return result;
}

// Every tally of the units that belongs() picks, merged into one group.
template <typename Picks>
GroupSummary groupOf(std::string name, const std::vector<UnitResult>& results, Picks belongs) {
  GroupSummary g;
  g.name = std::move(name);
  // Medians and percentiles cannot be combined from those of the parts, so the single differences
  // are pooled first.
  std::vector<double> all;
  for (std::size_t u = 0; u < results.size(); ++u) {
    if (!belongs(u)) continue;
    for (const EventTally& t : results[u].tallies) {
      // Copied rather than moved: each unit is read once for its place and again for its year, and
      // summarise() overwrites the vector it is given.
      all.insert(all.end(), t.differences.begin(), t.differences.end());
      g.disagreements += t.programOnly + t.referenceOnly;
    }
  }
  summarise(all, g.compared, g.medianSigned, g.medianAbsolute, g.percentile99, g.largest);
  return g;
}

// The sign is always printed, so 0 comes out as +0° and -6 as -6°.
std::string altitudeText(double altitude) { return formatted("%+g°", altitude); }

std::string percentText(double share) { return formatted("%.2f %%", share * 100); }

std::string dateText(const DayCase& c) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", c.year, c.month, c.day);
  return buffer;
}

const char* eventText(Event e) { return e == Event::rise ? "rise" : "set"; }

}  // namespace

// Nearest rank: the smallest value with at least the share p at or below it.
static double percentile(std::vector<double>& sorted, double p) {
  // An empty set yields 0, so a row without compared days still prints a number.
  if (sorted.empty()) return 0;
  // Five values at p 0.5 give ceil(2.5) = 3, the third smallest. Four values give rank 2, the
  // lower of the middle two; nothing is averaged. The input must already be in ascending order.
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  // Ranks count from 1 and indices from 0. The lower bound of 1 keeps a rank of 0 from wrapping
  // around in the unsigned subtraction.
  return sorted[std::max<std::size_t>(rank, 1) - 1];
}

void summarise(std::vector<double>& differences, long& compared, double& medianSigned,
               double& medianAbsolute, double& percentile99, double& largest) {
  compared = static_cast<long>(differences.size());
  std::sort(differences.begin(), differences.end());
  // Has to be taken before the signs are dropped in the next step.
  medianSigned = percentile(differences, 0.5);
  for (double& d : differences) d = std::fabs(d);
  // Dropping the signs breaks the order: -5, 1, 2 becomes 5, 1, 2. The second sort is what makes
  // the ranks and back() below valid.
  std::sort(differences.begin(), differences.end());
  medianAbsolute = percentile(differences, 0.5);
  percentile99 = percentile(differences, 0.99);
  largest = differences.empty() ? 0 : differences.back();
}

std::vector<double> standardAltitudes() { return {0.002444, 0, -0.833333, -6, -12, -18}; }

// The 18 places and 21 years make 378 units, each with 12 tallies for the six altitudes.
Grid fullGrid() {
  Grid grid;
  grid.places = {
      {"Kampala", 0.3476, 32.5825, 3},
      {"Singapore", 1.2897, 103.8501, 8},
      {"Caracas", 10.4806, -66.9036, -4},
      {"Mumbai", 19.0760, 72.8777, 5.5},
      {"Cairo", 30.0444, 31.2357, 2},
      {"New York", 40.7128, -74.0060, -5},
      {"reference town", 47.7664, 8.3997, 1},
      {"Berlin", 52.5200, 13.4050, 1},
      {"Helsinki", 60.1699, 24.9384, 2},
      {"Reykjavik", 64.1466, -21.9426, 0},
      {"Rovaniemi", 66.5039, 25.7294, 2},
      {"Kiruna", 67.8558, 20.2253, 1},
      {"69 N 18 E", 69.0, 18.0, 1},
      {"Lima", -12.0464, -77.0428, -5},
      {"Sao Paulo", -23.5505, -46.6333, -3},
      {"Sydney", -33.8688, 151.2093, 10},
      {"Christchurch", -43.5321, 172.6362, 12},
      {"55 S 68 W", -55.0, -68.0, -3},
  };
  for (int year = 1900; year <= 2100; year += 10) grid.years.push_back(year);
  grid.altitudes = standardAltitudes();
  return grid;
}

Report measure(const Grid& grid, int jobs) {
  const std::size_t units = grid.places.size() * grid.years.size();
  // Sized before any thread starts, so the vector never reallocates while workers write to their
  // separate elements.
  std::vector<UnitResult> results(units);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic increment hands each unit to exactly one worker. The counter ends above units, as
    // each worker takes one number too many before it stops.
    for (std::size_t u = next++; u < units; u = next++) {
      // Years vary fastest: with 21 years, unit 43 is place 2, year 1. The groupings by place and
      // year below undo the same arithmetic and must change with it.
      results[u] =
          measureUnit(grid, grid.places[u / grid.years.size()], grid.years[u % grid.years.size()]);
    }
  };
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread works too; with one job no thread is created.
  for (int j = 1; j < jobs; ++j) workers.emplace_back(work);
  work();
  // The results may be read only after every worker has finished.
  for (std::thread& w : workers) w.join();

  Report report;
  for (std::size_t t = 0; t < grid.altitudes.size() * 2; ++t) {
    EventTally all;
    for (UnitResult& r : results) {
      EventTally& part = r.tallies[t];
      all.differences.insert(all.differences.end(), part.differences.begin(),
                             part.differences.end());
      all.sameSecond += part.sameSecond;
      all.within1 += part.within1;
      all.within2 += part.within2;
      all.programOnly += part.programOnly;
      all.referenceOnly += part.referenceOnly;
      all.unsettled += part.unsettled;
      all.farOff += part.farOff;
      all.farOffFlagged += part.farOffFlagged;
      // Each unit has already kept its own first few, and the limit is applied again over all of
      // them. Going through the units in index order makes the choice independent of which thread
      // ran first.
      for (const DayCase& c : part.disagreements) keepDisagreement(all.disagreements, c);
    }
    Summary s;
    s.altitude = grid.altitudes[t / 2];
    s.event = t % 2 == 0 ? Event::rise : Event::set;
    summarise(all.differences, s.compared, s.medianSigned, s.medianAbsolute, s.percentile99,
              s.largest);
    // With nothing compared the counts are 0 too, so dividing by 1 gives shares of 0 instead of 0
    // / 0.
    const double n = s.compared > 0 ? static_cast<double>(s.compared) : 1;
    s.shareSameSecond = all.sameSecond / n;
    s.shareWithin1 = all.within1 / n;
    s.shareWithin2 = all.within2 / n;
    s.programOnly = all.programOnly;
    s.referenceOnly = all.referenceOnly;
    s.unsettled = all.unsettled;
    s.farOff = all.farOff;
    s.farOffFlagged = all.farOffFlagged;
    report.summaries.push_back(s);
    report.crossingDisagreements.insert(report.crossingDisagreements.end(),
                                        all.disagreements.begin(), all.disagreements.end());
  }
  const std::size_t years = grid.years.size();
  for (std::size_t p = 0; p < grid.places.size(); ++p)
    report.byPlace.push_back(
        groupOf(grid.places[p].name + formatted(" (%+.2f°)", grid.places[p].latitude), results,
                [&](std::size_t u) { return u / years == p; }));
  for (std::size_t y = 0; y < years; ++y)
    report.byYear.push_back(groupOf(std::to_string(grid.years[y]), results,
                                    [&](std::size_t u) { return u % years == y; }));
  for (UnitResult& r : results) {
    report.days += r.days;
    // Each unit hands over at most 12 cases, and the overall 12 largest must be among them.
    report.largest.insert(report.largest.end(), r.largest.begin(), r.largest.end());
  }
  keepLargest(report.largest);
  return report;
}

// The pipes inside the heads are escaped, as Markdown would otherwise take them as cell borders.
// Each row must supply its cells in the order of the heads.
std::string summaryTable(const std::vector<Summary>& summaries, bool fine) {
  const char* const median = fine ? "%+.4f" : "%+.2f";
  const char* const absolute = fine ? "%.4f" : "%.2f";
  const char* const large = fine ? "%.4f" : "%.1f";
  std::string out;
  out +=
      "| altitude | event | days | median Δ (s) | median \\|Δ\\| (s) | 99th pct \\|Δ\\| (s) | "
      "largest \\|Δ\\| (s) | same second | ±1 s | ±2 s | times, no crossing | crossing, no "
      "times | not settled | over 3 s off: marked |\n";
  out += "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const Summary& s : summaries) {
    out += "| " + altitudeText(s.altitude) + " | " + eventText(s.event) + " | " +
           std::to_string(s.compared) + " | " + formatted(median, s.medianSigned) + " | " +
           formatted(absolute, s.medianAbsolute) + " | " + formatted(absolute, s.percentile99) +
           " | " + formatted(large, s.largest) + " | " + percentText(s.shareSameSecond) + " | " +
           percentText(s.shareWithin1) + " | " + percentText(s.shareWithin2) + " | " +
           std::to_string(s.programOnly) + " | " + std::to_string(s.referenceOnly) + " | " +
           std::to_string(s.unsettled) + " | " + std::to_string(s.farOffFlagged) + " of " +
           std::to_string(s.farOff) + " |\n";
  }
  return out;
}

std::string markdownReport(const Grid& grid, const Report& report, const std::string& command) {
  std::string out;
  out += "Measured with `" + command + "`.\n\n";
  out += "Reference: " + std::string(referenceModel) + ". " + std::string(deltaTModel) + ".\n\n";
  out += "Grid: " + std::to_string(grid.places.size()) + " places (";
  for (std::size_t i = 0; i < grid.places.size(); ++i) {
    const Place& p = grid.places[i];
    out += (i > 0 ? "; " : "") + p.name + formatted(" %.2f", p.latitude) +
           formatted(" %.2f", p.longitude) + formatted(" zone %g", p.timeZone);
  }
  out += "), the years";
  for (std::size_t i = 0; i < grid.years.size(); ++i)
    out += (i > 0 ? ", " : " ") + std::to_string(grid.years[i]);
  out += ", every day, no summertime: " + std::to_string(report.days) + " place-days.\n\n";
  out +=
      "Δ is the program's time before its rounding minus the reference instant (positive: the "
      "program is late). \"Same second\" counts the days whose printed second is the reference "
      "instant rounded to the second, \"±1 s\" and \"±2 s\" those within 1 or 2 s of it. "
      "\"Times, no crossing\": the program prints times but the centre does not cross the "
      "altitude in that half of the solar day; \"crossing, no times\": it crosses, the program "
      "prints ----- or *****. \"Not settled\": days the program marks as not settled (the last "
      "refining step still moved a time by more than half a second); \"over 3 s off: marked\": "
      "of the days more than 3 s off, how many carry that mark.\n\n";
  out += summaryTable(report.summaries);
  // Appends to the captured out, so the order of the calls is the order of the tables. The place
  // and year tables differ only in the first head.
  const auto groupTable = [&out](const char* heading, const std::vector<GroupSummary>& groups) {
    out += std::string("\n| ") + heading +
           " | days | median Δ (s) | median \\|Δ\\| (s) | 99th pct \\|Δ\\| (s) | largest "
           "\\|Δ\\| (s) | crossing disagreements |\n|---|---:|---:|---:|---:|---:|---:|\n";
    for (const GroupSummary& g : groups)
      out += "| " + g.name + " | " + std::to_string(g.compared) + " | " +
             formatted("%+.2f", g.medianSigned) + " | " + formatted("%.2f", g.medianAbsolute) +
             " | " + formatted("%.2f", g.percentile99) + " | " + formatted("%.1f", g.largest) +
             " | " + std::to_string(g.disagreements) + " |\n";
  };
  out += "\nEvery altitude and event together, by place and by year:\n";
  groupTable("place", report.byPlace);
  groupTable("year", report.byYear);
  if (!report.largest.empty()) {
    out += "\nThe largest differences:\n\n";
    out +=
        "| place | date | altitude | event | Δ (s) | marked not settled |\n"
        "|---|---|---|---|---:|---|\n";
    for (const DayCase& c : report.largest)
      out += "| " + c.place + " | " + dateText(c) + " | " + altitudeText(c.altitude) + " | " +
             eventText(c.event) + " | " + formatted("%+.1f", c.difference) + " | " +
             (c.settled ? "no" : "yes") + " |\n";
  }
  if (!report.crossingDisagreements.empty()) {
    out +=
        "\nDays on which the two disagree whether the centre crosses (the first few of each "
        "kind, altitude and event):\n\n";
    out += "| place | date | altitude | event | program | reference |\n|---|---|---|---|---|---|\n";
    for (const DayCase& c : report.crossingDisagreements)
      out += "| " + c.place + " | " + dateText(c) + " | " + altitudeText(c.altitude) + " | " +
             eventText(c.event) + " | " + (c.programCrosses ? "times" : "no times") + " | " +
             (c.referenceCrosses ? "crosses" : "does not cross") + " |\n";
  }
  return out;
}

double mjdOfDate(int year, int month, int day) {
  using namespace std::chrono;
  // The parameters hide the chrono names year, month and day in spite of the using directive,
  // hence the full qualification.
  const sys_days date = std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day);
  // Day 0 of the count, so 18 November 1858 gives 1 and earlier dates are negative.
  const sys_days mjdZero = std::chrono::year(1858) / November / std::chrono::day(17);
  return static_cast<double>((date - mjdZero).count());
}

// The kind is read from programCrosses alone, which suffices because callers pass only cases where
// the two sides differ. With 3 of each kind a list holds at most 6, and the earliest arrivals
// stay.
void keepDisagreement(std::vector<DayCase>& list, const DayCase& c) {
  const auto sameKind = std::count_if(list.begin(), list.end(), [&c](const DayCase& k) {
    return k.programCrosses == c.programCrosses;
  });
  if (static_cast<std::size_t>(sameKind) < listedDisagreements) list.push_back(c);
}

// Size ignores the sign, so -4 s ranks before +3 s. Cases of equal size have no guaranteed order
// among themselves.
void keepLargest(std::vector<DayCase>& cases) {
  std::sort(cases.begin(), cases.end(), [](const DayCase& x, const DayCase& y) {
    return std::fabs(x.difference) > std::fabs(y.difference);
  });
  if (cases.size() > listedLargest) cases.resize(listedLargest);
}

// The text is cut at 63 bytes, and the format must take exactly one double.
std::string formatted(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace accuracy
