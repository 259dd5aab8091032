// The equinoxes and solstices: where the day loop's sun crosses the
// right ascensions of the seasons, and the chart's days they fall on.
#include "render/seasons.h"

#include <chrono>
#include <cmath>

#include "solar/sun_position.h"

namespace render {

namespace {

constexpr double hoursPerSeason = 6;
constexpr double unixEpochMjd = 40587;  // 1970-01-01
// Halvings of a day: 2^-24 days is 5 ms.
constexpr int halvings = 24;
// The theory leaves out the aberration of light: the sun is seen 20.4898"
// behind the place it gives, which the sun at its mean motion of 3548.19" a
// day makes up in this many days (8.3 minutes; its real motion changes that
// by a quarter of a minute over the year).
constexpr double aberrationDays = 20.4898 / 3548.19;

double alphaAt(double mjd) {
  const double jd = mjd + 2400000.5;
  return sunPosition((jd - 2451545.0) / 36525.0).alpha;
}

// How far the sun's right ascension is past the season's, hours, -12..12.
double pastSeason(double alpha, int season) {
  double d = alpha - hoursPerSeason * season;
  if (d >= 12) d -= 24;
  if (d < -12) d += 24;
  return d;
}

double mjdOf(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  return sys_days(std::chrono::year{year} / month / day).time_since_epoch().count() + unixEpochMjd;
}

}  // namespace

std::vector<SeasonInstant> seasonInstants(double firstMjd, double endMjd) {
  std::vector<SeasonInstant> found;
  // The scan looks for the theory's own instants, the aberration earlier.
  const double start = firstMjd - aberrationDays;
  double before = alphaAt(start);
  for (double day = start; day < endMjd; day += 1) {
    const double after = alphaAt(day + 1);
    for (int s = 0; s < 4; ++s) {
      const double a = pastSeason(before, s), b = pastSeason(after, s);
      // The sun moves about 0.07 hours a day: a step from before to past
      // the season's, not the wrap on the far side of the circle.
      if (!(a < 0 && b >= 0 && b - a < 1)) continue;
      double low = day, high = day + 1;
      for (int i = 0; i < halvings; ++i) {
        const double middle = (low + high) / 2;
        (pastSeason(alphaAt(middle), s) < 0 ? low : high) = middle;
      }
      const double instant = (low + high) / 2 + aberrationDays;
      if (instant >= firstMjd && instant < endMjd) found.push_back({s, instant});
    }
    before = after;
  }
  return found;
}

std::array<SeasonMoment, 4> seasonMoments(int year) {
  std::array<SeasonMoment, 4> moments;
  std::array<bool, 4> taken{};
  for (const SeasonInstant& i : seasonInstants(mjdOf(year, 1, 1), mjdOf(year + 1, 1, 1))) {
    const auto s = static_cast<std::size_t>(i.season);
    if (taken[s]) continue;
    taken[s] = true;
    const double whole = std::floor(i.mjd);
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{static_cast<std::int64_t>(whole - unixEpochMjd)}}};
    moments[s].month = static_cast<int>(static_cast<unsigned>(date.month()));
    moments[s].day = static_cast<int>(static_cast<unsigned>(date.day()));
    moments[s].hours = (i.mjd - whole) * 24;
  }
  return moments;
}

std::vector<SeasonMark> seasonMarks(const ChartData& chart) {
  std::vector<SeasonMark> marks;
  if (chart.days.empty()) return marks;
  // A day's clock is at most a day from UT: a day more on either side.
  double first = chart.days.front().mjd, last = first;
  for (const ChartDay& d : chart.days) {
    first = std::min(first, d.mjd);
    last = std::max(last, d.mjd);
  }
  for (const SeasonInstant& i : seasonInstants(first - 1, last + 2)) {
    for (std::size_t k = 0; k < chart.days.size(); ++k) {
      const ChartDay& d = chart.days[k];
      if (std::floor(i.mjd + d.utcOffsetHours / 24) != d.mjd) continue;
      marks.push_back({i.season, static_cast<int>(k)});
      break;
    }
  }
  return marks;
}

}  // namespace render
