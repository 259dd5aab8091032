// The day table: 1232 entries of 13 characters, the entry of a date at the
// key month * 100 + day (101..131, 201..229, ..., 1201..1231).
#pragma once

#include <array>

#include "fixed_text.h"

using DayEntry = FixedText<13>;

class DayTable {
 public:
  static constexpr int firstKey = 1;
  static constexpr int lastKey = 1232;

  static bool hasKey(int key) { return key >= firstKey && key <= lastKey; }

  // Entries outside 1..1232 do not exist: reading one gives 13 blanks,
  // writing one is ignored. Callers validate keys; this is the backstop
  // that keeps a bad month number from reading outside the table.
  const DayEntry& at(int key) const { return hasKey(key) ? entries_[key] : blank_; }
  void set(int key, std::string_view text) {
    if (hasKey(key)) entries_[key] = text;
  }
  void clear() { entries_.fill(DayEntry()); }

 private:
  std::array<DayEntry, lastKey + 1> entries_{};  // index 0 unused
  inline static const DayEntry blank_{};
};
