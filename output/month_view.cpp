// The month view: one month of the computed year on the text screen, days 1
// to 16 on the left and 16 to 31 on the right, month after month until the
// user answers the repeat prompt with an empty line (or ESC).
#include "output/month_view.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "output/number_input.h"
#include "solar/number_text.h"
#include "solar/numeric_value.h"

namespace {

constexpr std::string_view firstPrompt = "  Number of the month, you want to see ";
constexpr std::string_view repeatPrompt =
    "            ... continue by button <ENTER> ... or by month No. <ENTER>";
constexpr std::string_view headings[] = {
    "Date     SR     SS          Date     SR     SS      ",
    "         a.m.   p.m.                 a.m.   p.m.",
    "         hmmss  hmmss                hmmss  hmmss  h=hour m=minute s=second",
};
constexpr std::string_view afterDate = "   ";
constexpr std::string_view betweenColumns = "       ";
constexpr int rows = 16;

// A month number without keys in the table (above 12, below 0, huge) gives
// keys outside 1..1232, which read as blank entries. The key is formed in
// 64 bits so that no month number can overflow it.
const DayEntry& entryOf(const DayTable& table, std::int32_t month, int day) {
  static const DayEntry blank;
  const std::int64_t key = static_cast<std::int64_t>(month) * 100 + day;
  if (key < DayTable::firstKey || key > DayTable::lastKey) return blank;
  return table.at(static_cast<int>(key));
}

// Date, rise, a blank, set with its sign position.
std::string column(const DayTable& table, std::int32_t month, int day) {
  const DayEntry& e = entryOf(table, month, day);
  std::string c = twoPlaceDot(day) + twoPlaceDot(month) + std::string(afterDate);
  c += dayEntry::rise(e);
  c += ' ';
  c += dayEntry::set(e);
  return c;
}

void showMonth(const DayTable& table, std::int32_t month, platform::TextScreen& screen) {
  screen.clear();
  for (std::string_view heading : headings) screen.printLine(heading);
  for (int day = 1; day <= rows; ++day)
    screen.printLine(column(table, month, day) + std::string(betweenColumns) +
                     column(table, month, day + 15));
  screen.endLine();
}

}  // namespace

void showMonthView(const ProgramState& state, platform::TextScreen& screen) {
  screen.endLine();
  std::int32_t monthShown = roundToInt32(inputNumber(screen, firstPrompt));
  for (;;) {
    showMonth(state.dayTable, monthShown, screen);
    const std::string answer = screen.inputLineOrEscape(repeatPrompt);
    if (answer.empty()) return;
    monthShown = roundToInt32(numericValue(answer));
  }
}
