// ProgramState: all data that lives longer than one operation, created once
// at start and passed by reference to the operations that need it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clock_rule.h"
#include "day_table.h"
#include "day_times.h"
#include "fixed_text.h"
#include "town_fields.h"

// Codes of the last three commands.
struct CommandHistory {
  std::string latest;
  std::string previous;
  std::string oldest;
};

// The four parallel town lists, entries 1..3000 (index 0 unused).
struct TownList {
  static constexpr int capacity = 3000;
  std::vector<TownNameText> townNames = std::vector<TownNameText>(capacity + 1);
  std::vector<LongitudeText> townLongitudes = std::vector<LongitudeText>(capacity + 1);
  std::vector<LatitudeText> townLatitudes = std::vector<LatitudeText>(capacity + 1);
  std::vector<TimeZoneText> townTimeZones = std::vector<TimeZoneText>(capacity + 1);
  // The zone of a town (a name of the zone database, beside the town file);
  // empty: the town has its time zone only.
  std::vector<std::string> townZones = std::vector<std::string>(capacity + 1);
};

struct ProgramState {
  // Parameters taken from the main window.
  std::int16_t printerDriver = 0;
  double sunAltitude = 0;
  std::int16_t year = 0;
  std::int16_t summertimeMode = 0;
  std::int16_t summertimeStartMonth = 0;
  std::int16_t summertimeEndMonth = 0;

  // The current town.
  TownNameText townName;
  LongitudeText longitudeText;
  LatitudeText latitudeText;
  TimeZoneText timeZoneText;
  // The current town's zone when SEEK found one with a zone; empty otherwise.
  std::string zoneName;

  // Command control.
  CommandHistory commandHistory;
  std::string calcState;  // "aufgespannt" while the day table holds a computed year

  // The town register.
  std::int16_t townTotal = 1;
  std::int16_t matchCount = 0;
  std::int16_t townIndex = 0;
  TownList townList;

  // The computation of a year.
  TownNameText calcTownName;
  double longitudeTyped = 0;
  double latitudeTyped = 0;
  double longitudeDecimal = 0;
  double latitudeDecimal = 0;
  double timeZoneValue = 0;
  double calcLongitude = 0;
  double calcLatitude = 0;
  double calcTimeZone = 0;
  std::int32_t calcYear = 0;
  std::int32_t calcMonth = 0;
  std::int32_t calcDay = 0;
  std::int16_t dayNumber = 0;
  std::string dayEntry;
  double riseHours = 0;
  double setHours = 0;
  bool daySettled = true;  // whether the last pass moved neither time by more than half a second
  // Days of the computed year with a rise and a set whose last pass still
  // moved a time by more than half a second (see findRiseAndSet).
  std::int16_t unsettledDays = 0;
  std::int16_t hmsHours = 0;
  std::int32_t clockHms = 0;
  std::int16_t leapYear = 0;  // 0 undecided, 1 leap year, 2 common year
  std::int16_t summertimeStartDay = 0;
  std::int16_t summertimeEndDay = 0;
  std::int16_t summertimeFirstDayNumber = 0;
  std::int16_t summertimeLastDayNumber = 0;
  DayTable dayTable;
  DayTimes dayTimes;            // the numbers of the day just computed
  DayTimesTable dayTimesTable;  // beside the day table, the same keys

  // A zone's clock in the place of the typed time zone and summertime; not
  // owned. Unset: the time zone box and the summertime rule, as always.
  const ClockRule* clockRule = nullptr;
  // The clock of the zone typed into the window's time-zone box, owned here
  // so that it lasts from the calculation to the printing.
  std::shared_ptr<const ClockRule> windowClock;
  ClockYear clockYear;                    // of calcYear, when clockRule is set
  std::int32_t clockStandardSeconds = 0;  // the computed date's standard time
  // The standard time of the computed date's later noon, where the zone's
  // clocks show its noon twice (ClockDay::laterNoonStandardSeconds): the
  // date then holds a second solar day. Unset on every other date.
  std::optional<std::int32_t> clockLaterNoonSeconds;
};

inline constexpr const char* calculatedMarker = "aufgespannt";
