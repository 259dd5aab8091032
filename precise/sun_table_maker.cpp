// Writes the C++ source of the sun's table (sun_table.h): the apparent
// direction of the full evaluation fitted piece by piece over the whole
// span. Run once when the program is built; the pieces are made on a few
// threads, each a run of whole pieces, so the output is the same however
// many there are. Usage: sun_table_maker OUTPUT.cpp
#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "precise/apparent_sun.h"
#include "precise/chebyshev.h"
#include "precise/sun_table.h"

namespace {

constexpr precise::SunTableLayout layout = precise::sunTableLayout;
constexpr int components = 2;

// The terms of pieces [first, end), per piece, per component.
std::vector<double> fitPieces(int first, int end) {
  const double from = layout.firstTt + first * layout.pieceDays;
  const double to = layout.firstTt + end * layout.pieceDays;
  const precise::ChebyshevPieces fit(from, to, layout.pieceDays, layout.terms, components, 1,
                                     [](double t, double* v) {
                                       const precise::SunDirection d = precise::apparentSun(t);
                                       v[0] = d.rightAscension;
                                       v[1] = d.declination;
                                     });
  return fit.coefficients();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sun_table_maker OUTPUT.cpp\n");
    return 2;
  }
  const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  const int share = (layout.pieces + threads - 1) / threads;
  std::vector<std::vector<double>> parts(static_cast<std::size_t>(threads));
  std::vector<std::thread> workers;
  for (int i = 0; i < threads; ++i) {
    const int first = std::min(layout.pieces, i * share);
    const int end = std::min(layout.pieces, first + share);
    if (first < end)
      workers.emplace_back(
          [&parts, i, first, end] { parts[static_cast<std::size_t>(i)] = fitPieces(first, end); });
  }
  for (std::thread& w : workers) w.join();
  std::vector<double> terms;
  for (const std::vector<double>& part : parts) terms.insert(terms.end(), part.begin(), part.end());
  const std::size_t perComponent = static_cast<std::size_t>(layout.terms);
  if (terms.size() != perComponent * components * static_cast<std::size_t>(layout.pieces)) {
    std::fprintf(stderr, "sun_table_maker: %zu terms, not the layout's\n", terms.size());
    return 1;
  }

  const std::string out = argv[1];
  const std::string partial = out + ".partial";
  std::FILE* f = std::fopen(partial.c_str(), "w");
  if (f == nullptr) {
    std::perror(partial.c_str());
    return 1;
  }
  std::fprintf(f, "// Made by sun_table_maker when the program is built.\n");
  std::fprintf(f, "#include \"precise/sun_table.h\"\n\nnamespace precise {\n\n");
  std::fprintf(f, "const double sunTableLeading[] = {\n");
  for (std::size_t series = 0; series < terms.size(); series += perComponent)
    for (std::size_t j = 0; j < precise::sunTableLeadingTerms; ++j)
      std::fprintf(f, "%a,\n", terms[series + j]);
  std::fprintf(f, "};\n\nconst float sunTableTail[] = {\n");
  for (std::size_t series = 0; series < terms.size(); series += perComponent)
    for (std::size_t j = precise::sunTableLeadingTerms; j < perComponent; ++j)
      std::fprintf(f, "%af,\n", static_cast<double>(static_cast<float>(terms[series + j])));
  std::fprintf(f, "};\n\n}  // namespace precise\n");
  if (std::fclose(f) != 0 || std::rename(partial.c_str(), out.c_str()) != 0) {
    std::perror(out.c_str());
    return 1;
  }
  return 0;
}
