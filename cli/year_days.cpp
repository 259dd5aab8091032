// A requested year's days into an export table.
#include "cli/year_days.h"

#include <ostream>

#include "cli/place_options.h"
#include "platform/model/code_page.h"
#include "solar/fixed_text.h"
#include "zones/zone_clock.h"

namespace {

// The last year the computation counts in the Julian calendar.
constexpr int lastJulianYear = 1582;

}  // namespace

int appendRequestedYear(const YearRequest& request, std::string_view summertime,
                        std::optional<std::chrono::year_month_day> first,
                        std::optional<std::chrono::year_month_day> last, ProgramState& state,
                        ExportTable& table, const CliContext& context, std::string_view command,
                        YearModel model, std::optional<precise::TimeScales>& scales) {
  if (const int status = readRequestedYear(request, state, context); status != 0) return status;
  if (state.year < firstRequestYear || state.year > lastRequestYear) {
    context.err << commandLineError(context.command, std::string(command) + " takes the years " +
                                                         std::to_string(firstRequestYear) + " to " +
                                                         std::to_string(lastRequestYear));
    return 2;
  }
  const bool describe = table.days.empty();
  if (describe) {
    // The place as typed, before the computation takes the signs off.
    ExportPlace& place = table.place;
    place.name = platform::utf8Of(withoutFill(state.townName.str()));
    place.longitudeTyped = withoutFill(state.longitudeText.str());
    place.latitudeTyped = withoutFill(state.latitudeText.str());
    place.timeZoneTyped = withoutFill(state.timeZoneText.str());
    place.summertime = std::string(summertime);
    table.altitudeTyped = withoutFill(request.altitude);
    table.altitude = state.sunAltitude;
    nameModel(model, table);
  }
  // Only the days asked for are computed when they are a part of a year the
  // Gregorian calendar counts alone (the computation's Julian years hold
  // days of two Gregorian years).
  const std::chrono::year year{state.year};
  const std::chrono::year_month_day opening = year / std::chrono::January / 1;
  const std::chrono::year_month_day closing = year / std::chrono::December / 31;
  const std::chrono::year_month_day from = std::max(first.value_or(opening), opening);
  const std::chrono::year_month_day to = std::min(last.value_or(closing), closing);
  const bool part = state.year > lastJulianYear && (from != opening || to != closing) && from <= to;
  auto keyOf = [](std::chrono::year_month_day d) {
    return static_cast<int>(static_cast<unsigned>(d.month()) * 100 +
                            static_cast<unsigned>(d.day()));
  };
  // A missing leap second list is a missing database, as a missing zone
  // database is.
  if (const std::string failed =
          part ? computeYearDaysIn(model, state, scales, keyOf(from), keyOf(to))
               : computeYearIn(model, state, scales);
      !failed.empty()) {
    context.err << programName << ": " << failed << "\n";
    return 2;
  }
  if (describe) {
    if (state.clockRule != nullptr) table.place.zoneName = state.clockYear.zoneName;
    table.place.longitude = state.longitudeDecimal;
    table.place.latitude = state.latitudeDecimal;
    table.place.timeZoneHours = state.timeZoneValue;
  }
  appendComputedDays(state, first.value_or(year / std::chrono::January / 1),
                     last.value_or(year / std::chrono::December / 31), table.days);
  return 0;
}
