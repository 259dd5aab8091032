// The chart's days from the day loop's numbers.
#include "render/year_chart.h"

#include <cmath>
#include <cstdlib>

#include "platform/model/code_page.h"
#include "solar/calendar.h"

namespace render {

namespace {

constexpr double secondsPerHour = 3600;

DayKind kindOf(SunCrossing crossing) {
  switch (crossing) {
    case SunCrossing::staysBelow:
      return DayKind::sunBelowAllDay;
    case SunCrossing::staysAbove:
      return DayKind::sunAboveAllDay;
    case SunCrossing::crosses:
      break;
  }
  return DayKind::riseAndSet;
}

// "+1", "-5", "+5:30", "+0:53:28": hours east of Greenwich.
std::string offsetText(long seconds) {
  const long magnitude = std::labs(seconds);
  std::string text = seconds < 0 ? "-" : "+";
  text += std::to_string(magnitude / 3600);
  auto twoDigits = [](long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (magnitude % 3600 != 0) text += ":" + twoDigits(magnitude / 60 % 60);
  if (magnitude % 60 != 0) text += ":" + twoDigits(magnitude % 60);
  return text;
}

}  // namespace

std::string clockText(const ProgramState& state) {
  if (state.clockRule != nullptr && !state.clockYear.zoneName.empty())
    return state.clockYear.zoneName;
  return "UTC" + offsetText(std::lround(state.calcTimeZone * secondsPerHour));
}

ChartData yearChart(const ProgramState& state) {
  ChartData chart;
  std::string town = state.calcTownName.str();
  town.erase(town.find_last_not_of(' ') + 1);  // the name is held blank-filled
  chart.town = platform::utf8Of(town);
  chart.year = static_cast<int>(state.calcYear);
  chart.latitude = state.calcLatitude;
  chart.longitude = state.calcLongitude;
  chart.zone = clockText(state);
  chart.europeanSummertime = !(state.clockRule != nullptr && !state.clockYear.zoneName.empty()) &&
                             state.summertimeMode == 1;
  chart.altitude = state.sunAltitude;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= monthLength(state, month); ++day) {
      const DayTimes& t = state.dayTimesTable.at(month * 100 + day);
      if (!t.dateExists) continue;
      ChartDay d;
      d.month = month;
      d.day = day;
      d.kind = kindOf(t.crossing);
      d.riseHours = t.riseSeconds / secondsPerHour;
      d.setHours = t.setSeconds / secondsPerHour;
      // A day of one crossing (the precise model's, next to a season of
      // midnight sun) is night until its last rise and day after it, or day
      // until its first set.
      if (t.riseOnly) {
        d.kind = DayKind::riseAndSet;
        d.setHours = 24;
      } else if (t.setOnly) {
        d.kind = DayKind::riseAndSet;
        d.riseHours = 0;
      }
      // The clock of the morning: a change happens in the night before it.
      d.utcOffsetHours = t.riseOffsetSeconds / secondsPerHour;
      d.summertime = t.riseSummertime;
      d.mjd = dateMjd(state.calcYear, month, day);
      chart.days.push_back(d);
    }
  }
  return chart;
}

}  // namespace render
