// The bounded edit distance of the near names, on both sides of its bound.
#include "places/near_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks boundedEditDistance and allowedEdits against tables of known values. The distance is
// exact up to the bound; anything farther is reported as bound + 1, however far it is.
TEST(NearNames, BoundedEditDistance) {
  const struct {
    std::string a, b;
    std::size_t bound, distance;
  } cases[] = {
      {"zurich", "zurich", 0, 0},
      {"zurik", "zurich", 2, 2},
      {"zurik", "zurich", 1, 2},  // beyond the bound: bound + 1
      {"zuerich", "zurich", 1, 1},
      {"pnue", "pune", 1, 1},  // a swap is one edit
      {"pnue", "pune", 0, 1},
      {"", "abc", 3, 3},
      {"", "abc", 2, 3},
      {"abc", "", 5, 3},
      {"kitten", "sitting", 3, 3},
      {"kitten", "sitting", 2, 3},
      {"new_york", "new_york", 1, 0},
      {"abcdefgh", "a", 3, 4},
      {std::string(5000, 'q'), std::string(5000, 'q'), 2, 0},
      {std::string(5000, 'q'), std::string(4990, 'q'), 2, 3},
  };
  for (const auto& c : cases) {
    // Cut to 20 letters so that the rows of 5000 do not flood the output.
    SCOPED_TRACE(c.a.substr(0, 20) + " / " + c.b.substr(0, 20));
    EXPECT_EQ(places::boundedEditDistance(c.a, c.b, c.bound), c.distance);
    // The distance must not depend on the order of the two texts.
    EXPECT_EQ(places::boundedEditDistance(c.b, c.a, c.bound), c.distance);
  }
}

TEST(NearNames, AllowedEdits) {
  // The lengths sit on both sides of a step: 4 allows one edit and 5 two, 7 allows two and 8
  // three.
  const std::size_t allowed[][2] = {{0, 1}, {1, 1}, {3, 1}, {4, 1}, {5, 2},
                                    {6, 2}, {7, 2}, {8, 3}, {11, 4}};
  for (const auto& [length, edits] : allowed)
    EXPECT_EQ(places::allowedEdits(length), edits) << length;
}

}  // namespace
