// The numbers of the command line's options and the hints for their slips.
#include "cli/number_option.h"

#include <algorithm>

#include "places/letters.h"
#include "solar/clock_rule.h"

namespace {

// Accepts a value that is a plain number of the wanted form and otherwise builds the complaint
// about it. For the hint, the likely slips are mended one at a time in a copy, and a mended text
// is proposed only if it would itself be accepted. The first that fits is used; the value is never
// mended silently.
constexpr std::string_view typographicMinus = "\u2212";

// `from` must not be empty: it would match everywhere without moving `i`, and the loop would not
// end.
std::string replacedAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i).starts_with(from)) {
      out += to;
      i += from.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

// Hours and minutes, [+-]H:MM, as the decimal hours the time zone takes.
std::string hoursOf(std::string_view value) {
  const std::size_t colon = value.find(':');
  // Exactly two characters must follow the colon: "5:30" passes with 4 - 1 = 3, "5:3" does not.
  if (colon == std::string_view::npos || value.size() - colon != 3) return "";
  const std::string_view hours = value.substr(0, colon), minutes = value.substr(colon + 1);
  if (!isPlainNumber(hours, NumberForm::whole) || !isPlainNumber(minutes, NumberForm::whole) ||
      hours.size() > 3)
    return "";
  const int h = std::stoi(std::string(hours.substr(hours[0] == '+' || hours[0] == '-')));
  const int m = std::stoi(std::string(minutes));
  if (m >= 60) return "";
  // The sign is applied to the total, not to the hours: "-3:30" gives -(3 * 60 + 30) = -210, and
  // "-0:30" keeps its minus, which an hour of 0 would lose.
  const int total = (h * 60 + m) * (hours[0] == '-' ? -1 : 1);
  return typedHoursText(total);
}

std::string hint(std::string_view value, NumberForm form) {
  const auto fits = [form](const std::string& t) { return isPlainNumber(t, form); };
  // `t != value` skips a repair that changed nothing. A value with two slips, such as a comma and
  // a blank, fits after neither repair and gets no hint.
  if (const std::string t = replacedAll(value, ",", "."); t != value && fits(t))
    return ": use a point: " + t;
  if (const std::string t = replacedAll(value, typographicMinus, "-"); t != value && fits(t))
    return ": use the minus sign -: " + t;
  if (std::string t(value); std::erase(t, ' ') > 0 && fits(t))
    return ": leave out the blanks: " + t;
  if (form == NumberForm::decimal)
    if (const std::string hours = hoursOf(value); !hours.empty())
      return ": write the hours as a decimal number: " + hours;
  return "";
}

}  // namespace

std::string numberComplaint(std::string_view name, std::string_view value, NumberForm form,
                            std::string_view what) {
  if (isPlainNumber(value, form)) return "";
  return std::string(name) + " must be " + std::string(what) + ", not '" + places::safeText(value) +
         "'" + hint(value, form);
}
