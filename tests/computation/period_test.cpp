// The one step from a query to a computed period: its refusals in their
// order, the default year, the years of every output and names as typed.
#include "computation/period.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "output/export_text.h"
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
      // Greenland's rules after its listed changes are not read.
      {"a year the zone files do not list",
       with(bad(PeriodOutput::print, "2040"),
            [](PeriodQuery& q) { q.zone = zone("America/Nuuk"); }),
       unlistedZoneYearMessage("America/Nuuk", 2040), ""},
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

// The instant of a day's rise or set, seconds of UTC since 1970.
std::int64_t instantOf(const ExportDay& d, bool rise) {
  return unixTime(d.date, rise ? d.times.riseSeconds : d.times.setSeconds,
                  rise ? d.times.riseOffsetSeconds : d.times.setOffsetSeconds);
}

// The zone's offset at an instant (seconds of UTC since 1970).
std::int32_t zoneOffsetAt(const ClockRule& clock, std::int64_t instant) {
  const sys_days day = floor<days>(sys_seconds{seconds{instant}});
  const year_month_day date{day};
  const double hours = static_cast<double>(instant - day.time_since_epoch().count() * 86400) / 3600;
  return clock
      .offsetAt(static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                static_cast<int>(unsigned(date.day())), hours)
      .offsetSeconds;
}

// Where a zone moved back across the date line, the clocks showed one
// date's noon twice and the date lasted about two days: it holds two solar
// days, each a row of its own with its own offset, in time order. Where the
// zone moved forward, a date is skipped and the days around it are whole.
// Either way no crossing is left out: each rise and each set comes one solar
// day after the one before, at the offset the zone's clock kept then. Both
// models, over a whole year and over a few days of one.
TEST(ComputePeriod, ADateTheClocksRepeatOrSkipLeavesNoCrossingOut) {
  struct Case {
    std::string_view zone;
    std::string longitude, latitude;
    year_month_day date;
    bool repeated;  // the date comes twice; otherwise it is skipped
    int spread;     // seconds a solar day's rise or set moves from the day before's
  };
  const Case cases[] = {
      {"Pacific/Kwajalein", "167.4400", "9.0500", 1969y / September / 30, true, 120},
      // The zone files put Alaska's move from 19 October about 14:30 back
      // to 18 October 14:30: the noon shown twice is the 19th's. At 61
      // degrees north in October a rise comes 160 s later each day.
      {"America/Anchorage", "-149.5400", "61.1300", 1867y / October / 19, true, 240},
      {"Pacific/Apia", "-171.4400", "-13.5000", 1892y / July / 4, true, 120},
      {"Pacific/Pago_Pago", "-170.4200", "-14.1600", 1892y / July / 4, true, 120},
      {"Pacific/Apia", "-171.4400", "-13.5000", 2011y / December / 30, false, 120},
      {"Pacific/Kiritimati", "-157.2000", "1.5200", 1994y / December / 31, false, 120},
      {"Pacific/Kwajalein", "167.4400", "9.0500", 1993y / August / 21, false, 120},
  };
  for (const Case& c : cases) {
    for (const YearModel model : {YearModel::classic, YearModel::precise}) {
      for (const bool wholeYear : {true, false}) {
        SCOPED_TRACE(std::string(c.zone) + (model == YearModel::precise ? " precise" : " classic") +
                     (wholeYear ? ", the whole year" : ", a few days"));
        PeriodQuery q = zurich(PeriodOutput::exports, std::to_string(int(c.date.year())));
        q.longitude = c.longitude;
        q.latitude = c.latitude;
        q.timeZone.clear();
        q.zone = zone(c.zone);
        q.model = model;
        const year_month_day from{sys_days(c.date) - days{3}}, to{sys_days(c.date) + days{3}};
        if (!wholeYear) {
          q.year.reset();
          q.from = from;
          q.to = to;
        }
        const PeriodOutcome outcome = compute(q);
        ASSERT_TRUE(outcome.ok()) << outcome.refusal->message;
        std::vector<ExportDay> around;
        for (const ExportDay& d : outcome.period.table.days)
          if (d.date >= from && d.date <= to) around.push_back(d);
        // Each date once (a whole year holds its own), the repeated one
        // twice (its later noon's second), the skipped one not at all.
        std::size_t dates = 0;
        for (sys_days d = sys_days(from); d <= sys_days(to); d += days{1})
          dates += !wholeYear || year_month_day{d}.year() == c.date.year();
        ASSERT_EQ(around.size(), c.repeated ? dates + 1 : dates - 1);
        for (std::size_t i = 0; i < around.size(); ++i) {
          const ExportDay& d = around[i];
          const bool second = i > 0 && around[i - 1].date == d.date;
          EXPECT_EQ(d.laterNoon, second) << i;
          if (!c.repeated) {
            EXPECT_NE(d.date, c.date) << i;
          }
          if (second) {
            EXPECT_EQ(d.date, c.date) << i;
          }
          ASSERT_EQ(d.times.crossing, SunCrossing::crosses) << i;
          for (const bool rise : {true, false}) {
            const std::int64_t instant = instantOf(d, rise);
            EXPECT_EQ(rise ? d.times.riseOffsetSeconds : d.times.setOffsetSeconds,
                      zoneOffsetAt(*q.zone, instant))
                << i << (rise ? " rise" : " set");
            if (i > 0) {
              EXPECT_NEAR(instant - instantOf(around[i - 1], rise), 86400, c.spread)
                  << i << (rise ? " rise" : " set");
            }
          }
        }
        // The two days of the repeated date keep the offsets of its two noons.
        if (c.repeated) {
          const auto first =
              std::find_if(around.begin(), around.end(), [&](auto& d) { return d.date == c.date; });
          EXPECT_GE(first->times.riseOffsetSeconds - (first + 1)->times.riseOffsetSeconds,
                    repeatedNoonSeconds);
        }
      }
    }
  }
}

}  // namespace
