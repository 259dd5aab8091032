// The option reader of the subcommands.
#include "cli/options.h"

namespace {

const Option* findOption(const std::vector<Option>& options, std::string_view name) {
  for (const Option& o : options)
    if (o.name == name) return &o;
  return nullptr;
}

}  // namespace

std::string parseOptions(const std::vector<std::string>& arguments,
                         const std::vector<Option>& options, bool& help) {
  help = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      help = true;
      return "";
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const Option* option = findOption(options, name);
    if (option == nullptr) return "unknown option '" + argument + "'";
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else {
      if (i + 1 == arguments.size()) return name + " needs a value";
      value = arguments[++i];
    }
    if (std::string complaint = option->apply(value); !complaint.empty()) return complaint;
  }
  return "";
}

std::string optionsHelp(const std::vector<Option>& options) {
  std::string text;
  for (const Option& o : options) text += o.help;
  return text;
}
