// The fitted pieces of the sun's track.
#include "precise/sun_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "precise/sun_table.h"

namespace precise {

namespace {

// Gives the sun's apparent right ascension and declination, with their rates per day, at a TT
// instant. A track takes them from one of three sources, settled when it is made: the built-in
// table, a Chebyshev fit over the asked span, or a full evaluation at each call. SunAltitude::sine
// reads them through at(), and error() tells crossingsOf how far to trust them.
constexpr double twoPi = 2 * std::numbers::pi;

// The table's series at ttMjd (clamped to its pieces, as ChebyshevPieces
// carries its ends on): right ascension and declination with their rates.
void tableAt(double ttMjd, double* values, double* rates) {
  constexpr SunTableLayout layout = sunTableLayout;
  constexpr int lead = sunTableLeadingTerms;
  constexpr int tail = layout.terms - lead;
  // For ttMjd 51544.5, 152337.5 / 16 = 9521.09, so p is 9521; that piece's middle is 51551 and x
  // is -6.5 / 8 = -0.8125. Floor rather than truncation keeps instants before the first piece
  // negative until the clamp.
  int p = static_cast<int>(std::floor((ttMjd - layout.firstTt) / layout.pieceDays));
  p = std::clamp(p, 0, layout.pieces - 1);
  const double x =
      (ttMjd - (layout.firstTt + (p + 0.5) * layout.pieceDays)) / (layout.pieceDays / 2);
  for (int k = 0; k < 2; ++k) {
    // Right ascension and declination alternate, piece by piece, in the order sun_table_maker
    // writes them. Piece 3's declination is series 7: doubles 14 and 15, then floats 70 to 79.
    const std::size_t series = static_cast<std::size_t>(p) * 2 + static_cast<std::size_t>(k);
    double c[layout.terms];
    for (int j = 0; j < lead; ++j)
      c[j] = sunTableLeading[series * lead + static_cast<std::size_t>(j)];
    for (int j = 0; j < tail; ++j)
      c[lead + j] = sunTableTail[series * tail + static_cast<std::size_t>(j)];
    chebyshevSum(c, layout.terms, x, layout.pieceDays, values[k], &rates[k]);
  }
}

}  // namespace

// The table serves only a span that lies wholly within its pieces; a span that passes either end,
// even by a little, is fitted throughout, so one track never mixes two sources or two error
// bounds.
SunTrack::SunTrack(double firstTt, double lastTt) {
  constexpr SunTableLayout layout = sunTableLayout;
  if (firstTt >= layout.firstTt && lastTt <= layout.firstTt + layout.pieces * layout.pieceDays) {
    table_ = true;
    return;
  }
  *this = fitted(firstTt, lastTt);
}

SunTrack SunTrack::fitted(double firstTt, double lastTt) {
  SunTrack track;
  // The Earth's pieces reach a day further on each side, so that the
  // direction's nodes near the ends stay inside them. Its heliocentric
  // position is fitted through the values and the velocities eraEpv00 gives
  // at each node; the sun's barycentric velocity (the Earth's barycentric
  // less its heliocentric, slow) through the values at the same nodes, so
  // each node costs one eraEpv00.
  std::vector<EarthVectors> atNodes;
  // This fit must come first: its callback fills atNodes, one entry a node, for the next fit to
  // use.
  const ChebyshevPieces earth(ChebyshevPieces::WithRates{}, firstTt - 1, lastTt + 1,
                              earthPieces.days, earthPieces.nodes, 3,
                              [&atNodes](double t, double* v, double* r) {
                                atNodes.push_back(earthVectors(t));
                                const EarthVectors& e = atNodes.back();
                                for (int i = 0; i < 3; ++i) {
                                  v[i] = e.helioPosition[i];
                                  r[i] = e.helioVelocity[i];
                                }
                              });
  // The callback ignores its time and takes the stored nodes in turn, so span, piece length and
  // node count must equal those of the Earth's fit; otherwise velocities would be paired with the
  // wrong instants or read past the end.
  std::size_t next = 0;
  const ChebyshevPieces sunVelocity(firstTt - 1, lastTt + 1, earthPieces.days, earthPieces.nodes, 3,
                                    0, [&atNodes, &next](double, double* v) {
                                      const EarthVectors& e = atNodes[next++];
                                      for (int i = 0; i < 3; ++i)
                                        v[i] = e.baryVelocity[i] - e.helioVelocity[i];
                                    });
  // Only the small difference between the two nutation models is fitted; the direction's nodes add
  // it to a direct 2000B evaluation, which spares them the 2000A series.
  const ChebyshevPieces nutationRest(firstTt, lastTt, nutationRestPieces.days,
                                     nutationRestPieces.nodes, 2, 0, [](double t, double* v) {
                                       const Nutation a = nutation2000A(t);
                                       const Nutation b = nutation2000B(t);
                                       v[0] = a.longitude - b.longitude;
                                       v[1] = a.obliquity - b.obliquity;
                                     });
  track.direction_ =
      ChebyshevPieces(firstTt, lastTt, directionPieces.days, directionPieces.nodes, 2, 1,
                      [&earth, &sunVelocity, &nutationRest](double t, double* v) {
                        EarthVectors e;
                        earth.at(t, e.helioPosition, e.helioVelocity);
                        double sun[3];
                        sunVelocity.at(t, sun);
                        // Undoes the subtraction made for sunVelocity, giving back the Earth's
                        // barycentric velocity.
                        for (int i = 0; i < 3; ++i) e.baryVelocity[i] = e.helioVelocity[i] + sun[i];
                        double rest[2];
                        nutationRest.at(t, rest);
                        Nutation n = nutation2000B(t);
                        n.longitude += rest[0];
                        n.obliquity += rest[1];
                        const SunDirection place = apparentSunOf(t, e, n);
                        v[0] = place.rightAscension;
                        v[1] = place.declination;
                      });
  return track;
}

SunTrack SunTrack::fullEvaluation() {
  SunTrack track;
  track.full_ = true;
  return track;
}

// Keeps a pointer to `rates`, not a copy, so that track must outlive this one and its copies.
SunTrack SunTrack::fullEvaluation(const SunTrack& rates) {
  SunTrack track;
  track.full_ = true;
  track.rates_ = &rates;
  return track;
}

void SunTrack::at(double ttMjd, SunDirection& place, SunDirection& rate) const {
  // One full evaluation a call, against three in the branch below.
  if (full_ && rates_ != nullptr) {
    SunDirection fitted;
    rates_->at(ttMjd, fitted, rate);
    place = apparentSun(ttMjd);
    return;
  }
  if (full_) {
    constexpr double h = 1.0 / 1440;
    place = apparentSun(ttMjd);
    const SunDirection before = apparentSun(ttMjd - h);
    const SunDirection after = apparentSun(ttMjd + h);
    // The remainder removes a jump of a whole turn between the two samples: 0.00002 - 6.28318
    // becomes 0.0000253, which over two minutes is 0.0182 radians a day.
    rate.rightAscension =
        std::remainder(after.rightAscension - before.rightAscension, twoPi) / (2 * h);
    rate.declination = (after.declination - before.declination) / (2 * h);
    return;
  }
  double values[2];
  double rates[2];
  if (table_)
    tableAt(ttMjd, values, rates);
  else
    direction_.at(ttMjd, values, rates);
  place = {values[0], values[1]};
  rate = {rates[0], rates[1]};
}

double SunTrack::error() const {
  // With 0, both of crossingsOf's thresholds are 0, so it never repeats its work through fullSine.
  if (full_) return 0;
  return table_ ? sunTableError : fittedTrackError;
}

SunDirection SunTrack::at(double ttMjd) const {
  SunDirection place;
  SunDirection rate;
  at(ttMjd, place, rate);
  return place;
}

}  // namespace precise
