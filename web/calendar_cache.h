// The calendar to subscribe to: the years it holds, and the header fields
// that let calendar clients ask for it again cheaply (ETag, Last-Modified,
// Cache-Control, and 304 when they hold it already).
#pragma once

#include <chrono>
#include <string>

#include "platform/http_exchange.h"

namespace web {

struct CalendarYears {
  std::string from, to;  // "2027-01-01", "2028-12-31"
  // The first instant of this year: the calendar's DTSTAMP and its
  // Last-Modified, so that it stays the same bytes until the year turns.
  std::chrono::system_clock::time_point stamp;
};

// This year and the next, by the UTC date at `now`.
CalendarYears calendarYears(std::chrono::system_clock::time_point now);

// "Fri, 01 Jan 2027 00:00:00 GMT".
std::string httpDate(std::chrono::system_clock::time_point t);

// The calendar's answer with its cache fields, or 304 without a body when
// the request's If-None-Match names its ETag (or, without it,
// If-Modified-Since its Last-Modified).
platform::HttpResponse cachedCalendar(const platform::HttpRequest& request,
                                      platform::HttpResponse calendar,
                                      std::chrono::system_clock::time_point stamp);

}  // namespace web
