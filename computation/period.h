// The one door to the computation. Every face (the window's CALCULATE and
// CALC+PRINT, print, export, chart, sheet, the booklet, today, the web
// page) fills a PeriodQuery and calls computePeriod, which gives the
// computed period or a refusal. The default year, the years each output
// takes (computation/output_years.h), the zone's years, the model and the
// reading of the typed texts live here once; no face reads a query itself
// or fills the engine's state.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "computation/model.h"
#include "computation/output_years.h"
#include "computation/year_request.h"
#include "output/export_table.h"
#include "output/printer_setup.h"
#include "precise/time_scales.h"
#include "solar/clock_rule.h"
#include "solar/program_state.h"
#include "solar/progress.h"

struct PeriodQuery {
  PeriodOutput output = PeriodOutput::print;

  // The place. Its name in UTF-8 as typed or found; `classicName` holds the
  // code page 850 bytes when the name comes from the window's box or a town
  // record (the classic outputs then take those bytes unchanged).
  std::string name;
  std::optional<std::string> classicName;
  // The state and the country of a city of the locations file (UTF-8),
  // empty for a typed or saved town.
  std::string placeState, placeCountry;
  std::string placeCountryCode;  // the country's ISO 3166 letters, "CH"
  // Degrees.minutesseconds as typed ("8.2359", negative west and south).
  std::string longitude, latitude;

  // The clock: a zone, or the typed time zone with its summertime rule.
  std::shared_ptr<const ClockRule> zone;
  std::string timeZone;  // hours east of Greenwich as typed; not read with a zone
  SummertimeChoice summertime = SummertimeChoice::no;
  std::optional<SummertimeMonths> months;  // of SummertimeChoice::individual
  std::string summertimeText = "no";       // the rule as given ("4-9"), for the description

  // The altitude of the sun's centre as typed, in degrees.
  std::string altitude = std::string(defaultAltitudeText);
  YearModel model = YearModel::classic;

  // The period: the year as typed, unset for this year by `now` (UTC); or
  // the days `from` to `to` (Gregorian, both given, `year` then unset).
  std::optional<std::string> year;
  std::optional<std::chrono::year_month_day> from, to;
  std::chrono::system_clock::time_point now{};

  // The printer driver of the printed table; unset: none chosen, refused
  // as the window refuses it.
  std::optional<std::int16_t> driver = printerDriverCount;
};

struct PeriodRefusal {
  std::string message;        // UTF-8, for the command line and the web page
  std::string windowMessage;  // code page 850, as the window's message box shows it
  std::string_view title;     // the window's message box title
  int exitStatus = 2;         // 2: the query is refused; 1: the computation could not be done
  // The option the refusal names (the command line then adds the hint to
  // --help); empty for the window's own refusals, which name their box in
  // their words.
  std::string_view option;
  // The window's status box shows " input" (the checks before the town's
  // were passed).
  bool inputReached = false;
  // SummertimeChoice::individual without months: the window asks for them
  // and calls again. Never for a face that gives the months.
  bool needsMonths = false;
};

// The period as computed: the place as every output describes it, the days
// with their events and settledness, and the engine's state of the last
// year computed, from which the classic outputs (the month view, the
// printed table, the chart) are drawn.
struct ComputedPeriod {
  ExportTable table;  // table.place, altitude, model and days
  // The year read (the first year of a period of days).
  int year = 0;
};

struct PeriodOutcome {
  std::optional<PeriodRefusal> refusal;
  ComputedPeriod period;  // when not refused
  bool ok() const { return !refusal.has_value(); }
};

// What the step works with beyond the query.
struct ComputationSupport {
  // What the year loop reports while it works (the window's calculation
  // screen); null: nothing, and it never stops.
  Progress* progress = nullptr;
  // The precise model's clocks, read on the first precise year and kept
  // here for the next calls; null: read for this call alone.
  std::optional<precise::TimeScales>* scales = nullptr;
  // Called once the query is read and accepted, before each year is
  // computed, its day tables emptied (the window shows the calculation
  // screen's header then).
  std::function<void(const ProgramState&)> beforeComputing;
};

// Reads `query` and computes its period into `engine`: the window hands
// its own state (which then shows the year), every other face a fresh one.
// Refuses in this order, each as the window words it: no driver, a year
// that reads as 0 (or none), a year outside the output's years
// (yearRangeMessage, naming --year), with a zone a year outside 1 to 9999
// or one whose clock changes the zone files do not list, "individual"
// without months (needsMonths), a missing town (worded as CALC+PRINT words
// it for calcPrint and print, as CALCULATE for the others), a name with
// characters the classic outputs' code page lacks (for those outputs
// alone, naming the characters), a longitude, latitude or time zone off
// the Earth, a number read only partly; then, computing, the precise model
// without its leap second list (exit status 2, as a missing zone database).
// The days: for the classic outputs those of the year read, 1 January to
// 31 December of its own calendar (none for a year outside 1 to 9999); for
// the others the Gregorian year, or the days `from` to `to`, every year of
// the computation that holds some of them read and computed in turn.
PeriodOutcome computePeriod(const PeriodQuery& query, ProgramState& engine,
                            const ComputationSupport& support = {});

// The two halves of computePeriod, for the window alone, which shows its
// status and hides itself between them: the reading of `query` into
// `engine` with every refusal above but the computation's (what was read
// before a refusal stays read, as the window always kept it), and the
// computation of the query read into `engine`.
std::optional<PeriodRefusal> readPeriodQuery(const PeriodQuery& query, ProgramState& engine);
PeriodOutcome computeReadPeriod(const PeriodQuery& query, ProgramState& engine,
                                const ComputationSupport& support = {});

// What computePeriod would refuse, without computing, and what it read:
// the booklet names the towns it leaves out, and says the year and the
// altitude of its sheets, before it draws a page.
struct PeriodCheck {
  std::optional<PeriodRefusal> refusal;
  int year = 0;         // when not refused
  double altitude = 0;  // degrees of the sun's centre, when not refused
};
PeriodCheck checkPeriodQuery(const PeriodQuery& query);

// This year by `now`, in UTC: the year of a query without one.
int thisYear(std::chrono::system_clock::time_point now);
