// Exporting from the command line: every time of every reference case equals
// the day table's entry to the second, the period may cross the year's end,
// days without a rise or a set say so in every format, a saved town is found
// as SEEK finds it, and bad requests are refused clearly.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/model/code_page.h"
#include "platform/posix/posix_storage.h"
#include "platform/posix/replace_file.h"
#include "render/module/linked_formats.h"
#include "solar/rise_set.h"
#include "tests/cli/cli_run.h"
#include "tests/support/fixture_case.h"
#include "tests/support/fixture_json.h"

namespace {

using CliRun = clitest::CliRun;

CliRun runExport(const std::vector<std::string>& args, platform::Storage* storage = nullptr) {
  std::vector<std::string> line = {"export"};
  line.insert(line.end(), args.begin(), args.end());
  clitest::CliSetup setup;
  setup.storage = storage;
  setup.posixFiles = true;
  return clitest::runSunrise(line, setup);
}

// Gives back only lines closed by the terminator: text behind the last one is dropped, so "a\r\nb"
// gives just "a". A count of lines therefore also shows that the last line was closed.
std::vector<std::string> splitLines(const std::string& text, std::string_view end = "\r\n") {
  std::vector<std::string> lines;
  for (std::size_t at = 0, next; (next = text.find(end, at)) != std::string::npos;
       at = next + end.size())
    lines.push_back(text.substr(at, next - at));
  return lines;
}

// Splits at every comma and knows no quotes: n commas give n + 1 fields, and neighbouring commas
// give an empty one. A quoted status such as "sun rises, then stays above" would come apart, so
// the test that meets it compares whole lines.
std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (std::size_t comma; (comma = line.find(',', at)) != std::string::npos; at = comma + 1)
    fields.push_back(line.substr(at, comma - at));
  fields.push_back(line.substr(at));
  return fields;
}

// "2026-06-21T05:28:31+02:00" as the seconds from the midnight that opens
// `date` ("2026-06-21"): a time on the day before is negative.
long clockSecondsFrom(const std::string& date, const std::string& time) {
  // Fixed places in the text: hours at 11, minutes at 14, seconds at 17. For 05:28:31 that is 5 *
  // 3600 + 28 * 60 + 31 = 19711. The UTC offset at the end is not read, so the result is local
  // clock time.
  auto number = [&](std::size_t at, std::size_t n) { return std::stol(time.substr(at, n)); };
  const long seconds = number(11, 2) * 3600 + number(14, 2) * 60 + number(17, 2);
  // Dates written YYYY-MM-DD sort as text the way they sort in time, so a plain comparison tells
  // before from after. The shift is one day at most: 23:59:00 on the day before gives 86340 -
  // 86400 = -60.
  const int dayShift = time.compare(0, 10, date) == 0 ? 0 : (time.substr(0, 10) < date ? -1 : 1);
  return seconds + dayShift * 86400L;
}

// The 13-character day entry the printed table would show for these clock
// times: the rise as hmmss, the set on the 12-hour clock, the whole cut to
// 13 characters (a long entry loses the last digit of the set).
std::string entryOf(long rise, long set) {
  // Packs the clock into decimal digits: 19711 seconds become 5 * 10000 + 28 * 100 + 31 = 52831,
  // without a leading zero.
  auto hms = [](long s) { return s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60; };
  // Taking 120000 off turns 21:27:05, packed as 212705, into 92705. With the rise 52831 the entry
  // is " 52831  92705", just 13 characters; a rise of 10:00:00 or later has six digits and makes
  // it 14, which resize cuts back.
  std::string entry = " " + std::to_string(hms(rise)) + "  " + std::to_string(hms(set) - 120000);
  entry.resize(13, ' ');
  return entry;
}

struct Row {
  std::string date, weekday, rise, set, length, offset, summertime, status, settled;
};

// Reads only exports with the nine-column header; a julian_date column or a model line in front
// fails the header check. It uses EXPECT with its own tests beside it because gtest's ASSERT
// macros need a function that returns void.
std::vector<Row> csvRows(const std::string& csv) {
  std::vector<Row> rows;
  const std::vector<std::string> lines = splitLines(csv);
  EXPECT_FALSE(lines.empty());
  if (lines.empty()) return rows;
  EXPECT_EQ(lines[0],
            "date,weekday,sunrise,sunset,day_length,utc_offset,summertime,status,settled");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = splitFields(lines[i]);
    // A line with another number of fields is reported and left out, so f[0] to f[8] stay in range
    // and the caller's count of rows comes up short too.
    EXPECT_EQ(f.size(), 9u) << lines[i];
    if (f.size() == 9) rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
  }
  return rows;
}

// Each value is passed on as the text the fixture holds, so no digit is changed by a conversion on
// the way. A town with a space stays one argument, as no shell splits the line.
std::vector<std::string> caseArguments(const fixture::Json& inputs, std::string_view format) {
  return {"--format=" + std::string(format),  "--year=" + inputs["year"].text,
          "--town=" + inputs["town"].text,    "--longitude=" + inputs["lon"].text,
          "--latitude=" + inputs["lat"].text, "--time-zone=" + inputs["tz"].text,
          "--altitude=" + inputs["alt"].text, "--summertime=" + inputs["summer"].text};
}

TEST(ExportCommand, EveryTimeOfEveryReferenceCaseIsTheDayTablesSecond) {
  for (const char* id : fixture::caseIds) {
    SCOPED_TRACE(id);
    const fixture::Json json = fixture::readJson(fixture::fixturePath(std::string(id) + ".json"));
    const CliRun run = runExport(caseArguments(json["inputs"], "csv"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Row> rows = csvRows(run.out);
    const int year = std::stoi(json["inputs"]["year"].text);
    // The Gregorian leap rule: 1996 and 2000 have 366 days, 1900 has 365. The count is asserted
    // first because the loop visits only the rows that are there and would not notice a missing
    // day.
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    ASSERT_EQ(rows.size(), leap ? 366u : 365u);
    // The zone in seconds, without summertime: 1 gives 3600, and a half-hour zone such as 5.5
    // gives 19800.
    const std::int64_t offset =
        static_cast<std::int64_t>(json["derived"]["calcTimeZone"].number * 3600);
    for (const Row& row : rows) {
      // The fixture's entries are keyed by month * 100 + day without a leading zero: 21 June is
      // 621, 5 January 105.
      const std::string key =
          std::to_string(std::stoi(row.date.substr(5, 2)) * 100 + std::stoi(row.date.substr(8, 2)));
      const fixture::Json& entry = json["entries"][key];
      // A day whose entry is not a text has no times to compare; the undefined section then tells
      // whether the sun stays above or below.
      if (entry.kind != fixture::Json::Text) {
        const bool above = json["undefined"][key]["kind"].text == "never-sinks-below";
        EXPECT_EQ(row.status, above ? "sun stays above" : "sun stays below") << row.date;
        EXPECT_EQ(row.rise + row.set + row.length, "") << row.date;
        continue;
      }
      EXPECT_EQ(row.status, "sun rises and sets") << row.date;
      const long rise = clockSecondsFrom(row.date, row.rise);
      const long set = clockSecondsFrom(row.date, row.set);
      EXPECT_EQ(entryOf(rise, set), entry.text) << row.date << " " << row.rise << " " << row.set;
      // The offset is the time zone plus the summertime hour of the day.
      const std::int64_t summer = row.summertime == "yes" ? 3600 : 0;
      const std::int64_t seconds = offset + summer;
      const std::string sign = seconds < 0 ? "-" : "+";
      // Sign and size are kept apart, because / and % on a negative number would put a minus into
      // both parts: -12600 becomes "-", 12600 / 3600 = 3 and 210 % 60 = 30, so "-03:30".
      const std::int64_t a = seconds < 0 ? -seconds : seconds;
      const std::string text = sign + (a / 3600 < 10 ? "0" : "") + std::to_string(a / 3600) + ":" +
                               (a / 60 % 60 < 10 ? "0" : "") + std::to_string(a / 60 % 60);
      EXPECT_EQ(row.offset, text) << row.date;
      // Characters 0 to 18 are the date and time, so the offset starts at 19; it must agree with
      // the utc_offset column.
      EXPECT_EQ(row.rise.substr(19), text) << row.date;
    }
  }
}

TEST(ExportCommand, APeriodAcrossTheYearsEndJoinsTheTwoYears) {
  const std::vector<std::string> place = {"--format=csv",       "--town=REFERENCE TOWN",
                                          "--longitude=8.2359", "--latitude=47.4559",
                                          "--time-zone=1",      "--summertime=yes"};
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.end(), place.begin(), place.end());
    return csvRows(runExport(more).out);
  };
  const std::vector<Row> period = with({"--from=1995-12-30", "--to=1996-01-02"});
  const std::vector<Row> first = with({"--year=1995"});
  const std::vector<Row> second = with({"--year=1996"});
  // The sizes are asserted before the fixed indexes below are used: 1995 has 365 days, 1996 is a
  // leap year with 366.
  ASSERT_EQ(period.size(), 4u);
  ASSERT_EQ(first.size(), 365u);
  ASSERT_EQ(second.size(), 366u);
  // In a year of 365 days index 363 is 30 December and 364 is 31 December, so the period must take
  // two days from the end of 1995 and two from the start of 1996.
  const std::vector<const Row*> expected = {&first[363], &first[364], &second[0], &second[1]};
  const char* dates[] = {"1995-12-30", "1995-12-31", "1996-01-01", "1996-01-02"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(period[i].date, dates[i]);
    EXPECT_EQ(period[i].rise, expected[i]->rise);
    EXPECT_EQ(period[i].set, expected[i]->set);
  }
  EXPECT_EQ(period[1].weekday, "Sunday");
  EXPECT_EQ(period[2].weekday, "Monday");
}

// Before 15 October 1582 the computation counts Julian dates; the exports
// write each day's Gregorian date, with the Julian one beside it, and the
// period options read Gregorian dates. Each day comes once, in order, with
// the times the computation gives its Julian date (29 February 1500 too,
// which the year's Gregorian rule leaves out of the printed table).
TEST(ExportCommand, DaysBeforeTheGregorianCalendarCarryBothDates) {
  // julian is empty from 15 October 1582 on, where the export leaves its Julian column blank.
  struct Day {
    std::string date, julian, weekday;
  };
  struct Case {
    std::string from, to;
    std::vector<Day> days;
  };
  // The gap between the calendars is not constant, so the cases sample it: ten days in October
  // 1582, nine before the Julian 29 February 1500 and ten from 1 March on, while in year 1 the
  // Julian date runs two days ahead.
  const Case cases[] = {
      {"1582-10-09",
       "1582-10-16",
       {{"1582-10-09", "1582-09-29", "Saturday"},
        {"1582-10-10", "1582-09-30", "Sunday"},
        {"1582-10-11", "1582-10-01", "Monday"},
        {"1582-10-12", "1582-10-02", "Tuesday"},
        {"1582-10-13", "1582-10-03", "Wednesday"},
        {"1582-10-14", "1582-10-04", "Thursday"},
        {"1582-10-15", "", "Friday"},
        {"1582-10-16", "", "Saturday"}}},
      {"1500-03-09",
       "1500-03-11",
       {{"1500-03-09", "1500-02-28", "Friday"},
        {"1500-03-10", "1500-02-29", "Saturday"},
        {"1500-03-11", "1500-03-01", "Sunday"}}},
      // A Gregorian year's first days are the Julian year before's last.
      {"1499-12-31",
       "1500-01-02",
       {{"1499-12-31", "1499-12-22", "Sunday"},
        {"1500-01-01", "1499-12-23", "Monday"},
        {"1500-01-02", "1499-12-24", "Tuesday"}}},
      {"0001-01-01",
       "0001-01-02",
       {{"0001-01-01", "0001-01-03", "Monday"}, {"0001-01-02", "0001-01-04", "Tuesday"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    const CliRun run =
        runExport({"--format=csv", "--from=" + c.from, "--to=" + c.to, "--town=X", "--longitude=8",
                   "--latitude=47", "--time-zone=1", "--altitude=0"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = splitLines(run.out);
    ASSERT_EQ(lines.size(), c.days.size() + 1) << run.out;
    EXPECT_EQ(lines[0],
              "date,julian_date,weekday,sunrise,sunset,day_length,utc_offset,summertime,status,"
              "settled");
    for (std::size_t i = 0; i < c.days.size(); ++i) {
      const Day& d = c.days[i];
      const std::vector<std::string> f = splitFields(lines[i + 1]);
      // The Julian column shifts the rest by one: weekday is field 2, sunrise 3, sunset 4. csvRows
      // cannot read this form, so the fields are taken by hand.
      ASSERT_EQ(f.size(), 10u) << lines[i + 1];
      EXPECT_EQ(f[0], d.date);
      EXPECT_EQ(f[1], d.julian) << d.date;
      EXPECT_EQ(f[2], d.weekday) << d.date;
      // The day as the computation counts it: the Julian date, later the Gregorian.
      const std::string& counted = d.julian.empty() ? d.date : d.julian;
      // A fresh state for each day, filled with the date in the calendar the computation uses: for
      // 1500-03-10 that is 29 February 1500. Longitude, latitude, zone and altitude must match the
      // options given to runExport above.
      ProgramState state;
      state.calcYear = std::stoi(counted.substr(0, 4));
      state.calcMonth = std::stoi(counted.substr(5, 2));
      state.calcDay = std::stoi(counted.substr(8, 2));
      state.calcLongitude = 8;
      state.calcLatitude = 47;
      state.calcTimeZone = 1;
      state.sunAltitude = 0;
      // The exported times carry the Gregorian date, so they are measured from f[0]; only the
      // direct computation gets the Julian one.
      EXPECT_EQ(entryOf(clockSecondsFrom(f[0], f[3]), clockSecondsFrom(f[0], f[4])),
                computeDayEntry(state))
          << d.date;
    }
  }
  // After the Gregorian calendar's start nothing changes: no Julian column.
  EXPECT_EQ(splitLines(runExport({"--format=csv", "--from=1582-12-31", "--to=1583-01-01",
                                  "--town=X", "--longitude=8", "--latitude=47", "--time-zone=1"})
                           .out)[0],
            "date,weekday,sunrise,sunset,day_length,utc_offset,summertime,status,settled");
}

// --year is the Gregorian year: before 1582 it takes its first days from
// the Julian year before, and every format gives the Julian dates.
TEST(ExportCommand, AYearBeforeTheGregorianCalendarIsItsGregorianYear) {
  const std::vector<std::string> place = {"--year=1500", "--town=X", "--longitude=8",
                                          "--latitude=47", "--time-zone=1"};
  auto run = [&](std::string format) {
    std::vector<std::string> args = place;
    args.push_back("--format=" + format);
    const CliRun r = runExport(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const fixture::Json json = fixture::parseJson(run("json"));
  const std::vector<fixture::Json>& days = json["days"].items;
  // 1500 is no leap year by the Gregorian rule, hence 365 days, though the Julian 29 February
  // falls among them.
  ASSERT_EQ(days.size(), 365u);
  EXPECT_EQ(days.front()["date"].text, "1500-01-01");
  EXPECT_EQ(days.front()["julianDate"].text, "1499-12-23");
  // January and February take indexes 0 to 58, so 1 March is 59 and 10 March is 68: the day whose
  // Julian date does not exist in the Gregorian 1500.
  EXPECT_EQ(days[68]["date"].text, "1500-03-10");
  EXPECT_EQ(days[68]["julianDate"].text, "1500-02-29");
  EXPECT_EQ(days.back()["date"].text, "1500-12-31");
  EXPECT_EQ(days.back()["julianDate"].text, "1500-12-21");
  const std::vector<std::string> lines = splitLines(run("csv"));
  ASSERT_EQ(lines.size(), 366u);
  EXPECT_EQ(lines[1].substr(0, 22), "1500-01-01,1499-12-23,");
  const std::string ics = run("ics");
  EXPECT_NE(ics.find("UID:1500-03-10-sunrise-X-8-47-0.002444@sunrise\r\n"), std::string::npos);
  // From the reform on a day's Julian date is null.
  std::vector<std::string> reform = {"--format=json", "--from=1582-10-14", "--to=1582-10-15",
                                     "--town=X",      "--longitude=8",     "--latitude=47",
                                     "--time-zone=1"};
  const fixture::Json both = fixture::parseJson(runExport(reform).out);
  ASSERT_EQ(both["days"].items.size(), 2u);
  EXPECT_EQ(both["days"].items[0]["julianDate"].text, "1582-10-04");
  // JSON says null where the CSV leaves the column empty, so the kind is checked and not the text.
  EXPECT_EQ(both["days"].items[1]["julianDate"].kind, fixture::Json::Null);
}

// Samoa moved across the date line: its clocks went from 29 December 2011
// straight to the 31st. The skipped date has no line, and the days on either
// side carry their own offsets.
// A sunset that falls past 9999-12-31 has no ISO 8601 date: the export
// refuses it by name, and the period that ends a day earlier is written.
TEST(ExportCommand, AnEventPastTheYear9999IsRefusedByName) {
  const std::vector<std::string> place = {"--town=X", "--longitude=150", "--latitude=-65",
                                          "--time-zone=14", "--summertime=10-3"};
  for (const char* format : {"--format=csv", "--format=json"}) {
    SCOPED_TRACE(format);
    std::vector<std::string> line = {format, "--year=9999"};
    line.insert(line.end(), place.begin(), place.end());
    const CliRun refused = runExport(line);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              commandLineError("export",
                               "the sunset of 9999-12-31 falls on 10000-01-01, and the exports "
                               "write no date past 9999-12-31: end the period earlier with --to"));
    EXPECT_EQ(refused.out, "");
    line[1] = "--from=9999-12-01";
    line.push_back("--to=9999-12-30");
    const CliRun written = runExport(line);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(written.out.find("9999-12-30"), std::string::npos);
    EXPECT_EQ(written.out.find("10000"), std::string::npos);
  }
}

// Samoa moved across the date line: its clocks went from 29 December 2011
// straight to the 31st. The skipped date has no line, and the days on either
// side carry their own offsets.
TEST(ExportCommand, ADateTheZonesClocksSkipHasNoLine) {
  const std::vector<Row> rows =
      csvRows(runExport({"--format=csv", "--from=2011-12-29", "--to=2011-12-31", "--town=APIA",
                         "--longitude=-171.45", "--latitude=-13.5", "--zone=Pacific/Apia"})
                  .out);
  // Three dates are asked for and two come back. -10:00 and +14:00 lie 24 hours apart, which is
  // exactly the one date that drops out.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].date, "2011-12-29");
  EXPECT_EQ(rows[0].offset, "-10:00");
  EXPECT_EQ(rows[1].date, "2011-12-31");
  EXPECT_EQ(rows[1].offset, "+14:00");
  EXPECT_EQ(rows[1].rise.substr(0, 10), "2011-12-31");
}

// Kwajalein moved from +11 to -12 on 30 September 1969: the date lasted 47
// hours and holds two solar days. Its second gets a row of its own after
// the first, with its own offset, and every other byte of the year's export
// is what it was before dates the clocks repeat had two rows.
TEST(ExportCommand, ADateTheZonesClocksRepeatHasTheRowsOfBothItsDays) {
  const struct {
    std::string_view model;
    std::string fixture;
    std::string secondDay;
  } cases[] = {
      {"classic", "exports/kwajalein-1969.csv",
       "1969-09-30,Tuesday,1969-09-30T06:40:54-12:00,1969-09-30T18:36:50-12:00,11:55:56,-12:00,no,"
       "sun rises and sets,yes\r\n"},
      {"precise", "exports/kwajalein-1969-precise.csv",
       "1969-09-30,Tuesday,1969-09-30T06:40:53-12:00,1969-09-30T18:36:49-12:00,11:55:56,-12:00,no,"
       "sun rises and sets,yes,precise model\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.model);
    std::string expected = fixture::readFile(fixture::fixturePath(c.fixture));
    const std::size_t first = expected.find("\r\n1969-09-30,");
    ASSERT_NE(first, std::string::npos);
    expected.insert(expected.find("\r\n", first + 2) + 2, c.secondDay);
    const CliRun r = runExport({"--format=csv", "--year=1969", "--town=KWAJALEIN",
                                "--longitude=167.4400", "--latitude=9.0500",
                                "--zone=Pacific/Kwajalein", "--model=" + std::string(c.model)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(fixture::firstDifference(r.out, expected), "");
  }
}

// Reykjavik at the civil twilight: around midsummer the sun never sinks to
// -6 degrees. No format makes up a time for those days.
TEST(ExportCommand, DaysWithoutARiseOrASetHaveNoTimesInEveryFormat) {
  const std::vector<std::string> place = {
      "--from=2024-06-20",  "--to=2024-06-21", "--town=REYKJAVIK", "--longitude=-21.5345",
      "--latitude=64.0851", "--time-zone=0",   "--altitude=-6"};
  auto run = [&](std::string format) {
    std::vector<std::string> args = place;
    args.push_back("--format=" + format);
    const CliRun r = runExport(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  // The whole text is compared: the columns for rise, set and length are empty, yet weekday,
  // offset and status are still given. settled stays yes, since having no time is not the same as
  // failing to settle.
  EXPECT_EQ(run("csv"),
            "date,weekday,sunrise,sunset,day_length,utc_offset,summertime,status,settled\r\n"
            "2024-06-20,Thursday,,,,+00:00,no,sun stays above,yes\r\n"
            "2024-06-21,Friday,,,,+00:00,no,sun stays above,yes\r\n");
  const fixture::Json json = fixture::parseJson(run("json"));
  ASSERT_EQ(json["days"].items.size(), 2u);
  for (const fixture::Json& day : json["days"].items) {
    EXPECT_EQ(day["sunrise"].kind, fixture::Json::Null);
    EXPECT_EQ(day["sunset"].kind, fixture::Json::Null);
    EXPECT_EQ(day["dayLength"].kind, fixture::Json::Null);
    EXPECT_EQ(day["status"].text, "sun stays above");
  }
  EXPECT_EQ(json["place"]["name"].text, "REYKJAVIK");
  // The longitude as it was typed, with its sign and every digit, not a number printed again.
  EXPECT_EQ(json["place"]["longitudeTyped"].text, "-21.5345");
  EXPECT_EQ(json["altitude"]["meaning"].text,
            "civil twilight: the sun's centre 6 degrees below the horizon");
  // An event with a time starts with DTSTART: and a date-only one with DTSTART;VALUE=DATE:, so the
  // first search can rule out times without hitting the all-day entries. In the summary the comma
  // has a backslash in front, as iCalendar text requires.
  const std::string ics = run("ics");
  EXPECT_EQ(ics.find("DTSTART:2024"), std::string::npos);  // no timed event
  EXPECT_NE(ics.find("DTSTART;VALUE=DATE:20240620\r\n"), std::string::npos);
  // At -6 degrees the evening crossing is the civil dusk.
  EXPECT_NE(ics.find("SUMMARY:No civil dusk: the sun stays above \u22126\u00b0\\, REYKJAVIK\r\n"),
            std::string::npos);
}

// Longyearbyen with the precise model, the last nights that dip below the
// horizon: the 19th's set after midnight, the 20th's one rise, then the sun
// stays above. Each format names the model and carries the one time.
TEST(ExportCommand, PreciseModelIsNamedAndReadBackInEveryFormat) {
  auto run = [](std::string format, std::string model) {
    const CliRun r = runExport({"--from=2001-04-19", "--to=2001-04-21", "--town=LONGYEARBYEN",
                                "--longitude=15.39", "--latitude=78.1312", "--time-zone=1",
                                "--summertime=yes", "--model=" + model, "--format=" + format});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  // The header is the first line; the model has a column of its own.
  const std::vector<std::string> csv = splitLines(run("csv", "precise"));
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_EQ(csv[0],
            "date,weekday,sunrise,sunset,day_length,utc_offset,summertime,status,settled,model");
  EXPECT_EQ(csv[1],
            "2001-04-19,Thursday,2001-04-19T02:14:44+02:00,2001-04-19T23:59:46+02:00,21:45:02,"
            "+02:00,yes,sun rises and sets,yes,precise model");
  EXPECT_EQ(csv[2],
            "2001-04-20,Friday,2001-04-20T01:50:47+02:00,,,+02:00,yes,\"sun rises, then stays "
            "above\",yes,precise model");
  EXPECT_EQ(csv[3], "2001-04-21,Saturday,,,,+02:00,yes,sun stays above,yes,precise model");

  const fixture::Json json = fixture::parseJson(run("json", "precise"));
  EXPECT_EQ(json["model"]["description"].text.rfind("The precise model: ", 0), 0u);
  EXPECT_EQ(json["model"]["accuracy"].text.rfind("Within a millisecond of the full evaluation", 0),
            0u);
  ASSERT_EQ(json["days"].items.size(), 3u);
  const fixture::Json& lastRise = json["days"].items[1];
  EXPECT_EQ(lastRise["sunrise"].text, "2001-04-20T01:50:47+02:00");
  EXPECT_EQ(lastRise["sunset"].kind, fixture::Json::Null);
  EXPECT_EQ(lastRise["dayLength"].kind, fixture::Json::Null);
  EXPECT_EQ(lastRise["status"].text, "sun rises, then stays above");

  const std::string ics = run("ics", "precise");
  EXPECT_NE(ics.find("X-WR-CALDESC:Model: The precise model: "), std::string::npos) << ics;
  EXPECT_NE(ics.find("DTSTART:20010419T001444Z\r\n"), std::string::npos);  // the 19th's rise
  EXPECT_NE(ics.find("DTSTART:20010419T215946Z\r\n"), std::string::npos);  // its set
  EXPECT_NE(ics.find("DTSTART:20010419T235047Z\r\n"), std::string::npos);  // the 20th's rise
  EXPECT_EQ(ics.find("UID:2001-04-20-sunset-"), std::string::npos);
  EXPECT_EQ(ics.find("DTSTART;VALUE=DATE:20010420"), std::string::npos);
  EXPECT_NE(ics.find("DTSTART;VALUE=DATE:20010421\r\n"), std::string::npos);
  EXPECT_NE(ics.find(" Computed with the precise model."), std::string::npos);

  // The classic model is the default, its exports as they always were: no
  // model line, the days of the classic's own times.
  EXPECT_EQ(
      run("csv", "classic"),
      runExport({"--from=2001-04-19", "--to=2001-04-21", "--town=LONGYEARBYEN", "--longitude=15.39",
                 "--latitude=78.1312", "--time-zone=1", "--summertime=yes", "--format=csv"})
          .out);
  EXPECT_EQ(splitLines(run("csv", "classic"))[0],
            "date,weekday,sunrise,sunset,day_length,utc_offset,summertime,status,settled");
  EXPECT_EQ(fixture::parseJson(run("json", "classic"))["model"]["description"].text,
            "The sun's position from a series theory with planetary perturbations and nutation; "
            "for every day three refining steps for the sunrise from 06:00 local standard time "
            "and two for the sunset; the times rounded to the nearest second.");
  const CliRun bad = runExport({"--year=2001", "--town=X", "--longitude=1", "--latitude=1",
                                "--time-zone=1", "--format=csv", "--model=exact"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--model must be classic or precise, not 'exact'"), std::string::npos)
      << bad.err;
}

// The precise model computes the years where its Earth's series is
// measured; outside them it says so and names the classic model, which
// computes them. A year after the known clocks names the assumption and
// the error the extrapolated clock leaves by then.
TEST(ExportCommand, PreciseModelKeepsToItsYearsAndStatesItsFutureClock) {
  auto run = [](const std::string& from, const std::string& to, const std::string& model) {
    return runExport({"--from=" + from, "--to=" + to, "--town=REF", "--longitude=8.2359",
                      "--latitude=47.4559", "--time-zone=1", "--model=" + model, "--format=json"});
  };
  struct Case {
    const char* from;
    const char* to;
    bool computed;
  } cases[] = {
      {"1582-12-31", "1582-12-31", false}, {"1583-01-01", "1583-01-01", true},
      {"2600-12-31", "2600-12-31", true},  {"2601-01-01", "2601-01-01", false},
      {"9999-01-01", "9999-01-01", false}, {"2599-12-31", "2601-01-01", false},
  };
  for (const Case& c : cases) {
    const CliRun precise = run(c.from, c.to, "precise");
    if (c.computed) {
      EXPECT_EQ(precise.status, 0) << c.from << precise.err;
    } else {
      EXPECT_EQ(precise.status, 2) << c.from;
      EXPECT_EQ(precise.out, "") << c.from;
      EXPECT_NE(precise.err.find("the precise model computes the years 1583 to 2600"),
                std::string::npos)
          << precise.err;
      EXPECT_NE(precise.err.find("the classic model (--model=classic, the default) computes it"),
                std::string::npos)
          << precise.err;
      EXPECT_EQ(run(c.from, c.to, "classic").status, 0) << c.from;
    }
  }
  const auto accuracy = [&](const std::string& from, const std::string& to) {
    const CliRun r = run(from, to, "precise");
    EXPECT_EQ(r.status, 0) << r.err;
    return fixture::parseJson(r.out)["model"]["accuracy"].text;
  };
  // Within the known clocks: no word of an extrapolation.
  EXPECT_EQ(accuracy("2016-06-01", "2016-06-02").find("extrapolation"), std::string::npos);
  // Later: the assumption, and the figures of the period's last year.
  const std::string later = accuracy("2049-12-31", "2050-01-01");
  EXPECT_NE(later.find("UT1 - UTC is taken as 0 and TT - UT1 goes on by the Espenak-Meeus "
                       "extrapolation of Delta T, joined to its last value: the times hold while "
                       "leap seconds keep UT1 - UTC within 0.9 s, and where they are given up "
                       "they are off by as much as UT1 then drifts from UTC."),
            std::string::npos)
      << later;
  EXPECT_NE(later.find("By 2050 the extrapolation's spread (19 s against Delta T held at its "
                       "last value) moves the times by up to 0.1 s at latitudes up to 60 degrees"),
            std::string::npos)
      << later;
  EXPECT_NE(accuracy("2095-01-01", "2095-01-01").find("By 2100 "), std::string::npos);
}

// 64 degrees north at the astronomical twilight: from 18 March the nights
// that still reach -18 degrees are so short that the refining steps no
// longer settle. Every format marks those days, and only those.
TEST(ExportCommand, DaysThatDidNotSettleAreMarkedInEveryFormat) {
  const std::vector<std::string> place = {"--from=2026-03-16", "--to=2026-03-19", "--town=T",
                                          "--longitude=10",    "--latitude=64",   "--time-zone=1",
                                          "--altitude=-18"};
  auto run = [&](std::string format) {
    std::vector<std::string> args = place;
    args.push_back("--format=" + format);
    const CliRun r = runExport(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  };
  const std::vector<bool> settled = {true, true, false, false};
  const std::vector<Row> rows = csvRows(run("csv"));
  const fixture::Json json = fixture::parseJson(run("json"));
  ASSERT_EQ(rows.size(), settled.size());
  ASSERT_EQ(json["days"].items.size(), settled.size());
  for (std::size_t i = 0; i < settled.size(); ++i) {
    // An unsettled day still counts as one on which the sun rises and sets; the settled flag alone
    // tells it apart.
    EXPECT_EQ(rows[i].status, "sun rises and sets") << rows[i].date;
    EXPECT_EQ(rows[i].settled, settled[i] ? "yes" : "no") << rows[i].date;
    const fixture::Json& flag = json["days"].items[i]["settled"];
    // The kind is checked too, so that the text "false" cannot pass for the boolean.
    EXPECT_EQ(flag.kind, fixture::Json::Bool) << rows[i].date;
    EXPECT_EQ(flag.boolean, settled[i]) << rows[i].date;
  }
  // Two events a day; those of the two unsettled days say so (the lines
  // unfolded first).
  std::string ics;
  // A calendar line that is too long continues on the next line after one space. Dropping that
  // space and joining the pieces puts a phrase split as "did not set" and " tle" together again;
  // other lines get a newline in front, which keeps them apart.
  for (const std::string& line : splitLines(run("ics")))
    ics += line.starts_with(' ') ? line.substr(1) : "\n" + line;
  std::size_t notes = 0;
  // ++at steps past the start of the hit, as the search would otherwise find the same one again
  // without end.
  for (std::size_t at = 0; (at = ics.find("did not settle", at)) != std::string::npos; ++at)
    ++notes;
  EXPECT_EQ(notes, 4u);
}

// Gives each test a folder of its own and removes it with its contents afterwards, so town files
// and outputs cannot meet those of another test.
class TownFileFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sunrise-export-XXXXXX").string();
    // mkdtemp replaces the six X in the buffer it is given, so the pattern has to be a writable
    // string and is read only after the call. If it fails, the ASSERT leaves SetUp and gtest skips
    // the test's body.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(platform::replaceFile(path(name), bytes).ok);
  }
  // Builds one record of 21 + 10 + 10 + 5 = 46 bytes with no separator. resize pads short values
  // with spaces and cuts longer ones. The widths are bytes, so the name must come in code page
  // 850, where Ü is a single byte.
  static std::string record(std::string name, std::string lon, std::string lat, std::string tz) {
    name.resize(21, ' ');
    lon.resize(10, ' ');
    lat.resize(10, ' ');
    tz.resize(5, ' ');
    return name + lon + lat + tz;
  }
  std::string folder_;
};

// Z\x9ARICH is ZÜRICH in the town file's code page 850.
TEST_F(TownFileFolder, SavedTownIsFoundAsSeekFindsItAndNamedInUtf8) {
  // The escape \x9A ends before R because R is no hexadecimal digit; a letter from A to F there
  // would be drawn into it.
  write("Dataorte", record("Z\x9ARICH", "8.3200", "47.2200", "1") +
                        record("ZUG", "8.3100", "47.1000", "1") +
                        record("BERLIN", "13.2400", "52.3100", "1"));
  platform::PosixStorage storage;
  const std::vector<std::string> period = {"--format=json", "--from=2026-06-21", "--to=2026-06-21",
                                           "--town-file=" + path("Dataorte")};
  auto saved = [&](const std::string& name) {
    std::vector<std::string> args = period;
    args.push_back("--saved=" + name);
    return runExport(args, &storage);
  };
  // Exact, in small letters with the ü typed in UTF-8; and a part of a name.
  for (const char* name : {"zürich", "RLI"}) {
    // "RLI" stands in BERLIN alone, so here a part of a name is enough to choose the town.
    const CliRun run = saved(name);
    ASSERT_EQ(run.status, 0) << run.err;
    const fixture::Json json = fixture::parseJson(run.out);
    const bool zurich = std::string(name) == "zürich";
    EXPECT_EQ(json["place"]["name"].text, zurich ? "ZÜRICH" : "BERLIN");
    EXPECT_EQ(json["place"]["longitudeTyped"].text, zurich ? "8.3200" : "13.2400");
    EXPECT_EQ(json["days"].items.size(), 1u);
  }
  // The same as typing the town.
  const CliRun typed =
      runExport({"--format=json", "--from=2026-06-21", "--to=2026-06-21", "--town=ZÜRICH",
                 "--longitude=8.3200", "--latitude=47.2200", "--time-zone=1"});
  // Whole outputs are compared, so nothing in the export may show whether the town was typed or
  // saved. The capital Z with a small ü must match as well.
  EXPECT_EQ(saved("Zürich").out, typed.out);
  // With --zone the saved town keeps its name and coordinates and takes the
  // zone's clock in the place of its time zone.
  std::vector<std::string> zoned = period;
  zoned.insert(zoned.end(), {"--saved=zürich", "--zone=Europe/Zurich"});
  const CliRun withZone = runExport(zoned, &storage);
  ASSERT_EQ(withZone.status, 0) << withZone.err;
  const fixture::Json zone = fixture::parseJson(withZone.out);
  EXPECT_EQ(zone["place"]["name"].text, "ZÜRICH");
  EXPECT_EQ(zone["place"]["zone"].text, "Europe/Zurich");
  // 21 June lies in Zurich's summertime, so the zone's clock gives +02:00 although the record
  // holds 1.
  EXPECT_EQ(zone["days"].items[0]["utcOffset"].text, "+02:00");
  EXPECT_EQ(withZone.out,
            runExport({"--format=json", "--from=2026-06-21", "--to=2026-06-21", "--town=ZÜRICH",
                       "--longitude=8.3200", "--latitude=47.2200", "--zone=Europe/Zurich"})
                .out);
}

// Every refusal: the message, the exit status, and no output file.
TEST_F(TownFileFolder, RefusesBadRequestsClearly) {
  write("Dataorte", record("BERLIN", "13.2400", "52.3100", "1") +
                        record("BERLIN", "13.2401", "52.3101", "1") +
                        record("BERLIN-MITTE", "13.2402", "52.3102", "1"));
  write("Damaged", record("BERLIN", "13.2400", "52.3100", "1") + "BERL");
  write("Commas", record("ROMA", "12,2948", "41,5335", "1"));
  const std::string place =
      "--town=X --longitude=8.2359 --latitude=47.4559 --time-zone=1 --format=csv";
  const std::string towns = " --town-file=" + path("Dataorte");
  const std::string hint = "\nTry 'sunrise export --help' for the options.\n";
  const std::string out = path("out.csv");
  struct Case {
    std::string args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {place + " --from=2026-02-30 --to=2026-03-01", 2,
       "sunrise: --from must be a date of the calendar written YYYY-MM-DD, not '2026-02-30'" +
           hint},
      {place + " --from=2026-01-01 --to=26-3-1", 2,
       "sunrise: --to must be a date of the calendar written YYYY-MM-DD, not '26-3-1'" + hint},
      {place + " --from=2026-03-01 --to=2026-02-28", 2,
       "sunrise: --to 2026-02-28 is before --from 2026-03-01" + hint},
      {place + " --from=2026-03-01 --to=2036-03-01", 2,
       "sunrise: the period 2026-03-01 to 2036-03-01 is longer than 10 years" + hint},
      {place + " --year=2026 --from=2026-03-01 --to=2026-03-02", 2,
       "sunrise: --year and --from/--to name the period twice: give one of them" + hint},
      {place + " --from=2026-03-01", 2, "sunrise: --from and --to go together: give both" + hint},
      {place + " --to=2026-03-01", 2, "sunrise: --from and --to go together: give both" + hint},
      {"--year=2026 --format=pdf", 2,
       "sunrise: --format must be csv, json or ics, not 'pdf'" + hint},
      {"--year=2026 --town=X", 2, "sunrise: export needs --format=csv, json or ics" + hint},
      {place + " --year=2026 --remind=10", 2,
       "sunrise: --events and --remind are for --format=ics" + hint},
      {"--format=ics --year=2026 --remind=1441", 2,
       "sunrise: --remind must be a number of minutes from 0 to 1440, not '1441'" + hint},
      {"--format=ics --year=2026 --events=noon", 2,
       "sunrise: --events must be rise, set or rise,set, not 'noon'" + hint},
      {"--format=csv --year=2026 --saved=PARIS" + towns, 2,
       "sunrise: no town in " + path("Dataorte") + " is called or contains 'PARIS'" + hint},
      // A typed name reaches the terminal without its control characters.
      {"--format=csv --year=2026 --saved=\x1b]0;x\x07PARIS" + towns, 2,
       "sunrise: no town in " + path("Dataorte") + " is called or contains '?]0;x?PARIS'" + hint},
      {"--format=csv --year=2026 --saved=berlin" + towns, 2,
       "sunrise: 'berlin' fits 2 towns in " + path("Dataorte") +
           "; name one of them exactly, or choose it by its number (--saved=#NUMBER):\n"
           "  #1  BERLIN  (13.2400 52.3100 1)\n"
           "  #2  BERLIN  (13.2401 52.3101 1)" +
           hint},
      {"--format=csv --year=2026 --saved=MITTE --town=X" + towns, 2,
       "sunrise: --saved takes the town from the town file: leave out --town" + hint},
      {"--format=csv --year=2026 --saved=BERLIN --town-file=" + path("Damaged"), 2,
       "sunrise: the town file " + path("Damaged") +
           " is damaged: 50 bytes are no whole number of 46-byte records" + hint},
      // A saved number is read as the window reads its boxes, with its refusal.
      {"--format=csv --year=2026 --saved=ROMA --town-file=" + path("Commas"), 2,
       "sunrise: The longitude \"12,2948\" is a number only as far as \"12\". Please input the "
       "longitude as a number alone (with a decimal point: 12.2948)!\n"},
      {"--format=csv --year=2026 --saved=BERLIN --town-file=" + path("None"), 2,
       "sunrise: the town file " + path("None") + " is not there" + hint},
      {place + " --year=2026 --zone=Europe/Zurich", 2,
       "sunrise: --zone cannot be given together with --time-zone" + hint},
      {"--format=csv --year=2026 --town=X --longitude=8 --latitude=47 --zone=Mars/Olympus", 2,
       "sunrise: unknown time zone 'Mars/Olympus' (names as Europe/Zurich or America/New_York; "
       "'sunrise zones TEXT' lists the names that contain TEXT)\n"},
      {"--format=csv --from=2037-12-30 --to=2038-01-02 --town=X --longitude=8 --latitude=47 "
       "--zone=America/Nuuk",
       2,
       "sunrise: the zone database of this system holds the clock changes of America/Nuuk only "
       "up to 2037, not for 2038\n"},
      {"--format=ics --year=3001 --town=X --longitude=8 --latitude=47 --time-zone=1", 2,
       "sunrise: the calendar library writes no dates after the year 3000, and the events of "
       "3001-01-01 fall past it: export --format=ics takes the years up to 3000" +
           hint},
      {place + " --year=2026 --output=" + path("missing/out.csv"), 1,
       "sunrise: \"" + path("missing/out.csv") +
           "\" could not be written: No such file or directory\n"},
      {place + " --year=2026 --output=" + folder_, 1,
       "sunrise: \"" + folder_ + "\" could not be written: Is a directory\n"},
  };
  platform::PosixStorage storage;
  for (const Case& c : cases) {
    std::vector<std::string> args;
    std::istringstream words(c.args);
    for (std::string w; words >> w;) args.push_back(w);
    args.push_back("--output=" + out);
    // The case's own --output, when it has one, comes last and wins.
    if (c.args.find("--output=") != std::string::npos)
      std::swap(args[args.size() - 1], args[args.size() - 2]);
    const CliRun run = runExport(args, &storage);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, c.err) << c.args;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.args;
  }
  // None of the refusals made a town file.
  EXPECT_FALSE(std::filesystem::exists(path("None")));
}

TEST_F(TownFileFolder, OutputFileIsWrittenWhole) {
  const std::string out = path("year.csv");
  const CliRun run = runExport({"--format=csv", "--year=2026", "--town=X", "--longitude=8.2359",
                                "--latitude=47.4559", "--time-zone=1", "--output=" + out});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const CliRun standardOutput =
      runExport({"--format=csv", "--year=2026", "--town=X", "--longitude=8.2359",
                 "--latitude=47.4559", "--time-zone=1"});
  EXPECT_EQ(fixture::readFile(out), standardOutput.out);
  EXPECT_EQ(splitLines(standardOutput.out).size(), 366u);
  // A refused run and one that fails on its way leave the old file whole.
  const std::vector<std::vector<std::string>> failing = {
      {"--format=csv", "--from=2026-01-01", "--to=2036-01-01", "--town=X", "--longitude=8.2359",
       "--latitude=47.4559", "--time-zone=1", "--output=" + out},
      {"--format=csv", "--from=2037-12-30", "--to=2038-01-02", "--town=X", "--longitude=8.2359",
       "--latitude=47.4559", "--zone=America/Nuuk", "--output=" + out},
  };
  for (const std::vector<std::string>& args : failing) {
    EXPECT_EQ(runExport(args).status, 2) << args[1];
    EXPECT_EQ(fixture::readFile(out), standardOutput.out) << args[1];
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
