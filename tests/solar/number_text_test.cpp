// Number texts and the reading of numbers from texts.
#include "solar/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "solar/fixed_text.h"
#include "solar/numeric_value.h"
#include "solar/single.h"

// Pins down, with tables of literal cases, how text becomes a number and how a number becomes
// text. The reading tests go from the tolerant numericValue, through numberLength and readsWhole,
// which tell how far it got, to the stricter isPlainNumber. The later tests cover rounding to 16
// bits, the printed forms, single precision and texts of fixed width. No test shares state with
// another.
TEST(NumericValue, ReadsTheNumberAtTheStartOfTheText) {
  // Blanks, tabs and line ends are skipped even between digits, and reading stops at the first
  // character that does not fit. An unfinished exponent is dropped, so "1E+" is 1. After an
  // ampersand, H means hexadecimal, while O or no letter means octal: &H1F is 16 + 15 = 31 and &17
  // is 8 + 7 = 15.
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"1995", 1995},
      {" 1 9 9 5 ", 1995},
      {"-8.2359", -8.2359},
      {"+5.5", 5.5},
      {".5", 0.5},
      {"5.", 5},
      {"1E3", 1000},
      {"1e-2", 0.01},
      {"2D2", 200},
      {"2d+2", 200},
      {"1E", 1},
      {"1E+", 1},
      {"12abc", 12},
      {"8.29x", 8.29},
      {"&H1F", 31},
      {"&hff", 255},
      {"&O17", 15},
      {"&17", 15},
      {"&Hx", 0},
      {"-", 0},
      {".", 0},
      {"\t4\r\n2", 42},
      {"1.2.3", 1.2},
      {"--1", 0},
      {"0.002444", 0.002444},
  };
  for (const Case& c : cases) EXPECT_EQ(numericValue(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isfinite(numericValue("1E999")));
  EXPECT_TRUE(std::isfinite(numericValue("-1D400")));
  // Both ways of writing a number hold a value beyond a double at the largest one.
  EXPECT_EQ(numericValue("1E999"), DBL_MAX);
  // 300 hexadecimal digits and 400 octal digits both come to about 2 to the power 1200, beyond the
  // range of a double, which ends just below 2 to the power 1024.
  EXPECT_EQ(numericValue("&H" + std::string(300, 'F')), DBL_MAX);
  EXPECT_EQ(numericValue("&O" + std::string(400, '7')), DBL_MAX);
}

TEST(NumericValue, NumberTextsForNumberPrompts) {
  // Empty and blank texts pass, but once there is something to read it must be read to its end.
  for (const char* ok : {"", "  ", "12", "-3.5", "1E5", "&H10", " 1 2 "})
    EXPECT_TRUE(isNumberText(ok)) << ok;
  for (const char* bad : {"x", "12x", "1.2.3", "-", "1E", "&", "3,5"})
    EXPECT_FALSE(isNumberText(bad)) << bad;
}

TEST(NumericValue, SaysWhereTheReadingStops) {
  // The length includes blanks before and between the digits but not those after the last one: " 1
  // 9 9 5 " has 9 characters and gives 8. Blanks at the end still count as read whole, and so does
  // a text without anything but blanks, with length 0.
  struct Case {
    const char* text;
    std::size_t length;
    bool whole;
  } cases[] = {
      {"", 0, true},        {"   ", 0, true},       {"1995", 4, true},    {"1995 ", 4, true},
      {"1    ", 1, true},   {" 1 9 9 5 ", 8, true}, {"-8.2359", 7, true}, {".5", 2, true},
      {"1E3", 3, true},     {"&H1F", 4, true},      {"47,22", 2, false},  {"20x6", 2, false},
      {"abc", 0, false},    {"1E", 1, false},       {"1.2.3", 3, false},  {"8.29x", 4, false},
      {" 1 2 x", 4, false}, {"-", 0, false},        {"&Hx", 0, false},    {"--1", 0, false},
      {"5 deg", 1, false},  {"\t4\r\n2", 5, true},  {"+1", 2, true},      {"1,", 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numberLength(c.text), c.length) << c.text;
    EXPECT_EQ(readsWhole(c.text), c.whole) << c.text;
    // What the reading takes has the value of the whole text.
    EXPECT_EQ(numericValue(std::string_view(c.text).substr(0, c.length)), numericValue(c.text))
        << c.text;
  }
}

TEST(NumericValue, PlainNumbersOfTheCommandLine) {
  // Blanks are refused here, even at the ends. The whole form admits just an optional sign and
  // digits, so "5.", "1e3" and "&H10" are decimal but not whole.
  struct Case {
    const char* text;
    bool decimal;
    bool whole;
  } cases[] = {
      {"1995", true, true},    {"-8.2359", true, false}, {"8.2359", true, false},
      {"+1", true, true},      {".5", true, false},      {"5.", true, false},
      {"-44", true, true},     {"0", true, true},        {"007", true, true},
      {"", false, false},      {"-", false, false},      {".", false, false},
      {"+", false, false},     {"-.", false, false},     {"47,22", false, false},
      {"20x6", false, false},  {"1e3", true, false},     {"&H10", true, false},
      {" 1", false, false},    {"1 ", false, false},     {"1 2", false, false},
      {"1.2.3", false, false}, {"--1", false, false},    {"+-1", false, false},
      {"one", false, false},   {"5.5h", false, false},   {"2D-2", true, false},
      {"&O17", true, false},   {"&Hx", false, false},    {"1E", false, false},
      {"1\n", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isPlainNumber(c.text, NumberForm::decimal), c.decimal) << c.text;
    EXPECT_EQ(isPlainNumber(c.text, NumberForm::whole), c.whole) << c.text;
    // The classic reading takes every plain number whole.
    if (c.decimal) {
      // This holds in one direction only: "1995 " is read whole, yet its blank keeps it from being
      // a plain number.
      EXPECT_TRUE(readsWhole(c.text)) << c.text;
    }
  }
}

TEST(NumericValue, RoundsHalvesToEven) {
  // A half goes to the even neighbour: 1995.5 up to 1996, 1994.5 down to 1994.
  EXPECT_EQ(roundToInt16(1995.5), 1996);
  EXPECT_EQ(roundToInt16(1994.5), 1994);
  EXPECT_EQ(roundToInt16(-2.5), -2);
  EXPECT_EQ(roundToInt16(2.4999), 2);
  // Values beyond 16 bits are held at the nearest limit instead of wrapping round.
  EXPECT_EQ(roundToInt16(1e9), 32767);
  EXPECT_EQ(roundToInt16(-1e9), -32768);
  // The fit is judged after rounding, so 32767.4 still fits as 32767.
  EXPECT_TRUE(fitsInt16(32767.4));
  EXPECT_FALSE(fitsInt16(32767.5));  // rounds to 32768
  EXPECT_TRUE(fitsInt16(-32768.5));  // rounds to -32768 (even)
  EXPECT_FALSE(fitsInt16(-32769));
}

TEST(NumberText, WholeNumbers) {
  // A blank stands where a minus sign would be, so positive and negative numbers take the same
  // width. The item forms add one more blank at the end.
  EXPECT_EQ(numberText(1995), " 1995");
  EXPECT_EQ(numberText(0), " 0");
  EXPECT_EQ(numberText(-1), "-1");
  EXPECT_EQ(numberItem(1995), " 1995 ");
  EXPECT_EQ(numberItem(-5), "-5 ");
  EXPECT_EQ(twoPlaceDot(5), " 5.");
  EXPECT_EQ(twoPlaceDot(16), "16.");
  EXPECT_EQ(twoPlaceDotBlank(5), " 5. ");
}

TEST(NumberText, Reals) {
  // The single form keeps 7 significant digits and the double form 15, both without a zero before
  // the point. A value whose rounded whole part needs more digits switches to an exponent:
  // 9999999.5 rounds to 10000000, eight digits, and becomes 1E+07 as a single. The double form
  // marks its exponent with D.
  struct Case {
    double value;
    const char* singleText;
    const char* doubleText;
  } cases[] = {
      {0.002444, " .002444", " .002444"},
      {-0.833333, "-.833333", "-.833333"},
      {1, " 1", " 1"},
      {0.5, " .5", " .5"},
      {25.5, " 25.5", " 25.5"},
      {8.2359, " 8.2359", " 8.2359"},
      {8.399722226460774, " 8.399722", " 8.39972222646077"},
      {1234567.5, " 1234568", " 1234567.5"},
      {9999999.5, " 1E+07", " 9999999.5"},
      {12345678, " 1.234568E+07", " 12345678"},
      {1e15, " 1E+15", " 1D+15"},
      {-6, "-6", "-6"},
      {0.1, " .1", " .1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numberTextSingle(c.value), c.singleText) << c.value;
    EXPECT_EQ(numberTextDouble(c.value), c.doubleText) << c.value;
  }
  // Cut after seven decimals, as the printed table does it.
  EXPECT_EQ(numberTextDouble(std::floor(47.76638889312744 * 1e7) / 1e7), " 47.7663888");
  EXPECT_EQ(numberItemDouble(0.002444), " .002444 ");
  EXPECT_EQ(numberItemSingle(57), " 57 ");
}

TEST(Single, RoundsToSinglePrecision) {
  // The expected values are the nearest single-precision numbers written out as doubles, so the
  // comparison can be exact.
  EXPECT_EQ(single(30.6001), 30.600099563598633);
  EXPECT_EQ(single(0.6), 0.6000000238418579);
  EXPECT_EQ(single(125.045), 125.04499816894531);
}

TEST(FixedText, CutsAndPads) {
  // The text has 25 letters and the field 21, so V to Y are lost.
  FixedText<21> name = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  EXPECT_EQ(name.str(), "ABCDEFGHIJKLMNOPQRSTU");
  FixedText<5> zone = "5.5";
  EXPECT_EQ(zone.str(), "5.5  ");
  // An empty text and a field never assigned both read as blanks over the full width.
  FixedText<10> empty = "";
  EXPECT_EQ(empty.str(), std::string(10, ' '));
  EXPECT_EQ(FixedText<10>().str(), std::string(10, ' '));
}
