// The calendar's years and cache fields.
#include "web/calendar_cache.h"

#include <date/date.h>

#include <cstdint>
#include <cstdio>

namespace web {

namespace {

// Calendar clients poll every few hours at most; a day would delay a new
// zone database's change by a day, which a calendar of sunrises can bear.
constexpr std::string_view cacheControl = "public, max-age=21600";

std::string fieldOf(const platform::HttpRequest& request, std::string_view name) {
  for (const auto& [field, value] : request.headers) {
    if (field.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(field[i])) ==
             std::tolower(static_cast<unsigned char>(name[i]));
    if (same) return value;
  }
  return "";
}

// FNV-1a over the body: the same calendar gives the same tag.
std::string entityTag(const std::string& body) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : body) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char text[24];
  std::snprintf(text, sizeof text, "\"%016llx\"", static_cast<unsigned long long>(hash));
  return text;
}

// Whether an If-None-Match list ("a", W/"b", *) holds `tag`.
bool listHolds(const std::string& list, const std::string& tag) {
  return list.find('*') != std::string::npos || list.find(tag) != std::string::npos;
}

}  // namespace

CalendarYears calendarYears(std::chrono::system_clock::time_point now) {
  const date::year year = date::year_month_day(date::floor<date::days>(now)).year();
  CalendarYears years;
  years.from = date::format("%F", date::sys_days(year / date::January / 1));
  years.to = date::format("%F", date::sys_days((year + date::years(1)) / date::December / 31));
  years.stamp = date::sys_days(year / date::January / 1);
  return years;
}

std::string httpDate(std::chrono::system_clock::time_point t) {
  return date::format("%a, %d %b %Y %H:%M:%S GMT", date::floor<std::chrono::seconds>(t));
}

platform::HttpResponse cachedCalendar(const platform::HttpRequest& request,
                                      platform::HttpResponse calendar,
                                      std::chrono::system_clock::time_point stamp) {
  const std::string tag = entityTag(calendar.body);
  const std::string modified = httpDate(stamp);
  calendar.headers.emplace_back("ETag", tag);
  calendar.headers.emplace_back("Last-Modified", modified);
  calendar.headers.emplace_back("Cache-Control", std::string(cacheControl));
  const std::string match = fieldOf(request, "If-None-Match");
  const bool unchanged =
      !match.empty() ? listHolds(match, tag) : fieldOf(request, "If-Modified-Since") == modified;
  if (unchanged) {
    calendar.status = 304;
    calendar.body.clear();
  }
  return calendar;
}

}  // namespace web
