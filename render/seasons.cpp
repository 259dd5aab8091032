// The equinoxes and solstices from the mean season series and its periodic
// terms.
#include "render/seasons.h"

#include <cmath>

namespace render {

namespace {

constexpr double degree = 3.14159265358979323846 / 180;

// Julian ephemeris days of the mean seasons: coefficients of 1, Y, Y^2,
// Y^3, Y^4 with Y the millennia from 2000.
constexpr double meanSeason[4][5] = {
    {2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057},
    {2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030},
    {2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078},
    {2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032},
};

// Periodic terms: amplitude (1e-5 days), phase and rate (degrees, degrees
// per Julian century).
struct PeriodicTerm {
  double amplitude, phase, rate;
};
constexpr PeriodicTerm periodicTerms[] = {
    {485, 324.96, 1934.136},  {203, 337.23, 32964.467}, {199, 342.08, 20.186},
    {182, 27.85, 445267.112}, {156, 73.14, 45036.886},  {136, 171.52, 22518.443},
    {77, 222.54, 65928.934},  {74, 296.72, 3034.906},   {70, 243.58, 9037.513},
    {58, 119.81, 33718.147},  {52, 297.17, 150.678},    {50, 21.02, 2281.226},
    {45, 247.54, 29929.562},  {44, 325.15, 31555.956},  {29, 60.93, 4443.417},
    {18, 155.12, 67555.328},  {17, 288.79, 4562.452},   {16, 198.04, 62894.029},
    {14, 199.76, 31436.921},  {12, 95.39, 14577.848},   {12, 287.11, 31931.756},
    {12, 320.81, 34777.259},  {9, 227.73, 1222.114},    {8, 15.45, 16859.074},
};

// Gregorian calendar date of a Julian day.
SeasonMoment dateOf(double julianDay) {
  const double shifted = julianDay + 0.5;
  const double z = std::floor(shifted);
  const double f = shifted - z;
  const double alpha = std::floor((z - 1867216.25) / 36524.25);
  const double a = z + 1 + alpha - std::floor(alpha / 4);
  const double b = a + 1524;
  const double c = std::floor((b - 122.1) / 365.25);
  const double d = std::floor(365.25 * c);
  const double e = std::floor((b - d) / 30.6001);
  SeasonMoment m;
  m.day = static_cast<int>(b - d - std::floor(30.6001 * e));
  m.month = static_cast<int>(e < 14 ? e - 1 : e - 13);
  m.hours = f * 24;
  return m;
}

}  // namespace

std::array<SeasonMoment, 4> seasonMoments(int year) {
  std::array<SeasonMoment, 4> moments;
  const double y = (year - 2000) / 1000.0;
  for (int s = 0; s < 4; ++s) {
    const double* k = meanSeason[s];
    const double mean = k[0] + y * (k[1] + y * (k[2] + y * (k[3] + y * k[4])));
    const double t = (mean - 2451545.0) / 36525;
    const double w = (35999.373 * t - 2.47) * degree;
    const double lambdaRate = 1 + 0.0334 * std::cos(w) + 0.0007 * std::cos(2 * w);
    double sum = 0;
    for (const PeriodicTerm& p : periodicTerms)
      sum += p.amplitude * std::cos((p.phase + p.rate * t) * degree);
    moments[static_cast<std::size_t>(s)] = dateOf(mean + 0.00001 * sum / lambdaRate);
  }
  return moments;
}

}  // namespace render
