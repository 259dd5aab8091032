// The Chebyshev pieces of the sun's track.
#include "precise/sun_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace precise {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// Clenshaw's sum of c[0]/2 + c[1] T1(x) + ... and of its derivative by x.
void chebyshev(const double* c, double x, double& value, double& slope) {
  double b1 = 0;
  double b2 = 0;
  double d1 = 0;
  double d2 = 0;
  for (int j = pieceNodes - 1; j >= 1; --j) {
    const double b = 2 * x * b1 - b2 + c[j];
    const double d = 2 * x * d1 - d2 + 2 * b1;
    b2 = b1;
    b1 = b;
    d2 = d1;
    d1 = d;
  }
  value = x * b1 - b2 + 0.5 * c[0];
  slope = x * d1 - d2 + b1;
}

}  // namespace

SunTrack::SunTrack(double firstTt, double lastTt) : first_(firstTt), last_(lastTt) {
  const int count = std::max(1, static_cast<int>(std::ceil((lastTt - firstTt) / pieceDays)));
  coefficients_.assign(static_cast<std::size_t>(count) * 2 * pieceNodes, 0);
  double ra[pieceNodes];
  double dec[pieceNodes];
  for (int p = 0; p < count; ++p) {
    const double middle = firstTt + (p + 0.5) * pieceDays;
    // Nodes from the piece's end to its start; each right ascension is taken
    // to the turn nearest the one before, so the fitted function runs on.
    for (int k = 0; k < pieceNodes; ++k) {
      const double x = std::cos(std::numbers::pi * (k + 0.5) / pieceNodes);
      const SunDirection sun = apparentSun(middle + x * pieceDays / 2);
      double a = sun.rightAscension;
      if (k > 0) a -= twoPi * std::round((a - ra[k - 1]) / twoPi);
      ra[k] = a;
      dec[k] = sun.declination;
    }
    double* c = &coefficients_[static_cast<std::size_t>(p) * 2 * pieceNodes];
    for (int j = 0; j < pieceNodes; ++j) {
      double sumRa = 0;
      double sumDec = 0;
      for (int k = 0; k < pieceNodes; ++k) {
        const double w = std::cos(std::numbers::pi * j * (k + 0.5) / pieceNodes);
        sumRa += ra[k] * w;
        sumDec += dec[k] * w;
      }
      c[j] = 2.0 / pieceNodes * sumRa;
      c[pieceNodes + j] = 2.0 / pieceNodes * sumDec;
    }
  }
}

SunTrack SunTrack::fullEvaluation() {
  SunTrack track;
  track.full_ = true;
  return track;
}

void SunTrack::at(double ttMjd, SunDirection& place, SunDirection& rate) const {
  if (full_) {
    constexpr double h = 1.0 / 1440;
    place = apparentSun(ttMjd);
    const SunDirection before = apparentSun(ttMjd - h);
    const SunDirection after = apparentSun(ttMjd + h);
    rate.rightAscension = std::remainder(after.rightAscension - before.rightAscension, twoPi) / (2 * h);
    rate.declination = (after.declination - before.declination) / (2 * h);
    return;
  }
  const int count = pieces();
  int p = static_cast<int>(std::floor((ttMjd - first_) / pieceDays));
  p = std::clamp(p, 0, count - 1);
  const double middle = first_ + (p + 0.5) * pieceDays;
  const double x = (ttMjd - middle) / (pieceDays / 2);
  const double* c = &coefficients_[static_cast<std::size_t>(p) * 2 * pieceNodes];
  double raSlope;
  double decSlope;
  chebyshev(c, x, place.rightAscension, raSlope);
  chebyshev(c + pieceNodes, x, place.declination, decSlope);
  rate.rightAscension = raSlope / (pieceDays / 2);
  rate.declination = decSlope / (pieceDays / 2);
}

SunDirection SunTrack::at(double ttMjd) const {
  SunDirection place;
  SunDirection rate;
  at(ttMjd, place, rate);
  return place;
}

}  // namespace precise
