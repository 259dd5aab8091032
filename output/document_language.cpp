// The choice of a document's language and the use of what it holds.
#include "output/document_language.h"

#include <algorithm>

namespace {

// The order in which gettext reads the environment for messages.
constexpr const char* languageVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

bool known(std::string_view code) {
  return std::find(documentLanguages.begin(), documentLanguages.end(), code) !=
         documentLanguages.end();
}

}  // namespace

std::string languageOfLocale(std::string_view locale) {
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "";
  std::string code;
  for (char c : locale) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c < 'a' || c > 'z') break;
    code += c;
  }
  return code.size() == 2 || code.size() == 3 ? code : "";
}

std::string chosenLanguage(const std::optional<std::string>& option,
                           const EnvironmentReader& environment, std::string& complaint) {
  if (option) {
    const std::string code = languageOfLocale(*option);
    if (known(code)) return code;
    std::string list;
    for (std::string_view c : documentLanguages)
      list += (list.empty() ? "" : ", ") + std::string(c);
    complaint = "--lang must be one of " + list + ", not '" + *option + "'";
    return "en";
  }
  if (!environment) return "en";
  for (const char* name : languageVariables) {
    const std::optional<std::string> value = environment(name);
    if (!value || value->empty()) continue;
    // LANGUAGE lists languages by preference; the first with a catalog wins.
    std::string_view rest = *value;
    const bool list = std::string_view(name) == "LANGUAGE";
    while (true) {
      const std::size_t colon = list ? rest.find(':') : std::string_view::npos;
      const std::string code = languageOfLocale(rest.substr(0, colon));
      if (known(code)) return code;
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    // A variable that names a language without a catalog ends the search
    // (as it would for gettext): the documents are in English.
    if (!list) return "en";
  }
  return "en";
}

const DocumentLanguage& englishLanguage() {
  static const DocumentLanguage english;
  return english;
}

std::string translated(const DocumentLanguage& language, std::string_view english) {
  if (language.catalog) {
    std::string text = language.catalog(english);
    if (!text.empty()) return text;
  }
  return std::string(english);
}

std::string listSeparator(const DocumentLanguage& language) { return translated(language, ", "); }

std::string filledIn(std::string text,
                     std::initializer_list<std::pair<std::string_view, std::string>> values) {
  // One pass over the text: a value is never read for names of its own.
  std::string filled;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t open = text.find('{', at);
    const std::size_t close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) {
      filled += text.substr(at);
      break;
    }
    filled += text.substr(at, open - at);
    const std::string_view name(text.data() + open + 1, close - open - 1);
    const auto value =
        std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    if (value == values.end()) {
      filled += '{';
      at = open + 1;
      continue;
    }
    filled += value->second;
    at = close + 1;
  }
  return filled;
}

std::string withDigits(const std::array<std::string, 10>& digits, std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c >= '0' && c <= '9')
      s += digits[static_cast<std::size_t>(c - '0')];
    else
      s += c;
  return s;
}

std::string withDigits(const DocumentLanguage& language, std::string_view text) {
  return withDigits(language.digits, text);
}

std::string numberIn(const DocumentLanguage& language, std::string_view number) {
  std::string s;
  for (char c : number)
    if (c >= '0' && c <= '9')
      s += language.digits[static_cast<std::size_t>(c - '0')];
    else if (c == '.')
      s += language.decimalSeparator;
    else
      s += c;
  return s;
}

std::string dayAndMonth(const DocumentLanguage& language, int month, int day) {
  if (language.dayAndMonth) return language.dayAndMonth(month, day);
  return std::to_string(day) + " " + language.monthNames[static_cast<std::size_t>(month - 1)];
}
