// Reading the options of a subcommand as getopt_long reads them:
// --name=VALUE or --name VALUE, each name looked up in the subcommand's
// table of options; the short form of the common ones, -y2026 or -y 2026,
// switches grouped before it (-wy2026); --help (or -h); and "--", after
// which every argument is a text.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The values a shell completion offers for an option beside its own words
// (Option::values): none, a file name, a zone name, a city name, the name
// of a town of the town file.
enum class ValueList { none, file, zone, city, savedTown };

struct Option {
  std::string_view name;
  // Its lines in the subcommand's --help, each "  --name=VALUE   what it does\n".
  std::string help;
  // Takes the value: "" when it is accepted, otherwise the complaint.
  std::function<std::string(const std::string& value)> apply;
  // A switch (--chart) takes no value: it is applied with the empty text.
  bool takesValue = true;
  // The short form ('y' for -y), written in `help` too ("  -y, --year");
  // 0: none.
  char shortName = 0;
  // What a shell completion offers for the value: these words, and the
  // names of `list`.
  std::vector<std::string_view> values = {};
  ValueList list = ValueList::none;
};

// Applies every option in turn. An argument that is no option (one that
// does not begin with "-", a lone "-", and every argument after "--") is a
// text: it goes to `texts`, and without `texts` it is a fault. Returns ""
// when the arguments are sound (`help` set when --help or -h came before
// any fault), otherwise the complaint about the first fault.
std::string parseOptions(const std::vector<std::string>& arguments,
                         const std::vector<Option>& options, bool& help,
                         std::vector<std::string>* texts = nullptr);

// "; did you mean --year?" when `typed` is a slip of the names in `names`
// (the nearest of them by the edit distance a place name may be off by,
// two or more alike all named); "" when none is near, or `typed` is one of
// them.
std::string nearSpellingNote(std::string_view typed, const std::vector<std::string_view>& names);

// The options as they are spelled, without what they do (`apply` empty):
// for the shell completion.
std::vector<Option> spellingsOf(std::vector<Option> options);

// The help lines of the options, in the order of the table.
std::string optionsHelp(const std::vector<Option>& options);

// --NAME=VALUE, whose value names something (a city, a town, a file) and so
// cannot be empty, into `into`: an empty one is refused with "--NAME needs
// WHAT". A shell completion offers the names of `list`.
Option namingOption(std::string_view name, std::optional<std::string>& into, std::string help,
                    std::string_view what, ValueList list = ValueList::none, char shortName = 0);

// --NAME=PATH, the name of a file to read or write (the locations database,
// the town file), into `path`: an empty one is refused, and a shell
// completion offers file names.
Option fileOption(std::string_view name, std::optional<std::string>& path, std::string help);

// --year=YEAR of the listing subcommands: a year of the request range
// (computation/year_request.h) into `year`.
Option yearOption(std::optional<int>& year, std::string help);

// YYYY-MM-DD, a day the calendar has, in the years 1 to 9999.
std::optional<std::chrono::year_month_day> parseDate(std::string_view text);

// The value of a date option NAME into `into`: "" or the complaint.
std::string dateOption(std::optional<std::chrono::year_month_day>& into, std::string_view name,
                       const std::string& value);
