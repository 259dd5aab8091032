// Reading a year request: what is read into the state, and the window's
// refusals in the window's order.
#include "computation/year_request.h"

#include <gtest/gtest.h>

#include "tests/support/fixture_case.h"

namespace {

// A clock of one offset, for the request's zone.
class FixedClock : public ClockRule {
 public:
  explicit FixedClock(int seconds, int lastKnownYear = 9999)
      : seconds_(seconds), lastKnownYear_(lastKnownYear) {}
  ClockDay clockDay(int, int, int) const override { return {seconds_, true, std::nullopt}; }
  ClockOffset offsetAt(int, int, int, double) const override { return {seconds_, false}; }
  ClockYear clockYear(int year) const override {
    ClockYear clock;
    clock.zoneName = "Test/Zone";
    clock.known = year <= lastKnownYear_;
    return clock;
  }

 private:
  int seconds_;
  int lastKnownYear_;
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
      // A number read only up to a character it cannot take is refused after
      // every other check, the boxes in the order of the reading.
      {"a decimal comma", [](YearRequest& r) { r.latitude = "47,4559"; },
       RequestReading::Outcome::refused,
       "The latitude \"47,4559\" is a number only as far as \"47\". Please input the latitude "
       "as a number alone (with a decimal point: 47.4559)!",
       true},
      {"letters in the year", [](YearRequest& r) { r.year = "19x5"; },
       RequestReading::Outcome::refused,
       "The year \"19x5\" is a number only as far as \"19\". Please input the year as a number "
       "alone!",
       true},
      {"no number at all", [](YearRequest& r) { r.altitude = "abc"; },
       RequestReading::Outcome::refused,
       "The altitude \"abc\" is no number. Please input the altitude as a number alone!", true},
      {"the altitude before the year",
       [](YearRequest& r) {
         r.altitude = "-6deg";
         r.year = "1995y";
       },
       RequestReading::Outcome::refused,
       "The altitude \"-6deg\" is a number only as far as \"-6\". Please input the altitude as a "
       "number alone!",
       true},
      {"longitude before time zone",
       [](YearRequest& r) {
         r.longitude = "-8.2359W";
         r.timeZone = "1h";
       },
       RequestReading::Outcome::refused,
       "The longitude \"-8.2359W\" is a number only as far as \"-8.2359\". Please input the "
       "longitude as a number alone!",
       true},
      {"a time zone in hours and minutes", [](YearRequest& r) { r.timeZone = "5:30"; },
       RequestReading::Outcome::refused,
       "The time zone \"5:30\" is a number only as far as \"5\". Please input the time zone as a "
       "number alone!",
       true},
      // The classic checks come first: the year of "0x" is 0.
      {"a year of 0 with letters", [](YearRequest& r) { r.year = "0x"; },
       RequestReading::Outcome::refused, std::string(noYearMessage), false},
      {"out of range with a comma", [](YearRequest& r) { r.latitude = "95,5"; },
       RequestReading::Outcome::refused, std::string(latitudeRangeMessage), true},
      // Blanks after a number (a town SEEK found is blank-filled), blank
      // fields and the forms the reading takes whole are accepted.
      {"blanks after the numbers",
       [](YearRequest& r) {
         r.year = "1995 ";
         r.altitude = "0.002444  ";
         r.timeZone = "1    ";
       },
       RequestReading::Outcome::accepted, "", true},
      {"a blank time zone", [](YearRequest& r) { r.timeZone = "  "; },
       RequestReading::Outcome::accepted, "", true},
      {"the reading's other forms",
       [](YearRequest& r) {
         r.year = "1.995E3";
         r.altitude = "&H0";
         r.longitude = "--8.2359";
         r.latitude = "+47.4559";
       },
       RequestReading::Outcome::accepted, "", true},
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
  // A zone's standard time beyond the 14 hours a typed time zone takes
  // (Sitka's local mean time before 1867, +14:58:47) is the zone's own.
  const FixedClock sitka(53927);
  zoned.clock = &sitka;
  zoned.year = "1867";
  EXPECT_EQ(readYearRequest(zoned, state).outcome, RequestReading::Outcome::accepted);
  EXPECT_EQ(state.timeZoneText.str(), "14.98");
  zoned.clock = &kolkata;
  // A year whose clock changes the zone files do not list is refused with
  // the year, before the town is looked at.
  const FixedClock listedTo2037(3600, 2037);
  zoned.clock = &listedTo2037;
  zoned.year = "2038";
  zoned.town = "";
  const RequestReading unlisted = readYearRequest(zoned, state);
  EXPECT_EQ(unlisted.outcome, RequestReading::Outcome::refused);
  EXPECT_EQ(unlisted.message, unlistedZoneYearMessage("Test/Zone", 2038));
  EXPECT_FALSE(unlisted.inputReached);
  zoned.year = "2037";
  EXPECT_EQ(readYearRequest(zoned, state).message, missingTownCalculate);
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
