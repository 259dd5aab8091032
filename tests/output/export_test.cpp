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
  EXPECT_EQ(jsonString("A \"B\" \\ C\x01\n"), "\"A \\\"B\\\" \\\\ C\\u0001\\u000a\"");
  EXPECT_EQ(jsonString("ZÜRICH"), "\"ZÜRICH\"");
}

}  // namespace
