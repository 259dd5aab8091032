// The day table: 1232 entries of 13 characters, the entry of a date at the
// key month * 100 + day (101..131, 201..229, ..., 1201..1231).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "fixed_text.h"

using DayEntry = FixedText<13>;

// The fields of a day entry, by their place in its 13 characters: the rise's
// sign position (a blank), the rise "hmmss", a blank, the set's sign position
// and the set "hmmss" (12 taken off its hours: it reads on the 12-hour clock).
// The entries of days without a crossing keep the same places.
namespace dayEntry {
inline std::string_view field(const DayEntry& e, std::size_t at, std::size_t size) {
  return std::string_view(e).substr(at, size);
}
// "hmmss": the hour digit, two of minutes, two of seconds.
inline std::string_view rise(const DayEntry& e) { return field(e, 1, 5); }
inline std::string_view riseHour(const DayEntry& e) { return field(e, 1, 1); }
inline std::string_view riseMinutes(const DayEntry& e) { return field(e, 2, 2); }
inline std::string_view riseSeconds(const DayEntry& e) { return field(e, 4, 2); }
// "mmss": the rise without its hour.
inline std::string_view riseMinutesSeconds(const DayEntry& e) { return field(e, 2, 4); }
// " hmmss": the set with its sign position.
inline std::string_view set(const DayEntry& e) { return field(e, 7, 6); }
// " h": the set's hour digit with its sign position.
inline std::string_view setHour(const DayEntry& e) { return field(e, 7, 2); }
inline std::string_view setMinutes(const DayEntry& e) { return field(e, 9, 2); }
inline std::string_view setSeconds(const DayEntry& e) { return field(e, 11, 2); }
// "mmss": the set without its hour.
inline std::string_view setMinutesSeconds(const DayEntry& e) { return field(e, 9, 4); }
}  // namespace dayEntry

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
