// The sun's apparent direction for the precise model's years, fitted once
// when the program is built (sun_table_maker.cpp writes the coefficients
// from the full evaluation itself), so that a year reads its pieces instead
// of evaluating the Earth's series and the nutation again.
//
// Pieces of 16 days from 1 December 1582 to February 2601 (TT), each a
// Chebyshev series of 12 terms through 12 nodes of the full evaluation
// (apparentSun) for the right ascension from the intermediate origin (run on
// within the piece, not reduced) and the declination. The measured
// difference from the full evaluation is below 0.1 milli-arcseconds; the
// test holds it within sunTableError. The first two terms of each series are
// kept as doubles; the others, below a hundredth of a radian, as floats,
// whose rounding adds less than a hundredth of a milli-arcsecond: 2.6 MB.
#pragma once

namespace precise {

struct SunTableLayout {
  double firstTt;  // TT Modified Julian Date of the first piece's start
  double pieceDays;
  int terms;
  int pieces;
};
inline constexpr SunTableLayout sunTableLayout{-100793, 16, 12, 23243};
// Per piece, per component (right ascension, declination): the first two
// terms (2 * 2 * pieces doubles), then the other ten (10 * 2 * pieces
// floats).
inline constexpr int sunTableLeadingTerms = 2;
// Radians: the largest difference from the full evaluation the table is
// held to (0.2 milli-arcseconds).
inline constexpr double sunTableError = 0.0002 / 206264.806;

extern const double sunTableLeading[];
extern const float sunTableTail[];

}  // namespace precise
