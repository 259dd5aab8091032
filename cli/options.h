// Reading the options of a subcommand: --name=VALUE or --name VALUE, each
// name looked up in the subcommand's table of options, and --help (or -h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Option {
  std::string_view name;
  // Its lines in the subcommand's --help, each "  --name=VALUE   what it does\n".
  std::string help;
  // Takes the value: "" when it is accepted, otherwise the complaint.
  std::function<std::string(const std::string& value)> apply;
  // A switch (--chart) takes no value: it is applied with the empty text.
  bool takesValue = true;
};

// Applies every option in turn. Returns "" when the arguments are sound
// (`help` set when --help or -h came before any fault), otherwise the
// complaint about the first fault.
std::string parseOptions(const std::vector<std::string>& arguments,
                         const std::vector<Option>& options, bool& help);

// The help lines of the options, in the order of the table.
std::string optionsHelp(const std::vector<Option>& options);

// The arguments apart: options (each with the value after a spaced one) and
// the other texts (all of them after "--").
void splitArguments(const std::vector<std::string>& arguments, std::vector<std::string>& options,
                    std::vector<std::string>& texts);

// --year=YEAR of the listing subcommands: a year of the request range
// (solar/year_request.h) into `year`.
Option yearOption(std::optional<int>& year, std::string help);

// The year of today's date (UTC), the listings' default.
int currentYear();
