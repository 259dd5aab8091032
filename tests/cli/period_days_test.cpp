// The period of days of export and schedule: its one check, on both sides
// of the ten years and of a 29 February ten years on.
#include "cli/period_days.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(PeriodDays, ChecksThePeriodOnBothSidesOfItsLimits) {
  struct Case {
    std::optional<year_month_day> from, to;
    bool yearGiven;
    std::string complaint;
  };
  const year_month_day march1 = 2026y / March / 1;
  const Case cases[] = {
      {std::nullopt, std::nullopt, false, ""},
      {std::nullopt, std::nullopt, true, ""},
      {march1, march1, false, ""},
      {march1, 2036y / February / 29, false, ""},
      {march1, 2036y / March / 1, false,
       "the period 2026-03-01 to 2036-03-01 is longer than 10 years"},
      // 29 February of a year ten years on that has none: 1 March is the limit.
      {2028y / February / 29, 2038y / February / 28, false, ""},
      {2028y / February / 29, 2038y / March / 1, false,
       "the period 2028-02-29 to 2038-03-01 is longer than 10 years"},
      {march1, 2026y / February / 28, false, "--to 2026-02-28 is before --from 2026-03-01"},
      {march1, std::nullopt, false, "--from and --to go together: give both"},
      {std::nullopt, march1, false, "--from and --to go together: give both"},
      {march1, march1, true, "--year and --from/--to name the period twice: give one of them"},
      {std::nullopt, march1, true,
       "--year and --from/--to name the period twice: give one of them"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complaint);
    EXPECT_EQ(checkPeriodDays({c.from, c.to}, c.yearGiven), c.complaint);
  }
}

}  // namespace
