// The documents' languages as the formats module reads them: every language
// has its catalog (and every catalog its language), each names sunrise,
// sunset, dawn and dusk with its own words, its month names and digits come
// from the locale data, and a catalog without an entry gives the English.
#include "render/module/document_catalogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "output/event_names.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pdf_tools.h"

namespace {

TEST(DocumentCatalogs, EveryLanguageHasItsCatalogAndEveryCatalogItsLanguage) {
  std::set<std::string> catalogs;
  for (const auto& entry : std::filesystem::directory_iterator(SUNRISE_PO))
    if (entry.path().extension() == ".po") catalogs.insert(entry.path().stem().string());
  std::set<std::string> languages(documentLanguages.begin() + 1, documentLanguages.end());
  EXPECT_EQ(catalogs, languages);
  EXPECT_EQ(documentLanguages.front(), "en");
}

TEST(DocumentCatalogs, EachLanguageSaysSunriseSunsetDawnAndDuskInItsOwnWords) {
  struct Case {
    const char* code;
    const char *sunrise, *sunset, *civilDawn, *civilDusk, *january;
    const char* zero;  // the language's digit 0
    bool rightToLeft;
  };
  const Case cases[] = {
      {"de", "Sonnenaufgang", "Sonnenuntergang", "bürgerliche Morgendämmerung",
       "bürgerliche Abenddämmerung", "Januar", "0", false},
      {"es", "salida del sol", "puesta del sol", "amanecer civil", "anochecer civil", "enero", "0",
       false},
      {"fr", "lever du soleil", "coucher du soleil", "aube civile", "crépuscule civil", "janvier",
       "0", false},
      {"pt", "nascer do sol", "pôr do sol", "alvorada civil", "crepúsculo civil", "janeiro", "0",
       false},
      {"pl", "wschód słońca", "zachód słońca", "świt cywilny", "zmierzch cywilny", "styczeń", "0",
       false},
      {"hi", "सूर्योदय", "सूर्यास्त", "नागरिक भोर", "नागरिक गोधूलि", "जनवरी", "0", false},
      {"ar", "شروق الشمس", "غروب الشمس", "الفجر المدني", "الغسق المدني", "يناير", "\u0660", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const DocumentLanguage language = render::documentLanguage(c.code, {SUNRISE_CATALOGS});
    EXPECT_EQ(language.code, c.code);
    const EventNames horizon = eventNames(0.002444, language);
    EXPECT_EQ(horizon.rise, c.sunrise);
    EXPECT_EQ(horizon.set, c.sunset);
    const EventNames civil = eventNames(-6, language);
    EXPECT_EQ(civil.rise, c.civilDawn);
    EXPECT_EQ(civil.set, c.civilDusk);
    EXPECT_EQ(language.monthNames[0], c.january);
    EXPECT_EQ(language.digits[0], c.zero);
    EXPECT_EQ(language.rightToLeft, c.rightToLeft);
  }
  const DocumentLanguage german = render::documentLanguage("de", {SUNRISE_CATALOGS});
  EXPECT_EQ(dayAndMonth(german, 3, 29), "29. März");
  EXPECT_EQ(german.decimalSeparator, ",");
  EXPECT_EQ(german.countryName("CH"), "Schweiz");
  EXPECT_EQ(german.countryName("XY"), "");  // no country of ICU's
  EXPECT_EQ(render::documentLanguage("ar", {SUNRISE_CATALOGS}).decimalSeparator, "\u066b");
  EXPECT_EQ(render::documentLanguage("en", {SUNRISE_CATALOGS}).monthNames[2], "March");
}

// A catalog's entries as written: each English text with its translation
// (the strings of a msgid or msgstr joined, escapes left as they are) and
// whether it is marked fuzzy.
struct CatalogEntry {
  std::string english, translation;
  bool fuzzy = false;
};
std::vector<CatalogEntry> catalogEntries(const std::string& path) {
  std::vector<CatalogEntry> entries;
  std::istringstream lines(platform_test::fileBytes(path));
  std::string line;
  std::string* into = nullptr;
  bool fuzzy = false;
  while (std::getline(lines, line)) {
    const auto quoted = [&](std::size_t from) {
      return line.substr(from + 1, line.size() - from - 2);
    };
    if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) fuzzy = true;
    if (line.rfind("msgid ", 0) == 0) {
      entries.push_back({quoted(6), "", fuzzy});
      fuzzy = false;
      into = &entries.back().english;
    } else if (line.rfind("msgstr ", 0) == 0 && !entries.empty()) {
      into = &entries.back().translation;
      *into = quoted(7);
    } else if (line.rfind('"', 0) == 0 && into != nullptr) {
      *into += quoted(0);
    } else {
      into = nullptr;
    }
  }
  return entries;
}

// The "{name}" of a text, in order.
std::multiset<std::string> placeholders(const std::string& text) {
  std::multiset<std::string> names;
  for (std::size_t open = text.find('{'); open != std::string::npos;
       open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    names.insert(text.substr(open, close - open + 1));
  }
  return names;
}

// Every catalog translates the same texts (but the separators a language
// writes as English does), each of them (none empty or fuzzy, which would
// leave its English on the documents), and fills in the same figures and
// words as the English does.
TEST(DocumentCatalogs, EveryCatalogTranslatesEveryTextWithItsPlaceholders) {
  std::set<std::string> first;
  std::string firstCode;
  for (std::string_view code : documentLanguages) {
    if (code == "en") continue;
    SCOPED_TRACE(std::string(code));
    std::set<std::string> texts;
    for (const CatalogEntry& e :
         catalogEntries(std::string(SUNRISE_PO) + "/" + std::string(code) + ".po")) {
      if (e.english.empty()) continue;  // the header
      SCOPED_TRACE(e.english);
      EXPECT_FALSE(e.translation.empty());
      EXPECT_FALSE(e.fuzzy);
      EXPECT_EQ(placeholders(e.translation), placeholders(e.english)) << e.translation;
      // A separator (", ") is there only where the language writes its own.
      const bool words = std::any_of(e.english.begin(), e.english.end(),
                                     [](char c) { return c >= 'a' && c <= 'z'; });
      if (words) {
        EXPECT_TRUE(texts.insert(e.english).second);
      }
    }
    if (firstCode.empty()) {
      first = texts;
      firstCode = code;
      continue;
    }
    for (const std::string& t : first)
      EXPECT_EQ(texts.count(t), 1u) << "missing: " << t << " (" << firstCode << " has it)";
    for (const std::string& t : texts) EXPECT_EQ(first.count(t), 1u) << "only here: " << t;
  }
}

// A catalog of a few texts: the others in English, the locale data all the
// same; and a language whose catalog is nowhere in English words too.
TEST(DocumentCatalogs, ACatalogsMissingEntryFallsBackToEnglish) {
  platform_test::TempFolder folder;
  std::filesystem::create_directories(folder / "de/LC_MESSAGES");
  platform_test::writeFile(folder / "de.po",
                           "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                           "msgid \"sunrise\"\nmsgstr \"Sonnenaufgang\"\n\n"
                           "msgid \"sunset\"\nmsgstr \"\"\n\n"
                           "#, fuzzy\nmsgid \"night\"\nmsgstr \"Nacht\"\n");
  ASSERT_TRUE(render_test::runTool(
      {"msgfmt", "--output-file=" + (folder / "de/LC_MESSAGES/sunrise.mo"), folder / "de.po"},
      folder / "msgfmt.log"));
  const DocumentLanguage few = render::documentLanguage("de", {folder / "none", folder.path()});
  const EventNames names = eventNames(0.002444, few);
  EXPECT_EQ(names.rise, "Sonnenaufgang");
  EXPECT_EQ(names.set, "sunset");   // an empty translation
  EXPECT_EQ(names.below, "night");  // a fuzzy one
  EXPECT_EQ(names.above, "day");    // none at all
  EXPECT_EQ(few.monthNames[0], "Januar");
  const DocumentLanguage none = render::documentLanguage("fr", {folder.path()});
  EXPECT_EQ(eventNames(0.002444, none).rise, "sunrise");
  EXPECT_EQ(none.monthNames[0], "janvier");
}

}  // namespace
