// The sun's apparent place over a span of days, from Chebyshev series, so
// that a place at any instant costs a few short sums instead of the full
// evaluation's 85 microseconds.
//
// Within the precise model's years the series are the sun's table
// (sun_table.h), fitted to the full evaluation when the program is built.
// Outside it the track fits them itself, three fits, so that the two
// expensive series are evaluated as seldom as their terms allow (a year
// takes 96 eraEpv00 and 6 eraNut06a). The Earth's heliocentric position
// (eraEpv00), whose fastest terms are the monthly swing round the Earth-Moon
// centre and its harmonics, through its values and velocities at 8 nodes of
// each 32 days. The part of the IAU 2000A nutation that IAU 2000B leaves out
// (within a milli-arcsecond; only its slow part can be fitted, and a year's
// single piece holds it as well as two), through 6 nodes of each 384 days.
// And the sun's direction itself, made at its nodes from the fitted Earth,
// IAU 2000B and the fitted rest of 2000A, through 16 nodes of each 32 days,
// for the nutation's terms of 13.7 and 9.1 days.
#pragma once

#include "precise/apparent_sun.h"
#include "precise/chebyshev.h"

namespace precise {

// Each fit's pieces: their length in days and their nodes.
struct TrackPieces {
  double days;
  int nodes;
};
inline constexpr TrackPieces earthPieces{32, 8};
inline constexpr TrackPieces nutationRestPieces{384, 6};
inline constexpr TrackPieces directionPieces{32, 16};

// Radians: the largest difference from the full evaluation that the test
// holds the track's own fit to (2 milli-arcseconds).
inline constexpr double fittedTrackError = 0.002 / 206264.806;

class SunTrack {
 public:
  // firstTt, lastTt: TT Modified Julian Dates, lastTt > firstTt. The sun's
  // table where it covers the span, otherwise the track's own fit
  // (fitted). Their places lie within error() of the full evaluation: at
  // the horizon the sun moves about ten arcseconds a second, so a time moves
  // by some hundredths (the table) or tenths (the fit) of a millisecond, more
  // only where the sun just grazes the altitude.
  SunTrack(double firstTt, double lastTt);
  // The track's own fit over the span, whatever the table covers.
  static SunTrack fitted(double firstTt, double lastTt);
  // No pieces: every place is the full evaluation, its rates from a
  // difference over two minutes (about 250 microseconds a place). What the
  // fitted track is measured against.
  static SunTrack fullEvaluation();
  // The same with the rates taken from a fitted track (they only steer the
  // search, and an exact rate finds the lowest and highest points where
  // they are): one full evaluation a place. `rates` is not copied: it must
  // outlive the track made here.
  static SunTrack fullEvaluation(const SunTrack& rates);

  // ttMjd within the span (outside it the first or last piece is carried on,
  // less and less exact). The right ascension is not reduced to 0..2 pi (it
  // runs on within a piece); the declination as apparentSun's.
  SunDirection at(double ttMjd) const;
  // The same with the rates, radians per day.
  void at(double ttMjd, SunDirection& place, SunDirection& rate) const;

  // Radians: how far the places may lie from the full evaluation
  // (sunTableError, fittedTrackError, or 0 for the full evaluation).
  double error() const;

 private:
  SunTrack() = default;
  bool full_ = false;
  bool table_ = false;
  const SunTrack* rates_ = nullptr;
  ChebyshevPieces direction_;
};

}  // namespace precise
