// What a calendar export holds beyond the days: which events, an alarm,
// and when the file was made. The calendar itself is written by the
// formats module (render/module/export_ics.h).
#pragma once

#include <cstdint>
#include <optional>

#include "output/document_language.h"

struct IcsOptions {
  bool rises = true;
  bool sets = true;
  std::optional<int> remindMinutes;  // an alarm this many minutes before each event
  std::int64_t stamp = 0;            // DTSTAMP: when the file was made, seconds since 1970 UTC
  const DocumentLanguage* language = nullptr;  // of the titles and descriptions; none: English
};

// Largest --remind: a day.
inline constexpr int maximumRemindMinutes = 1440;
