// Names near a typed text: the edit distance, bounded so that a long text
// or a long list costs little, and how far a text of a given length may be
// from a name to be offered. Shared by the cities' and the zones' searches.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace places {

// The number of edits (a byte left out, added or changed, or two
// neighbours swapped) that make `a` into `b`, when it is at most `bound`;
// otherwise bound + 1. The work stops as soon as the bound is passed, so
// it is at most (bound * 2 + 1) * |a| steps and none at all when the
// lengths differ by more than the bound.
std::size_t boundedEditDistance(std::string_view a, std::string_view b, std::size_t bound);

// How many edits a typed text of `length` bytes may be from a name to be
// near it: a third of its letters, rounded up past the half ("zurik" may
// be two from "zurich"), at least one.
std::size_t allowedEdits(std::size_t length);

// No name is near a text longer than this: its comparisons are not made.
inline constexpr std::size_t longestNearText = 100;

}  // namespace places
