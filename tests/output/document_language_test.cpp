// The choice of a document's language, from --lang and the environment as
// gettext reads it, and the use of what a language holds: a text the
// catalog lacks in English, the filled-in names, the digits, the capitals.
#include "output/document_language.h"

#include <gtest/gtest.h>

#include <map>

#include "output/event_names.h"

namespace {

TEST(DocumentLanguage, ChosenByTheOptionThenLanguageLcAllLcMessagesAndLang) {
  struct Case {
    const char* what;
    std::optional<std::string> option;
    std::map<std::string, std::string> environment;
    const char* language;
  };
  const Case cases[] = {
      {"nothing set", std::nullopt, {}, "en"},
      {"LANG", std::nullopt, {{"LANG", "de_DE.UTF-8"}}, "de"},
      {"LANG with a modifier", std::nullopt, {{"LANG", "fr_BE.UTF-8@euro"}}, "fr"},
      {"a country's variant", std::nullopt, {{"LANG", "pt_BR"}}, "pt"},
      {"LC_MESSAGES over LANG", std::nullopt, {{"LANG", "de_DE"}, {"LC_MESSAGES", "es_ES"}}, "es"},
      {"LC_ALL over LC_MESSAGES",
       std::nullopt,
       {{"LC_MESSAGES", "es_ES"}, {"LC_ALL", "pl_PL.UTF-8"}},
       "pl"},
      {"LANGUAGE over LC_ALL", std::nullopt, {{"LC_ALL", "pl_PL"}, {"LANGUAGE", "hi_IN"}}, "hi"},
      {"LANGUAGE's first known", std::nullopt, {{"LANGUAGE", "sv:nl:ar:de"}}, "ar"},
      {"LANGUAGE of none known, then LANG",
       std::nullopt,
       {{"LANGUAGE", "sv:nl"}, {"LANG", "de_DE"}},
       "de"},
      {"an empty variable is not set", std::nullopt, {{"LC_ALL", ""}, {"LANG", "es_MX"}}, "es"},
      {"the C locale", std::nullopt, {{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "en"},
      {"C.UTF-8", std::nullopt, {{"LANG", "C.UTF-8"}}, "en"},
      {"POSIX", std::nullopt, {{"LANG", "POSIX"}}, "en"},
      {"a language without a catalog",
       std::nullopt,
       {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "de"}},
       "en"},
      {"--lang over everything", "pl", {{"LANGUAGE", "de"}, {"LC_ALL", "fr_FR"}}, "pl"},
      {"--lang as a locale", "ar_EG.UTF-8", {}, "ar"},
      {"--lang in capitals", "DE", {}, "de"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EnvironmentReader environment = [&c](const char* name) -> std::optional<std::string> {
      const auto it = c.environment.find(name);
      return it == c.environment.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    std::string complaint;
    EXPECT_EQ(chosenLanguage(c.option, environment, complaint), c.language);
    EXPECT_EQ(complaint, "");
  }
  std::string complaint;
  EXPECT_EQ(chosenLanguage(std::string("ja"), nullptr, complaint), "en");
  EXPECT_EQ(complaint, "--lang must be one of en, de, es, fr, pt, pl, hi, ar, not 'ja'");
  complaint.clear();
  EXPECT_EQ(chosenLanguage(std::string(""), nullptr, complaint), "en");
  EXPECT_NE(complaint, "");
}

// A text the catalog has not (or has empty) stays in English: never an
// empty text, never a name left unfilled.
TEST(DocumentLanguage, ATextWithoutTranslationStaysInEnglish) {
  DocumentLanguage partial;
  partial.code = "de";
  partial.catalog = [](std::string_view english) -> std::string {
    if (english == "sunrise") return "Sonnenaufgang";
    if (english == "{rise} and {set}, local clock time") return "{rise} und {set}, Ortszeit";
    return "";
  };
  EXPECT_EQ(translated(partial, "sunrise"), "Sonnenaufgang");
  EXPECT_EQ(translated(partial, "sunset"), "sunset");
  EXPECT_EQ(translated(englishLanguage(), "sunset"), "sunset");
  const EventNames names = eventNames(0.002444, partial);
  EXPECT_EQ(names.rise, "Sonnenaufgang");
  EXPECT_EQ(names.set, "sunset");
  EXPECT_EQ(names.noSet, "no sunset");
  EXPECT_EQ(filledIn(translated(partial, "{rise} and {set}, local clock time"),
                     {{"rise", names.rise}, {"set", names.set}}),
            "Sonnenaufgang und sunset, Ortszeit");
  EXPECT_EQ(filledIn("{a}{b}{a}", {{"a", "{b}"}, {"b", "x"}}), "{b}x{b}");
}

TEST(DocumentLanguage, DigitsDatesAndCapitals) {
  DocumentLanguage arabic;
  arabic.digits = {"\u0660", "\u0661", "\u0662", "\u0663", "\u0664",
                   "\u0665", "\u0666", "\u0667", "\u0668", "\u0669"};
  EXPECT_EQ(withDigits(arabic, "2026, 31"), "\u0662\u0660\u0662\u0666, \u0663\u0661");
  EXPECT_EQ(withDigits(englishLanguage(), "2026"), "2026");
  EXPECT_EQ(dayAndMonth(englishLanguage(), 3, 29), "29 March");
  const std::pair<const char*, const char*> capitals[] = {
      {"sunrise", "Sunrise"},
      {"\u015bwit", "\u015awit"},                                            // świt
      {"\u00e9t\u00e9", "\u00c9t\u00e9"},                                    // été
      {"\u0142una", "\u0141una"},                                            // łuna
      {"\u017ar\u00f3d\u0142o", "\u0179r\u00f3d\u0142o"},                    // źródło
      {"\u00f7", "\u00f7"},                                                  // no letter
      {"\u0938\u0942\u0930\u094d\u092f", "\u0938\u0942\u0930\u094d\u092f"},  // no capitals
      {"", ""},
  };
  for (const auto& [small, capital] : capitals) EXPECT_EQ(capitalized(small), capital) << small;
}

}  // namespace
