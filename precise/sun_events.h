// The precise model's rises and sets: for each solar day of a place, the
// instants at which the sun's centre passes a chosen altitude, found by
// bracketing the altitude between its lowest and highest points of the day
// and refining to below a millisecond, so that no crossing is lost, however
// shallow the dip below the altitude or however short the day above it.
#pragma once

#include <optional>
#include <vector>

#include "precise/sun_track.h"
#include "precise/time_scales.h"
#include "solar/day_times.h"

namespace precise {

// Degrees: latitude north positive (geodetic: the horizon is the plane
// normal to the geodetic vertical), longitude east positive.
struct Site {
  double latitude;
  double longitude;
};

// How the sine of the sun's altitude moves at an instant: its rate (per
// day); the local hour angle (radians, -pi..pi) and its rate (radians a
// day); and the curvature the turning of the hour angle gives the sine,
// -cos(lat) cos(dec) cos(H) (dH/dt)^2 (per day squared; cos(lat) cos(dec)
// taken as at least 1e-6, so that it is not 0 at a pole), within some
// millionths of the whole curvature next to a transit, where the sun's own
// motion adds its share.
struct AltitudeMotion {
  double rate;
  double hourAngle;
  double hourAngleRate;
  double curvature;
};

// The sun over one place: the altitude of its centre at a UTC instant,
// geocentric, no refraction (the chosen altitude says where refraction is
// meant, as for the classic model).
class SunAltitude {
 public:
  // The track must cover the TT of every instant asked for.
  SunAltitude(const TimeScales& scales, const SunTrack& track, Site site);

  // utcMjd: UTC as a Modified Julian Date. The sine of the altitude, and its
  // rate per day; the local hour angle, radians -pi..pi.
  double sine(double utcMjd, double* rate = nullptr, double* hourAngle = nullptr) const;
  // The same with all of its motion.
  double sine(double utcMjd, AltitudeMotion& motion) const;
  // The sine with the sun fully evaluated (apparentSun), not the track's:
  // about 85 microseconds. For the few crossings where the sun moves so
  // slowly through the altitude that the track's milli-arcseconds would be
  // milliseconds of time.
  double fullSine(double utcMjd) const;
  // Degrees, -90..90.
  double degrees(double utcMjd) const;
  // Degrees east, as given.
  double longitude() const { return longitudeDegrees_; }
  // Radians: how far the track's sun may lie from the full evaluation, and
  // so its altitude's sine from fullSine's.
  double trackError() const { return track_.error(); }

 private:
  const TimeScales& scales_;
  const SunTrack& track_;
  double sinLatitude_;
  double cosLatitude_;
  double longitude_;  // radians
  double longitudeDegrees_;
};

// A lowest or highest point of the sun's altitude: the instant (UTC MJD)
// and the sine of the altitude then.
struct Extreme {
  double utcMjd;
  double sine;
};

// One solar day: from the lowest point before the upper transit of the
// date's local noon to the lowest point after it. The rise lies between the
// first lowest point and the highest, the set between the highest and the
// second lowest, so that every crossing belongs to exactly one day.
struct SolarDay {
  Extreme lowBefore;
  Extreme high;
  Extreme lowAfter;
  std::optional<double> rise;  // UTC MJD
  std::optional<double> set;
  // How the day goes: crosses when it has a rise or a set (or both);
  // staysBelow when its highest point is below the altitude, staysAbove
  // when both its lowest points are at or above it.
  SunCrossing crossing = SunCrossing::crosses;
};

// The lowest and highest points of the solar days of `count` dates from
// firstDateMjd (the Modified Julian Date of 0h UTC of the first date): the
// same for every altitude.
struct DayFrame {
  Extreme lowBefore;
  Extreme high;
  Extreme lowAfter;
};
std::vector<DayFrame> dayFrames(const SunAltitude& sun, double firstDateMjd, int count);
// The same for the solar days whose upper transits are nearest to the
// given instants (UTC MJD, one a date, in the dates' order): the noons of
// the dates' own clocks, so that a date gets the solar day of its local day
// however far its zone lies from the sun's time (a zone east of the date
// line, 13 or 14 hours ahead of Greenwich at a longitude west of it).
// Where one day's transit follows the last one's by a day, the lowest point
// between them is found once.
std::vector<DayFrame> dayFramesNear(const SunAltitude& sun, const std::vector<double>& noons);
// The rise and set of one solar day at `altitude` (degrees). Where a lowest
// or highest point lies within five times the track's error of the altitude
// (10 milli-arcseconds for the track's own fit, 1 for the sun's table), its
// altitude is taken from the full evaluation before deciding whether the sun
// crosses; where the sun passes the altitude so slowly that the track's
// error could move the crossing by 0.84 ms (slower than about 12 arcseconds
// a minute with the fit, 1.2 with the table), the crossing is refined on the
// full evaluation too.
SolarDay crossingsOf(const SunAltitude& sun, const DayFrame& frame, double altitude);

// A crossing of `altitude` (degrees) near utcMjd (within a few
// milliseconds, as crossingsOf finds it) refined on the full evaluation to
// about a microsecond: for an instant whose second is to be rounded where
// the fitted track's tenths of a millisecond could decide it (x.4998 to
// x.5002 s).
double crossingOnFullEvaluation(const SunAltitude& sun, double utcMjd, double altitude);

// firstDateMjd: the Modified Julian Date of 0h UTC of the first date; count
// dates from there. altitude: degrees of the sun's centre. The solar day of
// a date is the one whose upper transit is nearest to 12h local mean time
// (0h UTC + 12h - longitude / 15). The track must cover the dates with two
// days to spare on each side.
std::vector<SolarDay> solarDays(const SunAltitude& sun, double altitude, double firstDateMjd,
                                int count);

// solarDays for the solar days nearest to `noons` (see dayFramesNear).
std::vector<SolarDay> solarDaysNear(const SunAltitude& sun, double altitude,
                                    const std::vector<double>& noons);

// The TT span a track needs for solarDays over those dates.
struct TtSpan {
  double first;
  double last;
};
TtSpan trackSpanFor(const TimeScales& scales, double firstDateMjd, int count);
// The same for solarDaysNear over `noons` (at least one).
TtSpan trackSpanNear(const TimeScales& scales, const std::vector<double>& noons);

}  // namespace precise
