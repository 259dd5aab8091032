// The request for one year's table: what the user gave for it, as the main
// window's boxes or the command line's options hold it, and its reading
// into the program state with the window's refusals. The window and the
// command line both fill a YearRequest; neither pretends to be the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "output/printer_setup.h"
#include "solar/clock_rule.h"
#include "solar/program_state.h"

// The years the command line, the exports and the zones take (the window
// takes any year a 16-bit number holds but 0).
inline constexpr int firstRequestYear = 1;
inline constexpr int lastRequestYear = 9999;
// The altitude of the sun's centre when none is typed: its centre at the
// topocentric horizon without refraction.
inline constexpr std::string_view defaultAltitudeText = "0.002444";

enum class SummertimeChoice { no, yes, individual };

// The months of "individual": summertime from the last weekend of `start`
// to the last weekend of `end`; both 1 or more.
struct SummertimeMonths {
  std::int16_t start = 0;
  std::int16_t end = 0;
};

struct YearRequest {
  // Code page 850 texts exactly as typed; the exact seconds depend on them.
  std::string year;
  std::string altitude = std::string(defaultAltitudeText);
  std::string town, longitude, latitude, timeZone;
  SummertimeChoice summertime = SummertimeChoice::no;
  // For SummertimeChoice::individual; unset: still to be asked.
  std::optional<SummertimeMonths> months;
  // The printer driver; unset: none chosen yet (refused). A number without
  // a set-up of its own prints as the last driver (printedDriver in
  // output/printer_setup.h).
  std::optional<std::int16_t> driver;
  // A zone's clock in the place of the typed time zone and the summertime
  // choice: the time zone is then its standard time when the year begins.
  // Not owned; it must outlive the computation.
  const ClockRule* clock = nullptr;
};

// The years an output takes when they are fewer than the window's: a year
// outside them (0 too) is refused (RequestReading::Outcome::yearOutsideRange)
// in the year's place of the order, whatever the number and the clock.
struct YearLimits {
  int first = 0;
  int last = 0;
};

struct RequestReading {
  enum class Outcome { accepted, refused, needsMonths, yearOutsideRange };
  Outcome outcome = Outcome::accepted;
  // The refusal's message box: its text and title.
  std::string message;
  std::string_view title;
  // The checks before the town's were passed: the window then shows " input"
  // in its status box (also when the town is refused after it).
  bool inputReached = false;
  // For yearOutsideRange: the year as a whole number ("20000"), or as typed
  // when it is too large for one.
  std::string yearShown;
};

// The window's refusals, word for word.
inline constexpr std::string_view noDriverMessage = "Please first choose the printer driver!";
inline constexpr std::string_view noDriverTitle = "S T O P !";
inline constexpr std::string_view noYearMessage = "Please first input the year!";
inline constexpr std::string_view stopTitle = "S T O P";
// CALCULATE and CALC+PRINT word a missing town differently; the command
// line words it as CALCULATE, print as CALC+PRINT.
inline constexpr std::string_view missingTownCalculate =
    "Please first input name of town, longitude, latitude and time zone!";
inline constexpr std::string_view missingTownCalcPrint =
    "Please input name of town, longitude, latitude and time zone!";
// A zone's clock is known for the request's years only; `year` as
// RequestReading::yearShown writes it.
std::string zoneYearMessage(std::string_view year);
std::string zoneYearMessage(int year);
// A zone's year past the clock changes the zone files list
// (ClockYear::known false): the database "holds the clock changes of ZONE
// only up to 2037, not for YEAR".
std::string unlistedZoneYearMessage(std::string_view zone, int year);
// The place must be on the Earth: its range, as the user types it.
inline constexpr std::string_view longitudeRangeMessage =
    "Please input a longitude from -180 to 180 degrees (west negative)!";
inline constexpr std::string_view latitudeRangeMessage =
    "Please input a latitude from -90 to 90 degrees (south negative)!";
inline constexpr std::string_view timeZoneRangeMessage =
    "Please input a time zone from -14 to 14 hours (west negative)!";

// A number whose reading stops before the end of its text ("47,22" is read
// as 47, "20x6" as 20, "abc" as 0): `what` names it ("latitude"), `text` is
// the text, `read` how many of its characters the reading takes.
std::string partlyReadMessage(std::string_view what, std::string_view text, std::size_t read);

// Reads the request into the program state in the window's order: the
// driver, the altitude, the year, the summertime, then the town and whether
// it is on the Earth; a missing town is refused with `missingTownMessage`;
// a year outside `limits` (when given); with a zone's clock, a year outside
// firstRequestYear to lastRequestYear (however large) or one whose clock
// changes the zone files do not list. Without limits a year that reads as
// 0 is a missing one.
// After all of these, in the same order, a number that is read only up to
// a character it cannot take (partlyReadMessage: the altitude, the year, the
// longitude, the latitude, the time zone as typed; blanks after a number are
// skipped, an empty or blank text reads as 0 as always): every request the
// checks before refuse is refused as they refuse it.
// What was read before a refusal stays read. With
// SummertimeChoice::individual and no months yet the reading stops with
// needsMonths after the year (the window then asks for them and reads the
// request again). Nothing is computed.
RequestReading readYearRequest(const YearRequest& request, ProgramState& state,
                               std::string_view missingTownMessage = missingTownCalculate,
                               std::optional<YearLimits> limits = std::nullopt);
