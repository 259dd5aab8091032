// The one step from a query to a computed period: its refusals in their
// order, the default year, the years of every output and names as typed.
#include "computation/period.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "zones/zone_clock.h"

namespace {

using namespace std::chrono;

// Zürich as a user types it.
PeriodQuery zurich(PeriodOutput output, std::string year = "2026") {
  PeriodQuery q;
  q.output = output;
  q.name = "Zürich";
  q.longitude = "8.3300";
  q.latitude = "47.2200";
  q.timeZone = "1";
  q.year = std::move(year);
  return q;
}

std::shared_ptr<const ClockRule> zone(std::string_view name) {
  ZoneFound found = findZone(name);
  EXPECT_TRUE(found.clock) << name;
  return std::shared_ptr<const ClockRule>(std::move(found.clock));
}

PeriodOutcome compute(const PeriodQuery& q) {
  auto engine = std::make_unique<ProgramState>();
  return computePeriod(q, *engine);
}

// Every refusal of the step, in the order the reading meets them: each case
// would also be refused by every later check.
TEST(ComputePeriod, RefusesInTheWindowsOrder) {
  struct Case {
    std::string what;
    PeriodQuery query;
    std::string message;
    std::string_view option;
  };
  const auto with = [](PeriodQuery q, auto change) {
    change(q);
    return q;
  };
  // Wrong in every later field too: the town missing, the latitude off.
  const auto bad = [&](PeriodOutput output, std::string year) {
    return with(zurich(output, std::move(year)), [](PeriodQuery& q) {
      q.latitude = "95";
      q.summertime = SummertimeChoice::individual;
    });
  };
  const Case cases[] = {
      {"no driver",
       with(bad(PeriodOutput::calcPrint, "0"), [](PeriodQuery& q) { q.driver.reset(); }),
       std::string(noDriverMessage), ""},
      {"year 0", bad(PeriodOutput::print, "0"), std::string(noYearMessage), ""},
      {"an empty year", bad(PeriodOutput::chart, ""), std::string(noYearMessage), ""},
      {"year 0 of the sheet", bad(PeriodOutput::sheet, "0"),
       "sheet takes the years 1583 to 9999 (the Gregorian calendar's), not 0", "--year"},
      {"sheet before 1583", bad(PeriodOutput::sheet, "1500"),
       "sheet takes the years 1583 to 9999 (the Gregorian calendar's), not 1500", "--year"},
      // One message whatever the number, with a zone and beyond 16 bits too.
      {"sheet after 9999",
       with(bad(PeriodOutput::sheet, "20000"),
            [](PeriodQuery& q) { q.zone = zone("Europe/Zurich"); }),
       "sheet takes the years 1583 to 9999 (the Gregorian calendar's), not 20000", "--year"},
      {"booklet beyond 16 bits", bad(PeriodOutput::booklet, "40000"),
       "sheet takes the years 1583 to 9999 (the Gregorian calendar's), not 40000", "--year"},
      {"export after 9999", bad(PeriodOutput::exports, "10000"),
       "export takes the years 1 to 9999 (of four-digit dates), not 10000", "--year"},
      {"a zone's years",
       with(bad(PeriodOutput::print, "10000"),
            [](PeriodQuery& q) { q.zone = zone("Europe/Zurich"); }),
       "A time zone's clock is known for the years 1 to 9999 only, not for 10000!", ""},
      {"a zone's years beyond 16 bits",
       with(bad(PeriodOutput::chart, "40000"),
            [](PeriodQuery& q) { q.zone = zone("Europe/Zurich"); }),
       "A time zone's clock is known for the years 1 to 9999 only, not for 40000!", ""},
      {"print beyond 16 bits", bad(PeriodOutput::print, "40000"), std::string(noYearMessage), ""},
      {"a year the zone files do not list",
       with(bad(PeriodOutput::print, "2040"),
            [](PeriodQuery& q) { q.zone = zone("Europe/Zurich"); }),
       unlistedZoneYearMessage("Europe/Zurich", 2040), ""},
      {"no town for CALC+PRINT",
       with(bad(PeriodOutput::print, "2026"),
            [](PeriodQuery& q) {
              q.summertime = SummertimeChoice::no;
              q.name.clear();
            }),
       std::string(missingTownCalcPrint), ""},
      {"no town for the sheet",
       with(bad(PeriodOutput::sheet, "2026"),
            [](PeriodQuery& q) {
              q.summertime = SummertimeChoice::no;
              q.longitude.clear();
            }),
       std::string(missingTownCalculate), ""},
      {"a name the printed table cannot hold",
       with(bad(PeriodOutput::print, "2026"),
            [](PeriodQuery& q) {
              q.summertime = SummertimeChoice::no;
              q.name = "Łódź";
            }),
       "Ł and ź have no place in the printed table's code page", "--town"},
      {"one character the window cannot hold",
       with(bad(PeriodOutput::calculate, "2026"),
            [](PeriodQuery& q) {
              q.summertime = SummertimeChoice::no;
              q.name = "Győr";
            }),
       "ő has no place in the window's code page", "--town"},
      {"the latitude",
       with(bad(PeriodOutput::sheet, "2026"),
            [](PeriodQuery& q) { q.summertime = SummertimeChoice::no; }),
       std::string(latitudeRangeMessage), ""},
      {"a number read in part",
       with(zurich(PeriodOutput::exports), [](PeriodQuery& q) { q.latitude = "47,22"; }),
       partlyReadMessage("latitude", "47,22", 2), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PeriodOutcome outcome = compute(c.query);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, c.message);
    EXPECT_EQ(outcome.refusal->option, c.option);
    EXPECT_EQ(outcome.refusal->exitStatus, 2);
    EXPECT_FALSE(outcome.refusal->needsMonths);
  }
}

TEST(ComputePeriod, AsksForTheMonthsOfIndividualSummertime) {
  PeriodQuery q = zurich(PeriodOutput::calculate);
  q.summertime = SummertimeChoice::individual;
  const PeriodOutcome asked = compute(q);
  ASSERT_FALSE(asked.ok());
  EXPECT_TRUE(asked.refusal->needsMonths);
  q.months = SummertimeMonths{4, 9};
  EXPECT_TRUE(compute(q).ok());
}

// Without a year: this year by the query's clock, in UTC.
TEST(ComputePeriod, TakesThisYearWithoutOne) {
  struct Case {
    sys_days now;
    int year;
  };
  const Case cases[] = {{sys_days{2031y / June / 1}, 2031},
                        {sys_days{2030y / December / 31}, 2030}};
  for (PeriodOutput output : {PeriodOutput::print, PeriodOutput::exports, PeriodOutput::sheet,
                              PeriodOutput::booklet, PeriodOutput::chart}) {
    for (const Case& c : cases) {
      PeriodQuery q = zurich(output);
      q.year.reset();
      q.now = c.now + hours(23) + minutes(59);
      const PeriodOutcome outcome = compute(q);
      ASSERT_TRUE(outcome.ok()) << outcome.refusal->message;
      EXPECT_EQ(outcome.period.year, c.year);
      ASSERT_FALSE(outcome.period.table.days.empty());
      EXPECT_EQ(outcome.period.table.days.front().date, year{c.year} / January / 1);
      EXPECT_EQ(outcome.period.table.days.back().date, year{c.year} / December / 31);
    }
  }
}

// Each output takes its first and last year and refuses the years beside
// them with its one message.
TEST(ComputePeriod, EachOutputTakesItsYears) {
  for (const OutputYears& years : outputYearsTable) {
    SCOPED_TRACE(std::string(years.name));
    const YearLimits limits = years.limits.value_or(YearLimits{-32768, 32767});
    for (int y : {limits.first, limits.last}) {
      auto engine = std::make_unique<ProgramState>();
      EXPECT_EQ(readPeriodQuery(zurich(years.output, std::to_string(y)), *engine), std::nullopt)
          << y;
      EXPECT_EQ(engine->year, y);
    }
    for (int y : {limits.first - 1, limits.last + 1}) {
      auto engine = std::make_unique<ProgramState>();
      const std::optional<PeriodRefusal> refusal =
          readPeriodQuery(zurich(years.output, std::to_string(y)), *engine);
      ASSERT_TRUE(refusal.has_value()) << y;
      EXPECT_EQ(refusal->message, years.limits ? yearRangeMessage(years.output, std::to_string(y))
                                               : std::string(noYearMessage));
      EXPECT_EQ(refusal->option, years.limits ? "--year" : "");
    }
  }
}

// A name goes to the new outputs as typed; the classic ones take the code
// page 850 bytes of the characters it has.
TEST(ComputePeriod, KeepsTheNameAsTyped) {
  struct Case {
    PeriodOutput output;
    std::string name;
    std::string engineName;  // the code page 850 bytes the engine holds
  };
  const Case cases[] = {
      {PeriodOutput::sheet, "Łódź",
       "?\xA2"
       "d?"},
      {PeriodOutput::exports, "Győr", "Gy?r"},
      {PeriodOutput::chart, "Łódź",
       "?\xA2"
       "d?"},
      {PeriodOutput::today, "Łódź",
       "?\xA2"
       "d?"},
      {PeriodOutput::print, "España",
       "Espa\xA4"
       "a"},
      {PeriodOutput::calcPrint, "Zürich", "Z\x81rich"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PeriodQuery q = zurich(c.output);
    q.name = c.name;
    if (c.output == PeriodOutput::today) q.year = "2026";
    auto engine = std::make_unique<ProgramState>();
    const PeriodOutcome outcome = computePeriod(q, *engine);
    ASSERT_TRUE(outcome.ok()) << outcome.refusal->message;
    EXPECT_EQ(outcome.period.table.place.name, c.name);
    std::string held = engine->townName.str();
    held.erase(held.find_last_not_of(' ') + 1);
    EXPECT_EQ(held, c.engineName);
  }
}

// A period of days takes every computed year that holds some: before 1583
// the Julian year ends in the Gregorian one after it.
TEST(ComputePeriod, GathersTheDaysOfAPeriod) {
  PeriodQuery q = zurich(PeriodOutput::exports);
  q.year.reset();
  q.from = 1499y / December / 30;
  q.to = 1500y / January / 20;
  const PeriodOutcome outcome = compute(q);
  ASSERT_TRUE(outcome.ok()) << outcome.refusal->message;
  const std::vector<ExportDay>& days = outcome.period.table.days;
  ASSERT_EQ(days.size(), 22u);
  for (std::size_t i = 1; i < days.size(); ++i)
    EXPECT_EQ(sys_days(days[i].date) - sys_days(days[i - 1].date), std::chrono::days{1});
  EXPECT_EQ(days.front().date, *q.from);
  EXPECT_EQ(days.back().date, *q.to);
  EXPECT_EQ(outcome.period.table.place.name, "Zürich");
  EXPECT_EQ(outcome.period.table.place.latitudeTyped, "47.2200");
}

}  // namespace
