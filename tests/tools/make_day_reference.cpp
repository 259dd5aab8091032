// Makes tests/fixtures/day-reference.txt: random cases from a fixed seed,
// each with the hash of its whole day table, and the full tables of the
// first few cases, one line per month. Run it only to make the file anew
// from a computation that is known to be right:
//   build/tests/make_day_reference > tests/fixtures/day-reference.txt
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "tests/solar/day_reference.h"

namespace {

constexpr std::uint64_t seed = 0x5eed2026;
constexpr int caseCount = 3000;
constexpr int fullCaseCount = 12;

// splitmix64: the same numbers on every machine and library.
struct Random {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  // lo..hi, both included.
  int between(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
};

std::string typedAngle(Random& r, int maxDegrees) {
  char text[24];
  std::snprintf(text, sizeof text, "%s%d.%02d%02d", r.between(0, 1) ? "-" : "",
                r.between(0, maxDegrees), r.between(0, 59), r.between(0, 59));
  return text;
}

// Whole hours, halves and quarters, at most five characters as the field holds.
std::string typedZone(Random& r) {
  const int hours = r.between(-12, 14);
  static const char* const fractions[] = {"", "", "", ".5", ".25", ".75"};
  const char* fraction = fractions[r.between(0, 5)];
  if (hours <= -10 || hours >= 10) fraction = r.between(0, 1) ? ".5" : "";
  if (hours == 0 && *fraction) return std::string(r.between(0, 1) ? "-" : "") + fraction;
  return std::to_string(hours) + fraction;
}

double altitude(Random& r) {
  static const double usual[] = {0.002444, 0, -0.8333, -6, -12, -18, 6};
  const int pick = r.between(0, 9);
  if (pick < 7) return usual[pick];
  return r.between(-20000, 10000) / 1000.0;
}

day_reference::Case randomCase(Random& r) {
  day_reference::Case c;
  c.year = r.between(0, 3) == 0 ? r.between(1500, 2500) : r.between(-4000, 32767);
  c.longitude = typedAngle(r, 180);
  c.latitude = r.between(0, 3) == 0 ? typedAngle(r, 89) : typedAngle(r, 60);
  if (c.latitude[0] != '-' && r.between(0, 3) == 0) c.latitude = std::to_string(r.between(55, 89));
  c.timeZone = typedZone(r);
  c.altitude = altitude(r);
  c.summertimeMode = r.between(0, 1);
  c.startMonth = r.between(0, 2) == 0 ? r.between(1, 12) : 3;
  c.endMonth = r.between(0, 2) == 0 ? r.between(1, 12) : 10;
  return c;
}

}  // namespace

int main() {
  Random r{seed};
  std::cout << "# Day-loop reference, made by tests/tools/make_day_reference.cpp.\n"
               "# case: year longitude latitude zone altitude summertime start end, then the\n"
               "# FNV-1a hash of the day table (keys 101..131, ..., 1201..1231 in that\n"
               "# order, 13 bytes each). full N: the table of case N, a line per month,\n"
               "# the 31 entries of a month separated by '|'.\n";
  std::vector<day_reference::Case> cases;
  for (int i = 0; i < caseCount; ++i) cases.push_back(randomCase(r));
  for (const day_reference::Case& c : cases)
    std::cout << "case " << day_reference::caseText(c) << ' '
              << day_reference::hashText(day_reference::fnv1a(day_reference::computeEntries(c)))
              << '\n';
  for (int i = 0; i < fullCaseCount; ++i) {
    const std::vector<std::string> entries = day_reference::computeEntries(cases[i]);
    std::cout << "full " << i << '\n';
    for (int month = 0; month < 12; ++month) {
      for (int day = 0; day < 31; ++day) {
        if (day > 0) std::cout << '|';
        std::cout << entries[month * 31 + day];
      }
      std::cout << '\n';
    }
  }
  return 0;
}
