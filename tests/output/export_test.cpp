// The exports' texts over a small table of days written by hand: the clock
// times with their dates and offsets, CSV and JSON byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "output/export_csv.h"
#include "output/export_json.h"
#include "output/export_text.h"
#include "tests/output/export_sample.h"
#include "tests/support/fixture_json.h"

namespace {

using export_test::smallTable;
using export_test::ymd;
using std::chrono::year_month_day;

TEST(ExportText, ClockTimesCarryTheirOwnDate) {
  struct Case {
    year_month_day date;
    std::int64_t seconds;
    std::int32_t offset;
    std::string text;
  };
  const Case cases[] = {
      {ymd(2026, 6, 21), 5 * 3600 + 28 * 60 + 31, 7200, "2026-06-21T05:28:31+02:00"},
      {ymd(2026, 6, 21), 0, 7200, "2026-06-21T00:00:00+02:00"},
      {ymd(2026, 6, 21), 86399, 7200, "2026-06-21T23:59:59+02:00"},
      // A rise before midnight, a set after the next one.
      {ymd(2026, 6, 21), -300, 7200, "2026-06-20T23:55:00+02:00"},
      {ymd(2026, 6, 21), 86400, 7200, "2026-06-22T00:00:00+02:00"},
      {ymd(2026, 6, 21), 86400 + 3723, -34200, "2026-06-22T01:02:03-09:30"},
      // Across the year end and the leap day.
      {ymd(2027, 1, 1), -1, 0, "2026-12-31T23:59:59+00:00"},
      {ymd(2026, 12, 31), 86400 + 60, 3600, "2027-01-01T00:01:00+01:00"},
      {ymd(2024, 3, 1), -3600, 3600, "2024-02-29T23:00:00+01:00"},
      {ymd(1996, 2, 28), 86400 + 1, 3600, "1996-02-29T00:00:01+01:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isoLocalTime(c.date, c.seconds, c.offset), c.text) << c.text;
}

TEST(ExportText, InstantsOffsetsAndDurations) {
  EXPECT_EQ(unixTime(ymd(2026, 6, 21), 5 * 3600 + 28 * 60 + 31, 7200), 1782012511);
  EXPECT_EQ(unixTime(ymd(1970, 1, 1), -1, 0), -1);
  EXPECT_EQ(unixTime(ymd(1970, 1, 2), 0, 3600), 86400 - 3600);
  const std::pair<std::int32_t, std::string> offsets[] = {
      {7200, "+02:00"},  {0, "+00:00"},     {-34200, "-09:30"},
      {19800, "+05:30"}, {36, "+00:00:36"}, {-36, "-00:00:36"},
  };
  for (const auto& [seconds, text] : offsets) EXPECT_EQ(isoOffsetText(seconds), text);
  const std::pair<std::int64_t, std::string> durations[] = {
      {57459, "15:57:39"}, {5, "0:00:05"}, {0, "0:00:00"}, {86400, "24:00:00"}, {-61, "-0:01:01"},
  };
  for (const auto& [seconds, text] : durations) EXPECT_EQ(durationText(seconds), text);
  EXPECT_EQ(weekdayName(ymd(2026, 6, 21)), "Sunday");
  EXPECT_EQ(weekdayName(ymd(1995, 1, 2)), "Monday");
  EXPECT_EQ(shortestNumber(8.399722226460774), "8.399722226460774");
  EXPECT_EQ(shortestNumber(-0.833333), "-0.833333");
  EXPECT_EQ(shortestNumber(1), "1");
}

TEST(ExportCsv, WritesAHeaderAndOneLineADay) {
  EXPECT_EQ(exportCsv(smallTable()),
            "date,weekday,sunrise,sunset,day_length,utc_offset,summertime,status,settled\r\n"
            "2026-06-21,Sunday,2026-06-21T05:28:31+02:00,2026-06-21T21:26:10+02:00,15:57:39,"
            "+02:00,yes,sun rises and sets,yes\r\n"
            "2026-06-22,Monday,,,,+02:00,yes,sun stays above,yes\r\n"
            "2026-12-31,Thursday,2026-12-30T23:57:55+01:00,2027-01-01T00:00:59+01:00,24:03:04,"
            "+01:00,no,sun rises and sets,no\r\n");
}

TEST(ExportJson, WritesThePlaceTheAltitudeTheModelAndTheDays) {
  const std::string json = exportJson(smallTable());
  const std::string expected =
      "{\n"
      "  \"place\": {\n"
      "    \"name\": \"ZÜRICH\",\n"
      "    \"longitude\": 8.533333333333333,\n"
      "    \"latitude\": 47.36666666666667,\n"
      "    \"longitudeTyped\": \"8.3200\",\n"
      "    \"latitudeTyped\": \"47.2200\",\n"
      "    \"timeZone\": 1,\n"
      "    \"timeZoneTyped\": \"1\",\n"
      "    \"zone\": null,\n"
      "    \"summertime\": \"yes\"\n"
      "  },\n"
      "  \"altitude\": {\n"
      "    \"degrees\": 0.002444,\n"
      "    \"typed\": \"0.002444\",\n"
      "    \"meaning\": \"the sun's centre at the topocentric horizon, without refraction\"\n"
      "  },\n"
      "  \"model\": {\n"
      "    \"description\": \"" +
      std::string(modelDescription) +
      "\",\n"
      "    \"accuracy\": \"" +
      std::string(modelAccuracy) +
      "\"\n"
      "  },\n"
      "  \"days\": [\n"
      "    {\"date\": \"2026-06-21\", \"weekday\": \"Sunday\", \"sunrise\": "
      "\"2026-06-21T05:28:31+02:00\", \"sunset\": \"2026-06-21T21:26:10+02:00\", \"dayLength\": "
      "\"15:57:39\", \"dayLengthSeconds\": 57459, \"utcOffset\": \"+02:00\", \"summertime\": "
      "true, \"status\": \"sun rises and sets\", \"settled\": true},\n"
      "    {\"date\": \"2026-06-22\", \"weekday\": \"Monday\", \"sunrise\": null, \"sunset\": "
      "null, \"dayLength\": null, \"dayLengthSeconds\": null, \"utcOffset\": \"+02:00\", "
      "\"summertime\": true, \"status\": \"sun stays above\", \"settled\": true},\n"
      "    {\"date\": \"2026-12-31\", \"weekday\": \"Thursday\", \"sunrise\": "
      "\"2026-12-30T23:57:55+01:00\", \"sunset\": \"2027-01-01T00:00:59+01:00\", \"dayLength\": "
      "\"24:03:04\", \"dayLengthSeconds\": 86584, \"utcOffset\": \"+01:00\", \"summertime\": "
      "false, \"status\": \"sun rises and sets\", \"settled\": false}\n"
      "  ]\n"
      "}\n";
  EXPECT_EQ(json, expected);
  // And it reads back as JSON.
  const fixture::Json parsed = fixture::parseJson(json);
  EXPECT_EQ(parsed["days"].items.size(), 3u);
  EXPECT_EQ(parsed["days"].items[1]["sunrise"].kind, fixture::Json::Null);
}

TEST(ExportJson, NamesTheAltitudeAndEscapesTexts) {
  const std::pair<double, std::string> altitudes[] = {
      {0.002444, "the sun's centre at the topocentric horizon, without refraction"},
      {-0.833333, "the sun's upper limb at the horizon, with the usual refraction"},
      {-6, "civil twilight: the sun's centre 6 degrees below the horizon"},
      {-12, "nautical twilight: the sun's centre 12 degrees below the horizon"},
      {-18, "astronomical twilight: the sun's centre 18 degrees below the horizon"},
      {0, "the sun's centre at the horizon, without refraction"},
      {-0.5, "the sun's centre 0.5 degrees below the horizon"},
      {2.25, "the sun's centre 2.25 degrees above the horizon"},
  };
  for (const auto& [degrees, meaning] : altitudes) EXPECT_EQ(altitudeMeaning(degrees), meaning);
  // In a language: its words, and the degrees in its digits and decimal
  // separator.
  DocumentLanguage other;
  other.digits = {"\u0660", "\u0661", "\u0662", "\u0663", "\u0664",
                  "\u0665", "\u0666", "\u0667", "\u0668", "\u0669"};
  other.decimalSeparator = "\u066b";
  other.catalog = [](std::string_view english) -> std::string {
    if (english == "the sun's centre {degrees} degrees below the horizon") return "below {degrees}";
    if (english == "civil twilight: the sun's centre 6 degrees below the horizon") return "civil";
    return "";
  };
  EXPECT_EQ(altitudeMeaning(-0.25, other), "below \u0660\u066b\u0662\u0665");
  EXPECT_EQ(altitudeMeaning(-6, other), "civil");
  // A text the catalog lacks: in English, the figure still in the digits.
  EXPECT_EQ(altitudeMeaning(2.25, other),
            "the sun's centre \u0662\u066b\u0662\u0665 degrees above the horizon");
  EXPECT_EQ(jsonString("A \"B\" \\ C\x01\n"), "\"A \\\"B\\\" \\\\ C\\u0001\\u000a\"");
  EXPECT_EQ(jsonString("ZÜRICH"), "\"ZÜRICH\"");
}

// The precise model's accuracy for a year after the known clocks: in
// English the sentence every export has always written, in another language
// the catalog's words with the figures in its digits, its decimal separator
// and its date.
TEST(ExportJson, TheAccuracyAfterTheKnownClocksIsMadeFromItsFigures) {
  ExportTable table = smallTable();
  table.modelName = "precise model";
  table.modelDescription = "The precise model.";
  table.modelAccuracy = "Within a millisecond.";
  EXPECT_EQ(modelAccuracyText(table), "Within a millisecond.");
  table.laterClocks = LaterClocks{ymd(2026, 6, 28), 2030, 3, 0.02};
  const std::string sentence =
      "Within a millisecond. After 28 June 2026, the end of the known clocks, UT1 - UTC is taken "
      "as 0 and TT - UT1 goes on by the Espenak-Meeus extrapolation of Delta T, joined to its last "
      "value: the times hold while leap seconds keep UT1 - UTC within 0.9 s, and where they are "
      "given up they are off by as much as UT1 then drifts from UTC. By 2030 the extrapolation's "
      "spread (3 s against Delta T held at its last value) moves the times by up to 0.02 s at "
      "latitudes up to 60 degrees, more where the sun grazes the altitude.";
  EXPECT_EQ(modelAccuracyText(table), sentence);
  EXPECT_EQ(fixture::parseJson(exportJson(table))["model"]["accuracy"].text, sentence);

  DocumentLanguage other;
  other.digits = {"\u0660", "\u0661", "\u0662", "\u0663", "\u0664",
                  "\u0665", "\u0666", "\u0667", "\u0668", "\u0669"};
  other.decimalSeparator = ",";
  other.dayAndMonth = [](int month, int day) {
    return std::to_string(day) + "." + std::to_string(month) + ".";
  };
  other.catalog = [](std::string_view english) -> std::string {
    if (english == "Within a millisecond.") return "W.";
    if (english == "{dayAndMonth} {year}") return "dem {dayAndMonth} {year}";
    if (english == "the last date of the leap second list") return "dem Listenende";
    if (english.starts_with("After {date},"))
      return "Nach {date}: bis {year} {spread} s, {times} s.";
    return "";
  };
  EXPECT_EQ(modelAccuracyText(table, other),
            "W. Nach dem 28.6. \u0662\u0660\u0662\u0666: bis "
            "\u0662\u0660\u0663\u0660 \u0663 s, \u0660,\u0660\u0662 s.");
  // A leap second list whose last day no calendar date names.
  table.laterClocks->knownUntil.reset();
  EXPECT_EQ(modelAccuracyText(table, other),
            "W. Nach dem Listenende: bis \u0662\u0660\u0663\u0660 \u0663 s, "
            "\u0660,\u0660\u0662 s.");
}

}  // namespace
