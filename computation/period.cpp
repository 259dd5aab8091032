// The one step from a query to a computed period.
#include "computation/period.h"

#include <algorithm>
#include <utility>

#include "platform/model/code_page.h"
#include "precise/precise_year.h"
#include "solar/fixed_text.h"

namespace {

using std::chrono::year_month_day;

// The last year the computation counts in the Julian calendar.
constexpr int lastJulianYear = 1582;

// The outputs that hold the name in code page 850: the window and the
// printed table.
bool takesCodePage(PeriodOutput output) {
  return output == PeriodOutput::calculate || output == PeriodOutput::calcPrint ||
         output == PeriodOutput::print;
}

std::string_view missingTownMessageOf(PeriodOutput output) {
  return output == PeriodOutput::calcPrint || output == PeriodOutput::print ? missingTownCalcPrint
                                                                            : missingTownCalculate;
}

// Where a name goes in code page 850, as its refusal names it.
std::string_view codePageOwner(PeriodOutput output) {
  return output == PeriodOutput::calculate || output == PeriodOutput::calcPrint
             ? "the window's code page"
             : "the printed table's code page";
}

PeriodRefusal refusalOf(const RequestReading& reading) {
  PeriodRefusal refusal;
  refusal.windowMessage = reading.message;
  refusal.message = platform::utf8Of(reading.message);
  refusal.title = reading.title;
  refusal.inputReached = reading.inputReached;
  refusal.needsMonths = reading.outcome == RequestReading::Outcome::needsMonths;
  return refusal;
}

PeriodRefusal ownRefusal(std::string message, std::string_view option) {
  PeriodRefusal refusal;
  refusal.windowMessage = message;
  refusal.message = std::move(message);
  refusal.title = stopTitle;
  refusal.option = option;
  return refusal;
}

// The engine's request of the query for `yearText`; the name in code page
// 850 into `codePageName`, `complete` cleared when a character has no byte.
YearRequest engineRequest(const PeriodQuery& query, const std::string& yearText,
                          std::string& codePageName, bool& complete) {
  complete = true;
  codePageName = query.classicName ? *query.classicName : platform::cp850Of(query.name, complete);
  YearRequest request;
  request.year = yearText;
  request.altitude = query.altitude;
  request.town = codePageName;
  request.longitude = query.longitude;
  request.latitude = query.latitude;
  request.timeZone = query.timeZone;
  request.summertime = query.summertime;
  request.months = query.months;
  request.driver = query.driver;
  request.clock = query.zone.get();
  return request;
}

// Reads the query for `yearText` into `engine`; a refusal or nothing.
std::optional<PeriodRefusal> readQuery(const PeriodQuery& query, const std::string& yearText,
                                       ProgramState& engine) {
  std::string codePageName;
  bool complete = true;
  const YearRequest request = engineRequest(query, yearText, codePageName, complete);
  const RequestReading reading = readYearRequest(
      request, engine, missingTownMessageOf(query.output), yearsOf(query.output).limits);
  if (reading.outcome == RequestReading::Outcome::yearOutsideRange)
    return ownRefusal(yearRangeMessage(query.output, reading.yearShown), "--year");
  // The classic outputs hold the name in code page 850: a character it lacks
  // is named before the place is checked.
  if (!complete && takesCodePage(query.output) &&
      (reading.outcome == RequestReading::Outcome::accepted || reading.inputReached)) {
    PeriodRefusal refusal =
        ownRefusal(platform::noPlaceInCodePage(query.name, codePageOwner(query.output)), "--town");
    refusal.inputReached = true;
    return refusal;
  }
  if (reading.outcome != RequestReading::Outcome::accepted) return refusalOf(reading);
  return std::nullopt;
}

std::string yearTextOf(const PeriodQuery& query) {
  if (query.from) return std::to_string(static_cast<int>(query.from->year()));
  return query.year.value_or(std::to_string(thisYear(query.now)));
}

// The place as typed, before the computation takes the signs off.
void describePlace(const PeriodQuery& query, const ProgramState& engine, ExportTable& table) {
  ExportPlace& place = table.place;
  place.name = std::string(withoutFill(query.name));
  place.longitudeTyped = withoutFill(engine.longitudeText.str());
  place.latitudeTyped = withoutFill(engine.latitudeText.str());
  place.timeZoneTyped = withoutFill(engine.timeZoneText.str());
  place.summertime = query.summertimeText;
  place.state = query.placeState;
  place.country = query.placeCountry;
  place.countryCode = query.placeCountryCode;
  table.altitudeTyped = withoutFill(query.altitude);
  table.altitude = engine.sunAltitude;
  nameModel(query.model, table);
}

// What only the computation knows of the place.
void describeComputedPlace(const ProgramState& engine, ExportTable& table) {
  if (engine.clockRule != nullptr) table.place.zoneName = engine.clockYear.zoneName;
  table.place.longitude = engine.longitudeDecimal;
  table.place.latitude = engine.latitudeDecimal;
  table.place.timeZoneHours = engine.timeZoneValue;
}

}  // namespace

int thisYear(std::chrono::system_clock::time_point now) {
  const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(now)};
  return static_cast<int>(today.year());
}

PeriodCheck checkPeriodQuery(const PeriodQuery& query) {
  auto scratch = std::make_unique<ProgramState>();
  PeriodCheck check;
  check.refusal = readQuery(query, yearTextOf(query), *scratch);
  check.year = scratch->year;
  check.altitude = scratch->sunAltitude;
  return check;
}

std::optional<PeriodRefusal> readPeriodQuery(const PeriodQuery& query, ProgramState& engine) {
  return readQuery(query, yearTextOf(query), engine);
}

PeriodOutcome computePeriod(const PeriodQuery& query, ProgramState& engine,
                            const ComputationSupport& support) {
  if (std::optional<PeriodRefusal> refused = readPeriodQuery(query, engine)) {
    PeriodOutcome outcome;
    outcome.refusal = std::move(refused);
    return outcome;
  }
  return computeReadPeriod(query, engine, support);
}

PeriodOutcome computeReadPeriod(const PeriodQuery& query, ProgramState& engine,
                                const ComputationSupport& support) {
  PeriodOutcome outcome;
  ComputedPeriod& period = outcome.period;
  period.year = engine.year;

  QuietProgress quiet;
  Progress& progress = support.progress ? *support.progress : quiet;
  std::optional<precise::TimeScales> ownScales;
  std::optional<precise::TimeScales>& scales = support.scales ? *support.scales : ownScales;
  // The year read into the engine, or only its days `from` to `to`.
  const auto compute = [&](std::optional<std::pair<year_month_day, year_month_day>> part =
                               std::nullopt) -> std::optional<PeriodRefusal> {
    engine.dayTable.clear();
    engine.dayTimesTable.clear();
    engine.calcState.clear();
    if (support.beforeComputing) support.beforeComputing(engine);
    const auto keyOf = [](year_month_day d) {
      return static_cast<int>(static_cast<unsigned>(d.month()) * 100 +
                              static_cast<unsigned>(d.day()));
    };
    if (const std::string failed = part ? computeYearDaysIn(query.model, engine, scales,
                                                            keyOf(part->first), keyOf(part->second))
                                        : computeYearIn(query.model, engine, progress, scales);
        !failed.empty()) {
      PeriodRefusal refusal = ownRefusal(failed, "");
      return refusal;
    }
    // The precise model's accuracy holds up to the latest year computed.
    if (query.model == YearModel::precise && scales)
      noteLaterClocks(*scales, engine.year, period.table);
    return std::nullopt;
  };
  const auto refused = [&outcome](PeriodRefusal refusal) {
    outcome.refusal = std::move(refusal);
    return std::move(outcome);
  };

  // The outputs of the window's years take the one year read, whatever it is.
  if (!yearsOf(query.output).limits) {
    describePlace(query, engine, period.table);
    if (std::optional<PeriodRefusal> failed = compute()) return refused(std::move(*failed));
    describeComputedPlace(engine, period.table);
    const int y = engine.calcYear;
    if (y >= firstRequestYear && y <= lastRequestYear) {
      // Every day of the computed year, in its own calendar (Julian before
      // 1583): the years around it hold them all.
      appendComputedDays(engine, std::chrono::year{y - 1} / std::chrono::January / 1,
                         std::chrono::year{y + 1} / std::chrono::December / 31, period.table.days);
    }
    return outcome;
  }

  // The period: the Gregorian year read, or the days of the query.
  const std::chrono::year gregorian{engine.year};
  const year_month_day from = query.from.value_or(gregorian / std::chrono::January / 1);
  const year_month_day to = query.to.value_or(gregorian / std::chrono::December / 31);
  // Every year of the computation that holds days of the period (before 15
  // October 1582 the computation counts Julian years, whose first days are
  // the last of the Gregorian year before).
  bool first = true;
  for (int y = computedYearOf(from); y <= computedYearOf(to); ++y) {
    if (!first || std::to_string(y) != yearTextOf(query)) {
      if (std::optional<PeriodRefusal> refusal = readQuery(query, std::to_string(y), engine))
        return refused(std::move(*refusal));
    }
    if (first) describePlace(query, engine, period.table);
    // Only the days asked for are computed when they are a part of a year
    // the Gregorian calendar counts alone (the computation's Julian years
    // hold days of two Gregorian years).
    const std::chrono::year year{y};
    const year_month_day opening = year / std::chrono::January / 1;
    const year_month_day closing = year / std::chrono::December / 31;
    const year_month_day partFrom = std::max(from, opening);
    const year_month_day partTo = std::min(to, closing);
    std::optional<std::pair<year_month_day, year_month_day>> part;
    if (y > lastJulianYear && (partFrom != opening || partTo != closing) && partFrom <= partTo)
      part = std::pair{partFrom, partTo};
    if (std::optional<PeriodRefusal> failed = compute(part)) return refused(std::move(*failed));
    if (first) describeComputedPlace(engine, period.table);
    appendComputedDays(engine, from, to, period.table.days);
    first = false;
  }
  return outcome;
}
