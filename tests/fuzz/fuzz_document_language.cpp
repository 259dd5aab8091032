// The choice of a document's language from what the environment holds:
// any bytes in LANGUAGE, LC_ALL, LC_MESSAGES and LANG (the input's first
// four lines) and in --lang (its fifth) give one of the known languages,
// and filling in and capitalizing any text stays within it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/document_language.h"
#include "output/event_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; lines.size() < 5 && (end = input.find('\n', start)) != input.npos;
       start = end + 1)
    lines.emplace_back(input.substr(start, end - start));
  lines.emplace_back(input.substr(start));
  const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  const EnvironmentReader environment = [&](const char* name) -> std::optional<std::string> {
    for (std::size_t i = 0; i < 4 && i < lines.size(); ++i)
      if (std::string_view(name) == names[i]) return lines[i];
    return std::nullopt;
  };
  std::string complaint;
  const std::optional<std::string> option =
      lines.size() > 4 ? std::optional<std::string>(lines[4]) : std::nullopt;
  const std::string code = chosenLanguage(option, environment, complaint);
  bool known = false;
  for (std::string_view c : documentLanguages) known = known || c == code;
  if (!known) std::abort();
  const std::string filled = filledIn(std::string(input), {{"rise", "x"}, {"set", ""}});
  const std::string capital = capitalized(std::string(input));
  if (capital.size() != input.size()) std::abort();
  (void)filled;
  return 0;
}
