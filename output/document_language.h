// The language a document is written in, apart from the process's locale:
// which one the reader asks for (--lang, or LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG in that order), and what a document needs of it: its texts from
// the message catalog, falling back to English for a text the catalog does
// not have, its month names, its digits and its direction. The catalogs and
// the locale data are read by the formats module; this only holds them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

struct DocumentLanguage {
  std::string code = "en";   // "de": a language of documentLanguages
  bool rightToLeft = false;  // the page is mirrored; the times read as they are
  std::array<std::string, 12> monthNames = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  std::array<std::string, 12> shortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The date of a day of a month in words, "29 March", by month (1..12) and day.
  std::function<std::string(int month, int day)> dayAndMonth;
  std::array<std::string, 10> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  std::string decimalSeparator = ".";  // "," in French, "\u066b" in Arabic
  // The font family its script needs first, before the sheet's own ("" for none).
  std::string fontFamily;
  // The name of a country by its ISO 3166 letters ("CH": "Suisse"); none
  // for English, whose names are the locations database's own.
  std::function<std::string(std::string_view code)> countryName;
  // The catalog's translation of an English text; empty when it has none.
  std::function<std::string(std::string_view english)> catalog;
};

// The languages the documents can be written in, English first.
inline constexpr std::array<std::string_view, 8> documentLanguages = {"en", "de", "es", "fr",
                                                                      "pt", "pl", "hi", "ar"};

// Where the reader's language comes from besides --lang: a variable of the
// environment by its name, or nothing when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

// The language of a document: `option` (--lang=CODE) when given, otherwise
// the first of LANGUAGE's list (colon-separated), LC_ALL, LC_MESSAGES and
// LANG that is set and not empty; "de_DE.UTF-8@euro" is German, "pt_BR"
// Portuguese. A language that has no catalog, "C" or "POSIX", is English.
// Only --lang is refused when unknown: `complaint` then says so.
std::string chosenLanguage(const std::optional<std::string>& option,
                           const EnvironmentReader& environment, std::string& complaint);

// The language of "de_AT.UTF-8", "pt-BR", "ar": its two or three letters in
// small letters; empty for "C", "POSIX" or a text that names none.
std::string languageOfLocale(std::string_view locale);

// English: the texts as the program writes them.
const DocumentLanguage& englishLanguage();

// The text in the language: the catalog's translation of `english`, or
// `english` itself where the catalog has none (never an empty text).
std::string translated(const DocumentLanguage& language, std::string_view english);

// What stands between the items of a list in the language: ", ", or the
// catalog's own ("\u060c " in Arabic).
std::string listSeparator(const DocumentLanguage& language);

// `text` with each "{name}" of `values` replaced by its value.
std::string filledIn(std::string text,
                     std::initializer_list<std::pair<std::string_view, std::string>> values);

// `text` with its digits 0 to 9 written in the language's digits.
std::string withDigits(const std::array<std::string, 10>& digits, std::string_view text);
std::string withDigits(const DocumentLanguage& language, std::string_view text);

// A number written with "." as "0.02", "1854" or "-0.5" in the language's
// digits and decimal separator: "0,02" in French, "\u0660\u066b\u0660\u0662" in
// Arabic.
std::string numberIn(const DocumentLanguage& language, std::string_view number);

// The date "29 March" in the language.
std::string dayAndMonth(const DocumentLanguage& language, int month, int day);
