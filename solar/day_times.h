// The numbers behind each day entry: for every key of the day table, the
// rise and set as local clock seconds, the offset in force at each, whether
// the day has a crossing and the date exists, and whether its times settled. The exports and the
// chart read these instead of cutting the entry text apart.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// Whether the sun crosses the altitude: decided by the cosine x of the
// semi-diurnal arc; |x| >= 1 or x not a number means it does not.
enum class SunCrossing { crosses, staysBelow, staysAbove };

struct DayTimes {
  SunCrossing crossing = SunCrossing::crosses;
  bool dateExists = true;
  // The local clock time exactly as the entry rounds it (the same second the
  // entry shows), seconds from the local midnight that starts the date; may
  // be below 0 or 86400 and more. Both 0 on days without a crossing.
  std::int32_t riseSeconds = 0;
  std::int32_t setSeconds = 0;
  // The offset from UT in force at the rise and at the set, seconds east of
  // Greenwich: standard time plus summertime.
  std::int32_t riseOffsetSeconds = 0;
  std::int32_t setOffsetSeconds = 0;
  bool riseSummertime = false;
  bool setSummertime = false;
  // false when the day has a rise and a set and the last of the fixed
  // refining steps of either still moved its time by more than half a
  // second: such a time may be a second or more off, near the polar circles
  // at the twilight altitudes even minutes. It changes no time and no entry;
  // true on days without a crossing and on dates that do not exist. The
  // year computation counts the days marked false (unsettledDays).
  bool settled = true;
  // Only the precise model gives a day one crossing: next to a season of
  // midnight sun or light nights, the last rise before the sun stays above
  // (riseOnly) or the first set after it stayed above (setOnly). crossing
  // is then staysAbove, and only that one time (with its offset) is set.
  bool riseOnly = false;
  bool setOnly = false;
};

// Keyed like the day table (month * 100 + day, 1..1232); keys that are no
// date hold the default record. A date whose noon the zone's clocks show
// twice (it moved back across the date line) has a second record beside
// its own: the solar day of its later noon, whose times count from the
// midnight of that noon's clock. The day table and the printed table hold
// the first alone.
class DayTimesTable {
 public:
  static constexpr int firstKey = 1;
  static constexpr int lastKey = 1232;
  static bool hasKey(int key) { return key >= firstKey && key <= lastKey; }

  const DayTimes& at(int key) const { return hasKey(key) ? records_[key] : blank_; }
  // Sets the key's record and takes away its second one.
  void set(int key, const DayTimes& record) {
    if (!hasKey(key)) return;
    records_[key] = record;
    std::erase_if(later_, [key](const auto& entry) { return entry.first == key; });
  }
  // The second record of a key, or null.
  const DayTimes* laterAt(int key) const {
    for (const auto& [k, record] : later_)
      if (k == key) return &record;
    return nullptr;
  }
  // After set: the key's second record.
  void setLater(int key, const DayTimes& record) {
    if (hasKey(key)) later_.emplace_back(key, record);
  }
  void clear() {
    records_.fill(DayTimes());
    later_.clear();
  }

 private:
  std::array<DayTimes, lastKey + 1> records_{};  // index 0 unused
  std::vector<std::pair<int, DayTimes>> later_;  // the few dates the clocks repeat
  inline static const DayTimes blank_{};
};
