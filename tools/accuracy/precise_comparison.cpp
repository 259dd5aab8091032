// The precise model against its full evaluation and the classic against it.
#include "tools/accuracy/precise_comparison.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include "computation/day_instants.h"
#include "precise/precise_year.h"
#include "precise/sun_events.h"
#include "precise/sun_track.h"
#include "precise/time_scales.h"

namespace accuracy {

namespace {

// Two comparisons run over the same grid: the fitted precise model against its full evaluation,
// and the classic model against the precise one. The precise times are therefore the tested side
// in the first and the reference in the second. Leap seconds and time scales are set up once,
// before worker threads claim units of one place and one year and write to their own result slots.
// After the join the tallies are merged per altitude and event, then formatted as Markdown with
// the helpers of the grid comparison.
constexpr double secondsPerDay = 86400;

struct Tally {
  std::vector<double> differences;
  long sameSecond = 0, within1 = 0, within2 = 0, programOnly = 0, referenceOnly = 0;
  std::vector<DayCase> disagreements;
};

struct UnitResult {
  std::vector<Tally> full;     // per altitude and event
  std::vector<Tally> classic;  // per altitude and event
  // Filled only from the precise against full comparison; the classic one passes no list.
  std::vector<DayCase> largest;
  long days = 0;
};

// Counts one event: the program's time (local seconds, before rounding, or
// none) against the reference's.
void tallyEvent(Tally& t, DayCase c, std::optional<double> program, std::optional<double> reference,
                std::optional<double> printed, std::vector<DayCase>* largest) {
  // The case is this function's own copy, so the caller can pass the same one to both comparisons
  // without the flags of the first leaking into the second.
  c.programCrosses = program.has_value();
  c.referenceCrosses = reference.has_value();
  if (c.programCrosses != c.referenceCrosses) {
    (c.programCrosses ? t.programOnly : t.referenceOnly) += 1;
    keepDisagreement(t.disagreements, c);
    return;
  }
  // The flags are equal here, so an empty program means that neither side has the event. Past this
  // line both times hold a value.
  if (!program) return;
  c.difference = *program - *reference;
  t.differences.push_back(c.difference);
  // The caller must supply printed whenever program has a value, as it is read here without a
  // check.
  const double off = std::fabs(*printed - std::floor(*reference + 0.5));
  if (off == 0) ++t.sameSecond;
  if (off <= 1) ++t.within1;
  if (off <= 2) ++t.within2;
  // A null pointer means the caller wants the counts but no candidates for the list of largest
  // differences.
  if (largest != nullptr) largest->push_back(c);
}

UnitResult measureUnit(const precise::TimeScales& scales, const Grid& grid, const Place& place,
                       int year) {
  UnitResult result;
  result.full.resize(grid.altitudes.size() * 2);
  result.classic.resize(grid.altitudes.size() * 2);
  const double first = mjdOfDate(year, 1, 1);
  // Both end days count, hence the + 1: for 2000 it is 51909 - 51544 + 1 = 366.
  const int count = static_cast<int>(mjdOfDate(year, 12, 31) - first) + 1;
  const precise::TtSpan span = precise::trackSpanFor(scales, first, count);
  const precise::SunTrack fitted(span.first, span.last);
  // Derived from the fitted track, and used below with the same scales and site, so that the two
  // sides differ only in how the sun is evaluated.
  const precise::SunTrack full = precise::SunTrack::fullEvaluation(fitted);
  const precise::Site site{place.latitude, place.longitude};
  const precise::SunAltitude fittedSun(scales, fitted, site);
  const precise::SunAltitude fullSun(scales, full, site);
  // The frames do not depend on the altitude, so one set per track serves every altitude of the
  // year.
  const std::vector<precise::DayFrame> fittedFrames = precise::dayFrames(fittedSun, first, count);
  const std::vector<precise::DayFrame> fullFrames = precise::dayFrames(fullSun, first, count);
  // The classic model's days of the year, one list per altitude.
  std::vector<std::vector<DayInstants>> classicDays;
  for (const double altitude : grid.altitudes)
    classicDays.push_back(
        computeYearInstants({place.latitude, place.longitude, place.timeZone, altitude}, year));
  int index = 0;
  for (int month = 1; month <= 12; ++month) {
    const int days = static_cast<int>(static_cast<unsigned>(
        (std::chrono::year(year) / std::chrono::month(month) / std::chrono::last).day()));
    for (int day = 1; day <= days; ++day, ++index) {
      ++result.days;
      const double mjd = first + index;
      // Turns a time on the day count into seconds from 0h local standard time. With zone +1, mjd
      // + 0.25 becomes 21600 + 3600 = 25200, or 7h. An absent event stays absent.
      const auto local = [&](const std::optional<double>& t) -> std::optional<double> {
        if (!t) return std::nullopt;
        return (*t - mjd) * secondsPerDay + place.timeZone * 3600;
      };
      // Rounds half up, as tallyEvent() does with the reference, so that equal times always land
      // on the same second: 21600.5 gives 21601 on both sides.
      const auto rounded = [](const std::optional<double>& t) -> std::optional<double> {
        if (!t) return std::nullopt;
        return std::floor(*t + 0.5);
      };
      for (std::size_t a = 0; a < grid.altitudes.size(); ++a) {
        const double altitude = grid.altitudes[a];
        const precise::SolarDay p = precise::crossingsOf(
            fittedSun, fittedFrames[static_cast<std::size_t>(index)], altitude);
        const precise::SolarDay f =
            precise::crossingsOf(fullSun, fullFrames[static_cast<std::size_t>(index)], altitude);
        const DayInstants& instants = classicDays[a][static_cast<std::size_t>(index)];
        const bool classicCrosses = instants.crossing == SunCrossing::crosses;
        for (int e = 0; e < 2; ++e) {
          const std::optional<double> precise = local(e == 0 ? p.rise : p.set);
          const std::optional<double> reference = local(e == 0 ? f.rise : f.set);
          // The difference and both flags are only placeholders; tallyEvent() sets them in its
          // copy.
          DayCase c{place.name, year,  month, day, altitude, e == 0 ? Event::rise : Event::set,
                    0,          false, false};
          tallyEvent(result.full[a * 2 + static_cast<std::size_t>(e)], c, precise, reference,
                     rounded(precise), &result.largest);
          std::optional<double> classic;
          std::optional<double> printed;
          // Without a crossing both optionals stay empty, which tallyEvent() takes as no event on
          // the classic side.
          if (classicCrosses) {
            classic = (e == 0 ? instants.riseHours : instants.setHours) * 3600;
            printed = e == 0 ? instants.riseSeconds : instants.setSeconds;
          }
          // Here the precise time moves to the reference side, so a positive difference means that
          // the classic model is later.
          tallyEvent(result.classic[a * 2 + static_cast<std::size_t>(e)], c, classic, precise,
                     printed, nullptr);
        }
      }
    }
    // Checked once a month rather than once a day: with six altitudes a month of 31 days adds at
    // most 31 * 12 = 372 cases before the cut.
    if (result.largest.size() > 8 * listedLargest) keepLargest(result.largest);
  }
  keepLargest(result.largest);
  return result;
}

// Merges one altitude and event over all units. The parts come as pointers to avoid copying whole
// tallies, and their differences are pooled because percentiles cannot be merged. The
// disagreements are capped again, then appended to the list that the caller collects across calls.
Summary summaryOf(std::vector<Tally*> parts, double altitude, Event event,
                  std::vector<DayCase>& disagreements) {
  Tally all;
  for (Tally* part : parts) {
    all.differences.insert(all.differences.end(), part->differences.begin(),
                           part->differences.end());
    all.sameSecond += part->sameSecond;
    all.within1 += part->within1;
    all.within2 += part->within2;
    all.programOnly += part->programOnly;
    all.referenceOnly += part->referenceOnly;
    for (const DayCase& c : part->disagreements) keepDisagreement(all.disagreements, c);
  }
  Summary s;
  s.altitude = altitude;
  s.event = event;
  summarise(all.differences, s.compared, s.medianSigned, s.medianAbsolute, s.percentile99,
            s.largest);
  // Avoids 0 / 0 when no day was compared; the shares are then 0.
  const double n = s.compared > 0 ? static_cast<double>(s.compared) : 1;
  s.shareSameSecond = static_cast<double>(all.sameSecond) / n;
  s.shareWithin1 = static_cast<double>(all.within1) / n;
  s.shareWithin2 = static_cast<double>(all.within2) / n;
  s.programOnly = all.programOnly;
  s.referenceOnly = all.referenceOnly;
  disagreements.insert(disagreements.end(), all.disagreements.begin(), all.disagreements.end());
  return s;
}

}  // namespace

// Returns false with error set when the leap second list cannot be loaded, and leaves report as it
// was. On success report is replaced entirely.
bool measurePrecise(const Grid& grid, int jobs, PreciseReport& report, std::string& error) {
  const precise::LoadedLeapSeconds leap = precise::loadLeapSecondList();
  if (!leap.list) {
    error = leap.error;
    return false;
  }
  // Built before the threads start and passed to them as const, so all units use the same clocks.
  // It must outlive the workers, which the joins below ensure.
  const precise::TimeScales scales(*leap.list, precise::shippedUt1Table());
  const std::size_t units = grid.places.size() * grid.years.size();
  std::vector<UnitResult> results(units);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t u = next++; u < units; u = next++)
      results[u] = measureUnit(scales, grid, grid.places[u / grid.years.size()],
                               grid.years[u % grid.years.size()]);
  };
  std::vector<std::thread> workers;
  // The calling thread is the first worker, so jobs - 1 threads are added.
  for (int j = 1; j < jobs; ++j) workers.emplace_back(work);
  work();
  for (std::thread& w : workers) w.join();

  // Everything below adds or appends, so figures from an earlier run must be cleared first.
  report = PreciseReport{};
  report.lastUt1Mjd = scales.lastUt1Mjd();
  for (std::size_t t = 0; t < grid.altitudes.size() * 2; ++t) {
    std::vector<Tally*> full;
    std::vector<Tally*> classic;
    for (UnitResult& r : results) {
      // Points into results, which must not be resized while these lists are in use.
      full.push_back(&r.full[t]);
      classic.push_back(&r.classic[t]);
    }
    const Event event = t % 2 == 0 ? Event::rise : Event::set;
    // Both calls append to the same list, so for each altitude and event the precise against full
    // disagreements come before the classic ones.
    report.againstFull.push_back(
        summaryOf(full, grid.altitudes[t / 2], event, report.disagreements));
    report.classicAgainstPrecise.push_back(
        summaryOf(classic, grid.altitudes[t / 2], event, report.disagreements));
  }
  for (UnitResult& r : results) {
    report.days += r.days;
    report.largest.insert(report.largest.end(), r.largest.begin(), r.largest.end());
  }
  // Every unit passed on its own 12 largest at most, so the overall 12 are found among them.
  keepLargest(report.largest);
  return true;
}

std::string preciseMarkdownReport(const Grid& grid, const PreciseReport& report,
                                  const std::string& command) {
  std::string out;
  out += "Measured with `" + command + "`.\n\n";
  out += "The precise model (" + std::string(precise::preciseModelDescription) +
         ") against the same sun evaluated in full at every step of the search, on the same "
         "clocks; then the classic model against the precise one.\n\n";
  out += "Grid: " + std::to_string(grid.places.size()) + " places, the years";
  for (std::size_t i = 0; i < grid.years.size(); ++i)
    out += (i > 0 ? ", " : " ") + std::to_string(grid.years[i]);
  out += ", every day, no summertime: " + std::to_string(report.days) + " place-days.\n\n";
  out +=
      "Precise against the full evaluation (Δ = precise - full, seconds; \"times, no "
      "crossing\": the precise model has the event, the full evaluation not; \"crossing, no "
      "times\": the other way round):\n\n";
  // The fine format shows four decimals, as two would print a difference of 0.0004 s as zero.
  out += summaryTable(report.againstFull, true);
  out +=
      "\nThe classic against the precise model (Δ = classic - precise; \"times, no crossing\": "
      "the classic prints times where the precise model has no such event; \"crossing, no "
      "times\": the precise model has the event, the classic prints ----- or *****):\n\n";
  out += summaryTable(report.classicAgainstPrecise);
  if (!report.largest.empty()) {
    out += "\nThe largest differences of the precise model from the full evaluation:\n\n";
    out += "| place | date | altitude | event | Δ (s) |\n|---|---|---|---|---:|\n";
    for (const DayCase& c : report.largest) {
      char date[32];
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", c.year, c.month, c.day);
      // Six decimals show differences down to a microsecond.
      out += "| " + c.place + " | " + date + " | " + formatted("%+g°", c.altitude) + " | " +
             (c.event == Event::rise ? "rise" : "set") + " | " + formatted("%+.6f", c.difference) +
             " |\n";
    }
  }
  if (!report.disagreements.empty()) {
    out += "\nDays on which one side has the event and the other not (the first few):\n\n";
    out += "| place | date | altitude | event | first | second |\n|---|---|---|---|---|---|\n";
    // The rows come from both comparisons. First is the tested side and second its reference:
    // precise and full, or classic and precise.
    for (const DayCase& c : report.disagreements) {
      char date[32];
      std::snprintf(date, sizeof date, "%04d-%02d-%02d", c.year, c.month, c.day);
      out += "| " + c.place + " | " + date + " | " + formatted("%+g°", c.altitude) + " | " +
             (c.event == Event::rise ? "rise" : "set") + " | " +
             (c.programCrosses ? "has it" : "has none") + " | " +
             (c.referenceCrosses ? "has it" : "has none") + " |\n";
    }
  }
  return out;
}

}  // namespace accuracy
