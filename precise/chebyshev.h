// Chebyshev series fitted piece by piece: a function of time of a few
// components, sampled at the Chebyshev nodes of each piece of a span, and
// its value and rate at any instant from the coefficients.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace precise {

// x: -1..1 across a piece of pieceDays. Clenshaw's sum of c[0]/2 + c[1]
// T1(x) + ... + c[terms - 1] T(terms - 1)(x) into value, and of its
// derivative (per day) into *rate if rate is given.
inline void chebyshevSum(const double* c, int terms, double x, double pieceDays, double& value,
                         double* rate) {
  double b1 = 0, b2 = 0, d1 = 0, d2 = 0;
  for (int j = terms - 1; j >= 1; --j) {
    const double b = 2 * x * b1 - b2 + c[j];
    const double d = 2 * x * d1 - d2 + 2 * b1;
    b2 = b1;
    b1 = b;
    d2 = d1;
    d1 = d;
  }
  value = x * b1 - b2 + 0.5 * c[0];
  if (rate != nullptr) *rate = (x * d1 - d2 + b1) / (pieceDays / 2);
}

class ChebyshevPieces {
 public:
  ChebyshevPieces() = default;
  // The span [first, last] (days, last > first) in pieces of pieceDays,
  // each fitted through `nodes` nodes (1 to 64) of the `components`-valued
  // f(t, values). The first `angles` components are angles in radians that
  // may jump by whole turns between nodes: each is taken to the turn nearest
  // its value at the node before, so the fitted function runs on.
  template <typename F>
  ChebyshevPieces(double first, double last, double pieceDays, int nodes, int components,
                  int angles, F f)
      : first_(first),
        pieceDays_(pieceDays),
        nodes_(nodes),
        terms_(nodes),
        components_(components) {
    pieces_ = std::max(1, static_cast<int>(std::ceil((last - first) / pieceDays)));
    coefficients_.assign(static_cast<std::size_t>(pieces_ * terms_ * components_), 0);
    std::vector<double> samples(static_cast<std::size_t>(nodes_ * components_));
    // The cosines of the fit, the same for every piece and component.
    std::vector<double> cosines(static_cast<std::size_t>(nodes_ * nodes_));
    for (int j = 0; j < nodes_; ++j)
      for (int k = 0; k < nodes_; ++k)
        cosines[static_cast<std::size_t>(j * nodes_ + k)] =
            std::cos(std::numbers::pi * j * (k + 0.5) / nodes_);
    for (int p = 0; p < pieces_; ++p) {
      const double middle = first + (p + 0.5) * pieceDays;
      for (int k = 0; k < nodes_; ++k) {
        double* v = &samples[static_cast<std::size_t>(k * components_)];
        f(middle + node(k) * pieceDays / 2, v);
        for (int c = 0; c < angles && k > 0; ++c) {
          const double before = v[c - components_];
          v[c] -= 2 * std::numbers::pi * std::round((v[c] - before) / (2 * std::numbers::pi));
        }
      }
      double* out = &coefficients_[static_cast<std::size_t>(p * terms_ * components_)];
      for (int c = 0; c < components_; ++c) {
        for (int j = 0; j < nodes_; ++j) {
          double sum = 0;
          for (int k = 0; k < nodes_; ++k)
            sum += samples[static_cast<std::size_t>(k * components_ + c)] *
                   cosines[static_cast<std::size_t>(j * nodes_ + k)];
          out[c * nodes_ + j] = 2.0 / nodes_ * sum;
        }
      }
    }
  }

  // t: within the span (outside it the first or last piece is carried on).
  // Writes `components` values and, if rates is given, their rates per day.
  void at(double t, double* values, double* rates = nullptr) const {
    int p = static_cast<int>(std::floor((t - first_) / pieceDays_));
    p = std::clamp(p, 0, pieces_ - 1);
    const double x = (t - (first_ + (p + 0.5) * pieceDays_)) / (pieceDays_ / 2);
    const double* c = &coefficients_[static_cast<std::size_t>(p * terms_ * components_)];
    for (int k = 0; k < components_; ++k, c += terms_)
      chebyshevSum(c, terms_, x, pieceDays_, values[k], rates == nullptr ? nullptr : &rates[k]);
  }

  int pieces() const { return pieces_; }
  // Per piece, per component, the series' terms (c[0] counted whole, the
  // sum halving it).
  const std::vector<double>& coefficients() const { return coefficients_; }

  // The same through values and their rates (per day) at each node: f(t,
  // values, rates). Each piece's series has twice as many terms as nodes, so
  // half the nodes give the same closeness as values alone.
  struct WithRates {};
  template <typename F>
  ChebyshevPieces(WithRates, double first, double last, double pieceDays, int nodes, int components,
                  F f)
      : first_(first),
        pieceDays_(pieceDays),
        nodes_(nodes),
        terms_(2 * nodes),
        components_(components) {
    pieces_ = std::max(1, static_cast<int>(std::ceil((last - first) / pieceDays)));
    coefficients_.assign(static_cast<std::size_t>(pieces_ * terms_ * components_), 0);
    const std::vector<double> inverse = hermiteInverse();
    const auto n = static_cast<std::size_t>(terms_);
    std::vector<double> data(n * static_cast<std::size_t>(components_));
    std::vector<double> values(static_cast<std::size_t>(components_));
    std::vector<double> rates(static_cast<std::size_t>(components_));
    for (int p = 0; p < pieces_; ++p) {
      const double middle = first + (p + 0.5) * pieceDays;
      for (int k = 0; k < nodes_; ++k) {
        f(middle + node(k) * pieceDays / 2, values.data(), rates.data());
        for (int c = 0; c < components_; ++c) {
          data[static_cast<std::size_t>(c) * n + static_cast<std::size_t>(k)] =
              values[static_cast<std::size_t>(c)];
          data[static_cast<std::size_t>(c) * n + static_cast<std::size_t>(nodes_ + k)] =
              rates[static_cast<std::size_t>(c)];
        }
      }
      double* out = &coefficients_[static_cast<std::size_t>(p * terms_ * components_)];
      for (int c = 0; c < components_; ++c) {
        const double* y = &data[static_cast<std::size_t>(c) * n];
        for (std::size_t j = 0; j < n; ++j) {
          double sum = 0;
          for (std::size_t i = 0; i < n; ++i) sum += inverse[j * n + i] * y[i];
          out[static_cast<std::size_t>(c) * n + j] = sum;
        }
      }
    }
  }

 private:
  // The k-th node, -1..1, from the piece's end to its start.
  static double node(int k, int n) { return std::cos(std::numbers::pi * (k + 0.5) / n); }
  double node(int k) const { return node(k, nodes_); }

  // The inverse of the matrix that takes the series' terms to the values
  // and rates at the nodes (rows: values at the nodes, then rates), by
  // Gauss-Jordan elimination with partial pivoting.
  std::vector<double> hermiteInverse() const {
    const auto n = static_cast<std::size_t>(terms_);
    std::vector<double> a(n * n);
    std::vector<double> inv(n * n, 0);
    for (std::size_t i = 0; i < n; ++i) inv[i * n + i] = 1;
    const double scale = 2 / pieceDays_;  // d x / d t
    for (int k = 0; k < nodes_; ++k) {
      const double x = node(k);
      // T_j(x) and T_j'(x) = j U_{j-1}(x) by their recurrences.
      double t0 = 1, t1 = x, u0 = 1, u1 = 2 * x;
      for (std::size_t j = 0; j < n; ++j) {
        double t;
        double dt;
        if (j == 0) {
          t = 0.5;  // the series halves its first term
          dt = 0;
        } else if (j == 1) {
          t = x;
          dt = 1;
        } else {
          const double t2 = 2 * x * t1 - t0;
          t0 = t1;
          t1 = t2;
          t = t2;
          dt = static_cast<double>(j) * u1;
          const double u2 = 2 * x * u1 - u0;
          u0 = u1;
          u1 = u2;
        }
        a[static_cast<std::size_t>(k) * n + j] = t;
        a[static_cast<std::size_t>(nodes_ + k) * n + j] = dt * scale;
      }
    }
    for (std::size_t col = 0; col < n; ++col) {
      std::size_t pivot = col;
      for (std::size_t r = col + 1; r < n; ++r)
        if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col])) pivot = r;
      for (std::size_t c = 0; c < n; ++c) {
        std::swap(a[col * n + c], a[pivot * n + c]);
        std::swap(inv[col * n + c], inv[pivot * n + c]);
      }
      const double d = a[col * n + col];
      for (std::size_t c = 0; c < n; ++c) {
        a[col * n + c] /= d;
        inv[col * n + c] /= d;
      }
      for (std::size_t r = 0; r < n; ++r) {
        if (r == col) continue;
        const double m = a[r * n + col];
        if (m == 0) continue;
        for (std::size_t c = 0; c < n; ++c) {
          a[r * n + c] -= m * a[col * n + c];
          inv[r * n + c] -= m * inv[col * n + c];
        }
      }
    }
    return inv;
  }

  double first_ = 0;
  double pieceDays_ = 1;
  int nodes_ = 1;
  int terms_ = 1;
  int components_ = 1;
  int pieces_ = 0;
  std::vector<double> coefficients_;
};

}  // namespace precise
