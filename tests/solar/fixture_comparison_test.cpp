// The whole year computation against the reference tables of
// tests/fixtures: every day entry, the state after the computation and the
// lines of the calculation progress, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solar/numeric_value.h"
#include "solar/program_state.h"
#include "solar/rise_set.h"
#include "solar/year_computation.h"
#include "tests/solar/recorded_progress.h"
#include "tests/support/fixture_json.h"

namespace {

using fixture::Json;

// The window as the user filled it in, then the computation.
ProgramState stateFromInputs(const Json& inputs) {
  ProgramState state;
  // The year is read as a double and then rounded to 16 bits, with halves going to the even
  // number.
  state.year = roundToInt16(numericValue(inputs["year"].text));
  state.sunAltitude = numericValue(inputs["alt"].text);
  // Only the exact text "yes" turns summertime on, from March to October; with other text the
  // three fields keep the values a new ProgramState has.
  if (inputs["summer"].text == "yes") {
    state.summertimeMode = 1;
    state.summertimeStartMonth = 3;
    state.summertimeEndMonth = 10;
  }
  // The place goes in as text only. The computation itself has to turn it into the calc values,
  // which is why the state test can check that conversion too.
  state.townName = inputs["town"].text;
  state.longitudeText = inputs["lon"].text;
  state.latitudeText = inputs["lat"].text;
  state.timeZoneText = inputs["tz"].text;
  return state;
}

// The quotes show leading and trailing blanks in a failure message, where entries padded to 13
// characters would otherwise look alike.
std::string visible(const std::string& text) { return "\"" + text + "\""; }

// SetUp runs anew for each test and each fixture name, so every test starts from its own state and
// progress and none depends on another having run. The computation is finished before a test body
// begins; the bodies only compare.
class FixtureComparison : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // A file that cannot be read or parsed throws, which fails the test.
    fixture = fixture::readJson(fixture::fixturePath(std::string(GetParam()) + ".json"));
    state = stateFromInputs(fixture["inputs"]);
    computeYear(state, progress);
  }
  Json fixture;
  ProgramState state;
  progresstest::RecordedProgress progress;
};

TEST_P(FixtureComparison, EveryDayEntryMatches) {
  const Json& entries = fixture["entries"];
  const Json& undefinedDays = fixture["undefined"];
  // The expected table: blanks where no date is, the fixture's entry where
  // one is, and our text for days without a crossing.
  std::vector<std::string> expected(DayTable::lastKey + 1, std::string(13, ' '));
  // The member names are day table keys written as text. The vector has lastKey + 1 slots, so a
  // key is its own index and the slots below firstKey stay unused.
  for (const auto& [key, entry] : entries.members) {
    int k = std::stoi(key);
    if (entry.kind != Json::Null) {
      expected[k] = entry.text;
      continue;
    }
    // A null entry needs a reason under "undefined". Without the check below, an empty reason
    // would fall through to the text for a sun that stays below all day.
    const std::string& kind = undefinedDays[key]["kind"].text;
    ASSERT_FALSE(kind.empty()) << "no reason given for the day " << key;
    expected[k] =
        std::string(kind == "never-sinks-below" ? sunAboveAllDayEntry : sunBelowAllDayEntry);
  }
  // The loop covers the whole key range, not just the keys the fixture lists, so an entry written
  // where no date exists is found as well: 13 blanks are expected there. The first difference ends
  // the test.
  for (int k = DayTable::firstKey; k <= DayTable::lastKey; ++k) {
    ASSERT_EQ(state.dayTable.at(k).str(), expected[k])
        << "first difference at key " << k << ": ours " << visible(state.dayTable.at(k).str())
        << ", reference " << visible(expected[k]);
  }
}

TEST_P(FixtureComparison, StateAfterTheComputationMatches) {
  const Json& derived = fixture["derived"];
  // All fields are widened to double so that one loop can compare them; the 16-bit values survive
  // this unchanged.
  struct Number {
    const char* name;
    double ours;
  } numbers[] = {
      {"year", double(state.year)},
      {"sunAltitude", state.sunAltitude},
      {"summertimeMode", double(state.summertimeMode)},
      {"summertimeStartMonth", double(state.summertimeStartMonth)},
      {"summertimeEndMonth", double(state.summertimeEndMonth)},
      {"longitudeTyped", state.longitudeTyped},
      {"latitudeTyped", state.latitudeTyped},
      {"calcLongitude", state.calcLongitude},
      {"calcLatitude", state.calcLatitude},
      {"calcTimeZone", state.calcTimeZone},
      {"leapYear", double(state.leapYear)},
      {"summertimeStartDay", double(state.summertimeStartDay)},
      {"summertimeEndDay", double(state.summertimeEndDay)},
      {"summertimeFirstDayNumber", double(state.summertimeFirstDayNumber)},
      {"summertimeLastDayNumber", double(state.summertimeLastDayNumber)},
      {"dayNumberLast", double(state.dayNumber)},
  };
  for (const Number& n : numbers) {
    // The kind is checked first, so a name the fixture lacks is reported as such instead of being
    // compared as a number.
    ASSERT_EQ(derived[n.name].kind, Json::Number) << n.name;
    // The comparison is exact, with no tolerance: a change in the last bit of a coordinate is a
    // failure.
    EXPECT_EQ(n.ours, derived[n.name].number) << n.name;
  }
  struct Text {
    const char* name;
    std::string ours;
  } texts[] = {
      {"townName", state.townName.str()},
      {"longitudeText", state.longitudeText.str()},
      {"latitudeText", state.latitudeText.str()},
      {"timeZoneText", state.timeZoneText.str()},
  };
  for (const Text& t : texts) EXPECT_EQ(visible(t.ours), visible(derived[t.name].text)) << t.name;
  // From here on the state is compared with itself: the town, year and coordinates used for the
  // calculation must still agree with the input fields once the year is done.
  EXPECT_EQ(state.calcTownName, state.townName);
  EXPECT_EQ(state.calcYear, state.year);
  EXPECT_EQ(state.longitudeDecimal, state.calcLongitude);
  EXPECT_EQ(state.latitudeDecimal, state.calcLatitude);
  EXPECT_EQ(state.timeZoneValue, state.calcTimeZone);
  EXPECT_EQ(state.calcState, calculatedMarker);
}

TEST_P(FixtureComparison, ScreenLinesMatch) {
  // The computation writes what follows the parameter header.
  const std::vector<Json>& lines = fixture["screen"].items;
  // rfind with position 0 tests only the start of the line, so this finds the first line that
  // begins with the time zone text, the last one of the header.
  std::size_t first = 0;
  while (first < lines.size() && lines[first].text.rfind(" time zone = ", 0) != 0) ++first;
  // Without this stop a screen lacking that line would give an empty expectation and a misleading
  // difference further down.
  ASSERT_LT(first, lines.size()) << "no time zone line in the reference screen";
  std::vector<std::string> expected;
  // Starting at first + 1 leaves the time zone line itself out of the expectation.
  for (std::size_t i = first + 1; i < lines.size(); ++i) expected.push_back(lines[i].text);
  EXPECT_EQ(progress.transcript, expected);
  // The transcript holds ended lines only, so text written without a line end would show up here
  // and nowhere else.
  EXPECT_EQ(progress.currentLine, "");
  // Exactly one pause, of one second, is expected in the whole run.
  EXPECT_EQ(progress.pauses, std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(ReferenceTables, FixtureComparison,
                         testing::Values("ref-1995-yes", "ref-1995-no", "ref-1996-yes",
                                         "ref-west-south-2000", "anchorage-1996-alt0",
                                         "reykjavik-2024-civil"),
                         [](const testing::TestParamInfo<const char*>& test) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "ref-1995-yes" becomes "ref_1995_yes". Two fixtures that
                           // differ only in such replaced characters would collide. The cast to
                           // unsigned char matters because std::isalnum is undefined for negative
                           // values.
                           std::string name;
                           for (const char* p = test.param; *p; ++p)
                             name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p
                                                                                         : '_');
                           return name;
                         });

// The comparison every test uses: a '?' of a reference matches any byte only
// where the caller says the reference holds day marks; a shorter or longer
// program output is a difference at the end of the shorter one.
TEST(FirstDifference, IsExactUnlessTheReferenceHoldsDayMarks) {
  using fixture::firstDifference;
  using fixture::Reference;
  // An empty result means equal; anything else is the description of the difference.
  EXPECT_EQ(firstDifference("abc", "abc"), "");
  EXPECT_EQ(firstDifference(" -----", " ?????", Reference::withDayMarks), "");
  EXPECT_NE(firstDifference(" -----", " ?????"), "");
  EXPECT_NE(firstDifference("?", "-", Reference::withDayMarks), "") << "only the reference's '?'";
  EXPECT_NE(firstDifference("abc", "ab"), "");
  EXPECT_NE(firstDifference("ab", "abc"), "");
  // The offset counts from 0: the first line with its line end fills bytes 0 to 6, "line " fills 7
  // to 11, and the differing character is byte 12. The line number in the message counts from 1.
  const std::string at = firstDifference("line 1\nline 2\n", "line 1\nline X\n");
  EXPECT_NE(at.find("at byte 12"), std::string::npos) << at;
  EXPECT_NE(at.find("line 2: line 2"), std::string::npos) << at;
  // The comparison by lines follows the same rules: day marks only on request, and a missing line
  // is a difference.
  EXPECT_EQ(fixture::firstLineDifference({"a", "-"}, {"a", "?"}, Reference::withDayMarks), "");
  EXPECT_NE(fixture::firstLineDifference({"a", "-"}, {"a", "?"}), "");
  EXPECT_NE(fixture::firstLineDifference({"a"}, {"a", "b"}), "");
}

}  // namespace
