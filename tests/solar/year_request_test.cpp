// Reading a year request: what is read into the state, and the window's
// refusals in the window's order.
#include "solar/year_request.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_case.h"

namespace {

// A clock of one offset, for the request's zone.
class FixedClock : public ClockRule {
 public:
  explicit FixedClock(int seconds) : seconds_(seconds) {}
  ClockDay clockDay(int, int, int) const override { return {seconds_, true}; }
  ClockOffset offsetAt(int, int, int, double) const override { return {seconds_, false}; }
  ClockYear clockYear(int) const override { return {}; }

 private:
  int seconds_;
};

TEST(YearRequest, RefusesInTheWindowsOrder) {
  const FixedClock kolkata(19800);
  struct Case {
    const char* what;
    void (*change)(YearRequest&);
    RequestReading::Outcome outcome;
    std::string message;
    bool inputReached;
  } cases[] = {
      {"sound", [](YearRequest&) {}, RequestReading::Outcome::accepted, "", true},
      // The driver comes first, before the year and the town.
      {"no driver",
       [](YearRequest& r) {
         r.driver.reset();
         r.year = "";
         r.town = "";
       },
       RequestReading::Outcome::refused, std::string(noDriverMessage), false},
      {"no year",
       [](YearRequest& r) {
         r.year = "";
         r.town = "";
       },
       RequestReading::Outcome::refused, std::string(noYearMessage), false},
      {"a year beyond 16 bits", [](YearRequest& r) { r.year = "40000"; },
       RequestReading::Outcome::refused, std::string(noYearMessage), false},
      {"months still to be asked",
       [](YearRequest& r) {
         r.summertime = SummertimeChoice::individual;
         r.town = "";
       },
       RequestReading::Outcome::needsMonths, "", false},
      {"no town", [](YearRequest& r) { r.timeZone = ""; }, RequestReading::Outcome::refused,
       std::string(missingTownCalculate), true},
      {"longitude before latitude",
       [](YearRequest& r) {
         r.longitude = "181";
         r.latitude = "91";
       },
       RequestReading::Outcome::refused, std::string(longitudeRangeMessage), true},
      {"latitude", [](YearRequest& r) { r.latitude = "-90.0001"; },
       RequestReading::Outcome::refused, std::string(latitudeRangeMessage), true},
      {"time zone", [](YearRequest& r) { r.timeZone = "14.5"; }, RequestReading::Outcome::refused,
       std::string(timeZoneRangeMessage), true},
      {"a zone's year", [](YearRequest& r) { r.year = "10000"; }, RequestReading::Outcome::accepted,
       "", true},
  };
  for (const Case& c : cases) {
    YearRequest request = fixture::typedRequest(fixture::referenceCaseId, 5);
    c.change(request);
    ProgramState state;
    const RequestReading reading = readYearRequest(request, state);
    EXPECT_EQ(reading.outcome, c.outcome) << c.what;
    EXPECT_EQ(reading.message, c.message) << c.what;
    EXPECT_EQ(reading.inputReached, c.inputReached) << c.what;
  }
  // With a zone the year must be one the zones take; the time zone is the
  // zone's standard time.
  YearRequest zoned = fixture::typedRequest(fixture::referenceCaseId, 5);
  zoned.clock = &kolkata;
  zoned.timeZone = "";
  ProgramState state;
  EXPECT_EQ(readYearRequest(zoned, state).outcome, RequestReading::Outcome::accepted);
  EXPECT_EQ(state.timeZoneText.str(), "5.5  ");
  EXPECT_EQ(state.clockRule, &kolkata);
  zoned.year = "10000";
  EXPECT_EQ(readYearRequest(zoned, state).message, zoneYearMessage(10000));
}

TEST(YearRequest, ReadsWhatTheComputationNeeds) {
  YearRequest request = fixture::typedRequest(fixture::referenceCaseId, 9);
  request.summertime = SummertimeChoice::individual;
  request.months = SummertimeMonths{4, 9};
  ProgramState state;
  ASSERT_EQ(readYearRequest(request, state).outcome, RequestReading::Outcome::accepted);
  EXPECT_EQ(state.year, 1995);
  EXPECT_EQ(state.sunAltitude, 0.002444);
  EXPECT_EQ(state.printerDriver, 6);  // a driver without its own set-up prints as 6
  EXPECT_EQ(state.summertimeMode, 1);
  EXPECT_EQ(state.summertimeStartMonth, 4);
  EXPECT_EQ(state.summertimeEndMonth, 9);
  EXPECT_EQ(state.townName.str(), "REFERENCE TOWN       ");
  EXPECT_EQ(state.longitudeText.str(), "8.2359    ");
  EXPECT_EQ(state.clockRule, nullptr);
}

}  // namespace
