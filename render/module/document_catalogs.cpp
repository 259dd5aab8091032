// Reading a document's language: Boost.Locale's gettext catalogs and ICU.
#include "render/module/document_catalogs.h"

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numsys.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <boost/locale/generator.hpp>
#include <boost/locale/message.hpp>
#include <filesystem>
#include <memory>

namespace render {

namespace {

constexpr const char* catalogName = "sunrise";

// The fonts of the scripts that DejaVu Sans does not write well.
struct ScriptFont {
  std::string_view code;
  const char* family;
};
constexpr ScriptFont scriptFonts[] = {{"hi", "Noto Sans Devanagari"}, {"ar", "Noto Sans Arabic"}};
constexpr std::string_view rightToLeftLanguages[] = {"ar"};

std::string utf8(const icu::UnicodeString& text) {
  std::string s;
  text.toUTF8String(s);
  return s;
}

// Month names, the day-and-month dates of a leap year, the digits and the
// decimal separator from ICU's data for the language, kept as texts: ICU's
// formatters serve one thread at a time, the sheets of a booklet are made by
// several.
void readLocaleData(DocumentLanguage& language) {
  const icu::Locale locale(language.code.c_str());
  UErrorCode status = U_ZERO_ERROR;
  const icu::DateFormatSymbols symbols(locale, status);
  if (U_SUCCESS(status)) {
    int32_t count = 0;
    const icu::UnicodeString* wide =
        symbols.getMonths(count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE);
    if (count >= 12)
      for (std::size_t m = 0; m < 12; ++m) language.monthNames[m] = utf8(wide[m]);
    const icu::UnicodeString* shortNames = symbols.getMonths(
        count, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED);
    if (count >= 12)
      for (std::size_t m = 0; m < 12; ++m) language.shortMonthNames[m] = utf8(shortNames[m]);
  }
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberingSystem> numbers(
      icu::NumberingSystem::createInstance(locale, status));
  if (U_SUCCESS(status) && numbers && !numbers->isAlgorithmic() && numbers->getRadix() == 10) {
    const icu::UnicodeString digits = numbers->getDescription();
    if (digits.countChar32() == 10)
      for (int32_t i = 0, at = 0; i < 10; ++i) {
        const UChar32 c = digits.char32At(at);
        language.digits[static_cast<std::size_t>(i)] = utf8(icu::UnicodeString(c));
        at = digits.moveIndex32(at, 1);
      }
  }
  status = U_ZERO_ERROR;
  const icu::DecimalFormatSymbols decimals(locale, status);
  if (U_SUCCESS(status)) {
    const std::string separator =
        utf8(decimals.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    if (!separator.empty()) language.decimalSeparator = separator;
  }
  status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> patterns(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status)) return;
  const icu::UnicodeString pattern = patterns->getBestPattern("dMMMM", status);
  icu::SimpleDateFormat format(pattern, locale, status);
  icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
  if (U_FAILURE(status)) return;
  format.setTimeZone(*icu::TimeZone::getGMT());
  auto dates = std::make_shared<std::array<std::array<std::string, 31>, 12>>();
  for (int m = 0; m < 12; ++m)
    for (int d = 1; d <= 31; ++d) {
      calendar.clear();
      calendar.set(2000, m, d);
      icu::UnicodeString text;
      format.format(calendar.getTime(status), text);
      (*dates)[static_cast<std::size_t>(m)][static_cast<std::size_t>(d - 1)] = utf8(text);
    }
  if (U_FAILURE(status)) return;
  language.dayAndMonth = [dates](int month, int day) {
    return (*dates)[static_cast<std::size_t>(month - 1)][static_cast<std::size_t>(day - 1)];
  };
}

}  // namespace

DocumentLanguage documentLanguage(std::string_view code, const std::vector<std::string>& folders) {
  if (code == "en" || code.empty()) return englishLanguage();
  DocumentLanguage language;
  language.code = std::string(code);
  for (const ScriptFont& f : scriptFonts)
    if (f.code == code) language.fontFamily = f.family;
  for (std::string_view rtl : rightToLeftLanguages)
    if (rtl == code) language.rightToLeft = true;
  readLocaleData(language);
  // A country's name from ICU's display names, read when a sheet names one.
  language.countryName = [code = language.code](std::string_view country) {
    const icu::Locale region("", std::string(country).c_str());
    icu::UnicodeString name;
    region.getDisplayCountry(icu::Locale(code.c_str()), name);
    const std::string text = utf8(name);
    // ICU gives the letters back for a region it does not know.
    return text == country ? std::string() : text;
  };
  const std::string file = std::string("/") + language.code + "/LC_MESSAGES/" + catalogName + ".mo";
  for (const std::string& folder : folders) {
    std::error_code ignored;
    if (!std::filesystem::exists(folder + file, ignored)) continue;
    boost::locale::generator generator;
    generator.add_messages_path(folder);
    generator.add_messages_domain(catalogName);
    // The catalog's language as the locale's: nothing of the system's own
    // locales is needed.
    auto locale = std::make_shared<std::locale>(generator(language.code + ".UTF-8"));
    language.catalog = [locale](std::string_view english) {
      const std::string id(english);
      std::string text = boost::locale::translate(id).str(*locale);
      return text == id ? std::string() : text;
    };
    break;
  }
  return language;
}

}  // namespace render
