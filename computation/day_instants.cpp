// The classic model's unrounded instants of a year's days.
#include "computation/day_instants.h"

#include <chrono>
#include <memory>

#include "solar/program_state.h"
#include "solar/rise_set.h"

std::vector<DayInstants> computeYearInstants(const DayPlace& place, int year) {
  std::vector<DayInstants> days;
  if (year < firstInstantsYear || year > lastInstantsYear) return days;
  // One engine state for the whole year: a state is large, and each day's
  // computation starts afresh from its date.
  auto engine = std::make_unique<ProgramState>();
  engine->sunAltitude = place.altitude;
  engine->calcLatitude = place.latitude;
  engine->calcLongitude = place.longitude;
  engine->calcTimeZone = place.timeZone;
  engine->calcYear = year;
  days.reserve(366);
  for (unsigned month = 1; month <= 12; ++month) {
    const unsigned last = static_cast<unsigned>(
        (std::chrono::year(year) / std::chrono::month(month) / std::chrono::last).day());
    for (unsigned day = 1; day <= last; ++day) {
      engine->calcMonth = static_cast<std::int32_t>(month);
      engine->calcDay = static_cast<std::int32_t>(day);
      const SunCrossing crossing = findRiseAndSet(*engine);
      // The entry's text is not wanted, only the seconds it rounds to.
      dayEntryText(*engine, crossing);
      DayInstants instants;
      instants.crossing = crossing;
      instants.riseHours = engine->riseHours;
      instants.setHours = engine->setHours;
      instants.riseSeconds = engine->dayTimes.riseSeconds;
      instants.setSeconds = engine->dayTimes.setSeconds;
      instants.settled = engine->daySettled;
      days.push_back(instants);
    }
  }
  return days;
}
