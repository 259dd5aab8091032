// The years each output takes, in one table with the reason for each limit.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "computation/year_request.h"

// What a computed period is for: the face or the output that takes it.
enum class PeriodOutput {
  calculate,  // the window's CALCULATE: the month view
  calcPrint,  // the window's CALC+PRINT: the printed table
  print,      // sunrise print: the printed table as CALC+PRINT prints it
  chart,      // sunrise chart
  exports,    // sunrise export: CSV, JSON, iCalendar
  today,      // sunrise today
  sheet,      // sunrise sheet: the year sheet
  booklet,    // sunrise sheet --all: a sheet for every town of the town file
  next,       // sunrise next
  wait,       // sunrise wait
  schedule,   // sunrise schedule: systemd timers and crontab lines
};

struct OutputYears {
  PeriodOutput output;
  std::string_view name;  // as its messages name it: "sheet"
  // Unset: the window's years, any year a 16-bit number holds but 0, and
  // with a zone's clock the years firstRequestYear to lastRequestYear that
  // the clock is known for.
  std::optional<YearLimits> limits;
  std::string_view shownReason;  // the reason as the refusal names it
};

// Every output once, in the order of PeriodOutput.
inline constexpr std::array<OutputYears, 11> outputYearsTable = {{
    // The classic outputs take what the window's year box takes.
    {PeriodOutput::calculate, "CALCULATE", std::nullopt, ""},
    {PeriodOutput::calcPrint, "CALC+PRINT", std::nullopt, ""},
    {PeriodOutput::print, "print", std::nullopt, ""},
    // The chart draws any year the day table holds, as the window does.
    {PeriodOutput::chart, "chart", std::nullopt, ""},
    // ISO 8601 dates, as the exports write them, have years of four digits.
    {PeriodOutput::exports, "export", YearLimits{firstRequestYear, lastRequestYear},
     "of four-digit dates"},
    {PeriodOutput::today, "today", YearLimits{firstRequestYear, lastRequestYear},
     "of four-digit dates"},
    // The sheet's grid holds the dates of the Gregorian calendar; before its
    // first whole year the computation counts Julian dates.
    {PeriodOutput::sheet, "sheet", YearLimits{1583, lastRequestYear}, "the Gregorian calendar's"},
    {PeriodOutput::booklet, "sheet", YearLimits{1583, lastRequestYear}, "the Gregorian calendar's"},
    // The next events and the wait for one give ISO 8601 times, as today.
    {PeriodOutput::next, "next", YearLimits{firstRequestYear, lastRequestYear},
     "of four-digit dates"},
    {PeriodOutput::wait, "wait", YearLimits{firstRequestYear, lastRequestYear},
     "of four-digit dates"},
    {PeriodOutput::schedule, "schedule", YearLimits{firstRequestYear, lastRequestYear},
     "of four-digit dates"},
}};

const OutputYears& yearsOf(PeriodOutput output);

// The refusal of a year outside the output's limits, whatever the number:
// "sheet takes the years 1583 to 9999 (the Gregorian calendar's), not 1500".
// `year` as RequestReading::yearShown writes it.
std::string yearRangeMessage(PeriodOutput output, std::string_view year);
