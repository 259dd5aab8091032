// The export as CSV.
#include "output/export_csv.h"

#include <string_view>

#include "output/export_text.h"

namespace {

constexpr std::string_view csvLineEnd = "\r\n";
constexpr std::string_view csvHeader =
    "date,weekday,sunrise,sunset,day_length,utc_offset,summertime,status,settled";
// With days before the Gregorian calendar, their Julian date beside the date.
constexpr std::string_view julianHeader = "date,julian_date,";
constexpr std::string_view modelColumn = ",model";
constexpr std::string_view yes = "yes";
constexpr std::string_view no = "no";

// A field in quotes when it holds a comma, a quote or a line break, its
// quotes doubled.
std::string field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string exportCsv(const ExportTable& table) {
  const bool julian = hasJulianDates(table);
  std::string csv;
  // The header is the first line, as every reader takes it; another model
  // than the classic is named in a last column of its own.
  const bool model = !table.modelName.empty();
  std::string header(csvHeader);
  if (julian) header.replace(0, std::string_view("date,").size(), julianHeader);
  if (model) header += modelColumn;
  csv += header;
  csv += csvLineEnd;
  for (const ExportDay& day : table.days) {
    const bool times = day.times.crossing == SunCrossing::crosses;
    csv += isoDate(day.date);
    csv += ',';
    if (julian) {
      if (day.julianDate) csv += isoDate(*day.julianDate);
      csv += ',';
    }
    csv += weekdayName(day.date);
    csv += ',';
    if (hasSunrise(day.times))
      csv += isoLocalTime(day.date, day.times.riseSeconds, day.times.riseOffsetSeconds);
    csv += ',';
    if (hasSunset(day.times))
      csv += isoLocalTime(day.date, day.times.setSeconds, day.times.setOffsetSeconds);
    csv += ',';
    if (times) csv += durationText(dayLengthSeconds(day));
    csv += ',';
    csv += isoOffsetText(day.times.riseOffsetSeconds);
    csv += ',';
    csv += day.times.riseSummertime ? yes : no;
    csv += ',';
    csv += field(statusText(day.times));
    csv += ',';
    csv += day.times.settled ? yes : no;
    if (model) {
      csv += ',';
      csv += field(table.modelName);
    }
    csv += csvLineEnd;
  }
  return csv;
}
