// The option reader of the subcommands.
#include "cli/options.h"

#include <date/date.h>

#include <charconv>
#include <chrono>

#include "computation/year_request.h"
#include "places/letters.h"
#include "places/near_names.h"
#include "platform/model/utf8.h"
#include "solar/numeric_value.h"

namespace {

// Reads a subcommand's arguments against its table of options and supplies ready-made options for
// names, files, years and dates. parseOptions walks the arguments once, passes short forms to
// readShortOptions, looks long names up and calls the option's apply with the value, which stores
// it or returns a complaint. An empty string means success throughout, and the first complaint
// ends the reading. Text from the command line is checked as UTF-8 before an option sees it, file
// names excepted, and is cleaned of control characters before it is quoted in a complaint.
const Option* findOption(const std::vector<Option>& options, std::string_view name) {
  for (const Option& o : options)
    if (o.name == name) return &o;
  return nullptr;
}

// `complaint` with every copy of `value` in it shown without its control
// characters (a line feed among them), whatever the option made of it.
std::string shownComplaint(std::string complaint, const std::string& value) {
  const std::string shown = places::safeText(value);
  // The empty value has to leave here: find would match it at every position, and the loop below
  // would not end.
  if (value.empty() || shown == value) return complaint;
  // The search resumes behind the text just put in, so a replacement is not itself searched again.
  for (std::size_t at = complaint.find(value); at != std::string::npos;
       at = complaint.find(value, at + shown.size()))
    complaint.replace(at, value.size(), shown);
  return complaint;
}

const Option* findShortOption(const std::vector<Option>& options, char name) {
  for (const Option& o : options)
    if (o.shortName != 0 && o.shortName == name) return &o;
  return nullptr;
}

// `complaint` when a text the option reads is no UTF-8 (an overlong
// sequence hides a "/" from every check), or "" when it is text. A file's
// name is the system's bytes and goes as it is.
std::string malformedComplaint(const Option& option, std::string_view name,
                               const std::string& value) {
  if (option.list == ValueList::file || platform::firstMalformedUtf8(value) == std::string::npos)
    return "";
  return std::string(name) + " holds bytes that are no UTF-8 text: '" + places::safeText(value) +
         "'";
}

// For arguments that are no option's value. There is no exception for file names here, as nothing
// tells what such a text names.
std::string malformedTextComplaint(const std::string& text) {
  if (platform::firstMalformedUtf8(text) == std::string::npos) return "";
  return "the argument '" + places::safeText(text) + "' holds bytes that are no UTF-8 text";
}

std::vector<std::string_view> longNames(const std::vector<Option>& options) {
  std::vector<std::string_view> names;
  for (const Option& o : options) names.push_back(o.name);
  // No table needs an entry for --help, as parseOptions handles it itself; it is added so that a
  // slip of it can be suggested too.
  names.push_back("--help");
  return names;
}

constexpr std::string_view helpOption = "--help";
constexpr char shortHelp = 'h';
constexpr std::string_view endOfOptions = "--";

// One argument of short options, "-y2026" or "-wy": the switches in turn,
// then one option that takes the rest of the argument, or else the next
// argument, as its value. Returns the complaint, or "".
std::string readShortOptions(const std::vector<std::string>& arguments, std::size_t& i,
                             const std::vector<Option>& options, bool& help) {
  // Stays bound to this argument even when i moves on below. As i is the caller's own index, a
  // value taken from the next argument is not read again as an option.
  const std::string& argument = arguments[i];
  // For "-wy2026" the switch w is applied at 1 and the loop goes on; at 2 the option y takes the
  // rest from 3, "2026", and ends the argument.
  for (std::size_t at = 1; at < argument.size(); ++at) {
    const char name = argument[at];
    // Comes before the table, so an option with the short form h would not be reached. Switches
    // before it in the group have already been applied.
    if (name == shortHelp) {
      help = true;
      return "";
    }
    const Option* option = findShortOption(options, name);
    if (option == nullptr)
      return "unknown option '-" + places::safeText(std::string(1, name)) + "'";
    if (!option->takesValue) {
      if (std::string complaint = option->apply(""); !complaint.empty()) return complaint;
      continue;
    }
    std::string value = argument.substr(at + 1);
    // Nothing behind the letter means the value is the next argument, whatever it begins with: "-y
    // --help" gives y the text "--help". An equals sign is not skipped, so "-y=2026" passes on
    // "=2026".
    if (value.empty()) {
      if (i + 1 == arguments.size()) return "-" + std::string(1, name) + " needs a value";
      value = arguments[++i];
    }
    if (std::string complaint = malformedComplaint(*option, "-" + std::string(1, name), value);
        !complaint.empty())
      return complaint;
    return shownComplaint(option->apply(value), value);
  }
  return "";
}

}  // namespace

// Options are applied as they are met, so those before a fault have already stored their values; a
// caller that gets a complaint should not use the half-filled request.
std::string parseOptions(const std::vector<std::string>& arguments,
                         const std::vector<Option>& options, bool& help,
                         std::vector<std::string>* texts) {
  help = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Must be tested first: further down, "--" would be looked up as a long name and refused.
    if (argument == endOfOptions) {
      for (std::size_t j = i + 1; j < arguments.size(); ++j) {
        if (texts == nullptr) return "unexpected argument '" + places::safeText(arguments[j]) + "'";
        if (std::string complaint = malformedTextComplaint(arguments[j]); !complaint.empty())
          return complaint;
        texts->push_back(arguments[j]);
      }
      return "";
    }
    // Takes the empty argument and a lone "-" as texts, and so ensures that the second character
    // tested below exists.
    if (argument.size() < 2 || argument[0] != '-') {
      if (texts == nullptr) return "unexpected argument '" + places::safeText(argument) + "'";
      if (std::string complaint = malformedTextComplaint(argument); !complaint.empty())
        return complaint;
      texts->push_back(argument);
      continue;
    }
    if (argument[1] != '-') {
      // Stops on help as well as on a complaint; with help the returned complaint is empty, and
      // the arguments after it are not looked at.
      if (std::string complaint = readShortOptions(arguments, i, options, help);
          !complaint.empty() || help)
        return complaint;
      continue;
    }
    if (argument == helpOption) {
      help = true;
      return "";
    }
    // The first equals sign divides, so "--output=a=b" has the value "a=b". Without one, substr
    // takes the whole argument as the name. The name must match in full; a shortened one is
    // unknown.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const Option* option = findOption(options, name);
    if (option == nullptr)
      return "unknown option '" + places::safeText(argument) + "'" +
             nearSpellingNote(name, longNames(options));
    std::string value;
    if (!option->takesValue) {
      // Tests for the sign and not for a text behind it, so "--json=" is refused too.
      if (equals != std::string::npos) return name + " takes no value";
    } else if (equals != std::string::npos) {
      // May be empty: "--name=" passes on the empty text and does not reach for the next argument.
      // Whether that is acceptable is up to the option.
      value = argument.substr(equals + 1);
    } else {
      if (i + 1 == arguments.size()) return name + " needs a value";
      value = arguments[++i];
    }
    if (std::string complaint = malformedComplaint(*option, name, value); !complaint.empty())
      return complaint;
    if (std::string complaint = option->apply(value); !complaint.empty())
      return shownComplaint(std::move(complaint), value);
  }
  return "";
}

std::string nearSpellingNote(std::string_view typed, const std::vector<std::string_view>& names) {
  if (typed.size() > places::longestNearText) return "";
  const std::size_t allowed = places::allowedEdits(typed.size());
  // One more than allowed, so that the first name within reach is already nearer.
  std::size_t best = allowed + 1;
  std::vector<std::string_view> nearest;
  for (const std::string_view name : names) {
    const std::size_t distance = places::boundedEditDistance(typed, name, allowed);
    // The name itself is in the list, so there is no slip to point out.
    if (distance == 0) return "";
    if (distance < best) {
      best = distance;
      nearest.clear();
    }
    // The second test keeps out names at allowed + 1, which equal the starting value of best. With
    // 2 allowed and distances 2, 1, 1, the first name is listed, then cleared by the second, and
    // the last two remain.
    if (distance == best && distance <= allowed) nearest.push_back(name);
  }
  if (nearest.empty()) return "";
  std::string note = "; did you mean ";
  for (std::size_t i = 0; i < nearest.size(); ++i)
    note += std::string(i == 0                    ? ""
                        : i + 1 == nearest.size() ? " or "
                                                  : ", ") +
            std::string(nearest[i]);
  return note + "?";
}

std::vector<Option> spellingsOf(std::vector<Option> options) {
  // Works on its own copy, so the caller's table keeps its callbacks. The returned options must
  // not be applied: calling an empty std::function throws.
  for (Option& o : options) o.apply = nullptr;
  return options;
}

std::string optionsHelp(const std::vector<Option>& options) {
  std::string text;
  for (const Option& o : options) text += o.help;
  return text;
}

// YYYY-MM-DD, a day the calendar has, in the years 1 to 9999.
std::optional<std::chrono::year_month_day> parseDate(std::string_view text) {
  // The length comes first, so the fixed positions read here and below exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // Reads exactly width digits, so signs and blanks are refused and four digits at most cannot
  // overflow. Four digits also bound the year at 9999.
  auto number = [&](std::size_t at, std::size_t width) -> std::optional<int> {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
  if (!y || !m || !d || *y < firstRequestYear) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{*y},
                                         std::chrono::month(static_cast<unsigned>(*m)),
                                         std::chrono::day(static_cast<unsigned>(*d))};
  // Refuses days the month does not have: 2024-02-29 passes, 2025-02-29 does not.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::string dateOption(std::optional<std::chrono::year_month_day>& into, std::string_view name,
                       const std::string& value) {
  // Assigned even when the text is no date, so a refused value also clears an earlier one.
  into = parseDate(value);
  if (into) return "";
  return std::string(name) + " must be a date of the calendar written YYYY-MM-DD, not '" + value +
         "'";
}

// The callback keeps name and what as views and into as a reference, so the texts and the target
// must outlive the option; string literals do.
Option namingOption(std::string_view name, std::optional<std::string>& into, std::string help,
                    std::string_view what, ValueList list, char shortName) {
  return {name,
          std::move(help),
          [name, &into, what](const std::string& value) {
            if (value.empty()) return std::string(name) + " needs " + std::string(what);
            into = value;
            return std::string();
          },
          true,
          shortName,
          {},
          list};
}

Option fileOption(std::string_view name, std::optional<std::string>& path, std::string help) {
  // ValueList::file does more than steer the completion: malformedComplaint exempts such values
  // from the UTF-8 check.
  return namingOption(name, path, std::move(help), "a file name", ValueList::file);
}

Option yearOption(std::optional<int>& year, std::string help) {
  return {"--year", std::move(help),
          [&year](const std::string& value) {
            // The plain forms of a whole number, as print's --year takes them: "+2026" too.
            const std::string_view digits =
                std::string_view(value).substr(value.starts_with("+") ? 1 : 0);
            // from_chars accepts no leading plus, hence the cut above. It reports a number too
            // large for int as an error, and end shows whether text was left over, as in "2026x".
            int y = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), y);
            if (!isPlainNumber(value, NumberForm::whole) || error != std::errc() ||
                end != digits.data() + digits.size() || y < firstRequestYear || y > lastRequestYear)
              return "--year must be a year from " + std::to_string(firstRequestYear) + " to " +
                     std::to_string(lastRequestYear) + ", not '" + value + "'";
            // Stored only after every test has passed, so a refused value leaves an earlier year
            // in place.
            year = y;
            return std::string();
          },
          true, 'y'};
}
