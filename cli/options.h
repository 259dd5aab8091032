// Reading the options of a subcommand: --name=VALUE or --name VALUE, each
// name looked up in the subcommand's table of options, and --help (or -h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Option {
  std::string_view name;
  // Its lines in the subcommand's --help, each "  --name=VALUE   what it does\n".
  std::string help;
  // Takes the value: "" when it is accepted, otherwise the complaint.
  std::function<std::string(const std::string& value)> apply;
};

// Applies every option in turn. Returns "" when the arguments are sound
// (`help` set when --help or -h came before any fault), otherwise the
// complaint about the first fault.
std::string parseOptions(const std::vector<std::string>& arguments,
                         const std::vector<Option>& options, bool& help);

// The help lines of the options, in the order of the table.
std::string optionsHelp(const std::vector<Option>& options);
