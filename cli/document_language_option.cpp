// --lang and the documents' language.
#include "cli/document_language_option.h"

Option languageOption(std::optional<std::string>& code) {
  std::vector<std::string_view> codes(documentLanguages.begin(), documentLanguages.end());
  return {"--lang",
          "  --lang=CODE            the language of the words: en, de, es, fr, pt, pl, hi or\n"
          "                         ar (default: LANGUAGE, LC_ALL, LC_MESSAGES or LANG,\n"
          "                         English where none is set or known)\n",
          [&code](const std::string& value) {
            std::string complaint;
            chosenLanguage(value, nullptr, complaint);
            if (complaint.empty()) code = value;
            return complaint;
          },
          true,
          0,
          codes};
}

DocumentLanguage requestedLanguage(const std::optional<std::string>& code, LanguageReader read,
                                   const CliContext& context, std::string& complaint) {
  const std::string chosen = chosenLanguage(code, context.environment, complaint);
  if (chosen == "en" || read == nullptr) return englishLanguage();
  return read(chosen, context.catalogFolders);
}
