// The sun's apparent place over a span of days, fitted piece by piece with
// Chebyshev series of the full evaluation (apparentSun), so that a place at
// any instant costs two short sums instead of eighty microseconds.
#pragma once

#include <vector>

#include "precise/apparent_sun.h"

namespace precise {

// The pieces: each holds pieceDays of TT and is fitted through pieceNodes
// Chebyshev nodes. The terms that move fastest are the nutation's of 13.7
// and 9.1 days and the Earth's monthly swing round the Earth-Moon centre;
// with these numbers the fit stays within 2 milli-arcseconds of the full
// evaluation (the test measures it): at the horizon the sun moves about ten
// arcseconds a second, so the fit moves a time by some tenths of a
// millisecond, more only where the sun just grazes the altitude.
inline constexpr double pieceDays = 32;
inline constexpr int pieceNodes = 16;

class SunTrack {
 public:
  // firstTt, lastTt: TT Modified Julian Dates, lastTt > firstTt. Makes the
  // pieces that cover them, pieceNodes full evaluations each.
  SunTrack(double firstTt, double lastTt);
  // No pieces: every place is the full evaluation, its rates from a
  // difference over two minutes (about 200 microseconds a place). What the
  // fitted track is measured against.
  static SunTrack fullEvaluation();

  // ttMjd within the span (outside it the first or last piece is carried on,
  // less and less exact). The right ascension is not reduced to 0..2 pi (it
  // runs on continuously within a piece); the declination as apparentSun's.
  SunDirection at(double ttMjd) const;
  // The same with the rates, radians per day.
  void at(double ttMjd, SunDirection& place, SunDirection& rate) const;

  double first() const { return first_; }
  double last() const { return last_; }
  int pieces() const { return static_cast<int>(coefficients_.size() / (2 * pieceNodes)); }

 private:
  SunTrack() = default;
  bool full_ = false;
  double first_ = 0;
  double last_ = 0;
  // Per piece: the right ascension's coefficients, then the declination's.
  std::vector<double> coefficients_;
};

}  // namespace precise
