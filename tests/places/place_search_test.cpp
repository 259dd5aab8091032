// Finding cities by name: containing a text, the one a name means, and the
// near names offered when nothing matches.
#include "places/place_search.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <new>
#include <set>

#include "places/letters.h"
#include "tests/places/fixture_places.h"

namespace {

std::vector<std::string> describe(const std::vector<places::Place>& all,
                                  const std::vector<std::size_t>& indexes) {
  std::vector<std::string> out;
  for (std::size_t i : indexes) out.push_back(all[i].name + " / " + all[i].country);
  return out;
}

TEST(PlaceSearch, FoldsCaseAndAccents) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Zürich", "zurich"},       {"ZÜRICH", "zurich"},
      {"Reykjavík", "reykjavik"}, {"Łódź", "lodz"},
      {"Straße", "strasse"},      {"Ærøskøbing", "aeroskobing"},
      {"Москва", "Москва"},       {"Bad\xffName", "bad\uFFFDname"},
  };
  for (const auto& c : cases) EXPECT_EQ(places::foldedName(c.text), c.folded) << c.text;
}

TEST(PlaceSearch, ASearchTextNeedsALetterOrADigit) {
  const struct {
    const char* text;
    bool named;
  } cases[] = {
      {"a", true},       {"7", true},     {"Zürich", true},  {"Москва", true},
      {"東京", true},    {"  x ", true},  {"", false},       {",", false},
      {" , ", false},    {".-'", false},  {"\u2026", false}, {"\u00bf\u00d7", false},
      {"\u3001", false}, {"\xff", false}, {"\t\n", false},   {"\u2019s", true},
  };
  for (const auto& c : cases) EXPECT_EQ(places::hasLetterOrDigit(c.text), c.named) << c.text;
}

TEST(PlaceSearch, ListsTheCitiesContainingTheText) {
  const auto& all = fixturePlaces();
  const struct {
    const char* text;
    std::vector<std::string> found;
  } cases[] = {
      {"zurich", {"Zürich / Switzerland"}},
      {"reykjavik", {"Reykjavík / Iceland"}},
      {"LODZ", {"Łódź / Poland"}},
      {"syd", {"Sydney / Australia", "Sydney / Canada"}},
      {"a",
       {"Reykjavík / Iceland", "Denpasar / Indonesia", "Adelaide / Australia",
        "Waitangi / New Zealand", "Buenos Aires / Argentina"}},
      {"kloten", {}},  // a weather station, not a city
  };
  for (const auto& c : cases)
    EXPECT_EQ(describe(all, places::placesContaining(all, c.text)), c.found) << c.text;
}

TEST(PlaceSearch, ChoosesTheOneCityANameMeans) {
  const auto& all = fixturePlaces();
  using Outcome = places::PlaceChoice::Outcome;
  const struct {
    const char* name;
    Outcome outcome;
    std::vector<std::string> cities;  // the chosen one, or the candidates
  } cases[] = {
      {"Pune", Outcome::chosen, {"Pune / India"}},
      {"zürich", Outcome::chosen, {"Zürich / Switzerland"}},
      {"buenos", Outcome::chosen, {"Buenos Aires / Argentina"}},
      {"Sydney", Outcome::several, {"Sydney / Australia", "Sydney / Canada"}},
      {"Sydney, Australia", Outcome::chosen, {"Sydney / Australia"}},
      {" sydney ,  nova scotia ", Outcome::chosen, {"Sydney / Canada"}},
      {"Sydney, CA", Outcome::chosen, {"Sydney / Canada"}},
      {"syd, AU", Outcome::chosen, {"Sydney / Australia"}},
      {"Sydney, Peru", Outcome::none, {}},
      {"Adel, Canada", Outcome::none, {}},
      {"ai",
       Outcome::several,
       {"Adelaide / Australia", "Waitangi / New Zealand", "Buenos Aires / Argentina"}},
      {"Atlantis", Outcome::none, {}},
      // Signs alone name no city, though "St. John's" holds them.
      {".", Outcome::none, {}},
      {"'", Outcome::none, {}},
      {" . ", Outcome::none, {}},
      {"., ", Outcome::none, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const places::PlaceChoice choice = places::choosePlace(all, c.name);
    EXPECT_EQ(choice.outcome, c.outcome);
    if (c.outcome == Outcome::chosen)
      EXPECT_EQ(describe(all, {choice.chosen}), c.cities);
    else
      EXPECT_EQ(describe(all, choice.candidates), c.cities);
  }
}

// The near names of a text among names far longer than any city's take
// memory in proportion to the names, not to their product: in a child
// process allowed 200 MB more than it has, a text of 100 letters meets a
// name of 1 000 000 and one of 150.
TEST(PlaceSearch, NearNamesOfLongNamesTakeLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#else
  std::vector<places::Place> all(3);
  all[0].name = std::string(1'000'000, 'q');
  all[1].name = std::string(150, 'q');
  all[2].name = std::string(99, 'q') + "r";
  const std::string wanted(100, 'q');
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
      std::fclose(f);
    }
    const rlim_t now = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit{now + (200u << 20), now + (200u << 20)};
    setrlimit(RLIMIT_AS, &limit);
    try {
      const std::vector<std::string> near = places::nearNames(all, wanted);
      // The one letter off first, then the names that hold the text.
      const bool right = near.size() == 3 && near[0] == all[2].name &&
                         std::set<std::string>(near.begin() + 1, near.end()) ==
                             std::set<std::string>{all[0].name, all[1].name};
      _exit(right ? 0 : 3);
    } catch (const std::bad_alloc&) {
      _exit(4);
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

TEST(PlaceSearch, ExactNameWinsOverNamesContainingIt) {
  std::vector<places::Place> all(2);
  all[0].name = "Yorkshire Town";
  all[1].name = "York";
  const places::PlaceChoice choice = places::choosePlace(all, "york");
  EXPECT_EQ(choice.outcome, places::PlaceChoice::Outcome::chosen);
  EXPECT_EQ(choice.chosen, 1u);
}

// A country whose name holds a comma is chosen by its whole name after
// the city's, and by its code; a city's name with a comma still chooses.
TEST(PlaceSearch, ACountryWithACommaChooses) {
  std::vector<places::Place> all(3);
  const char* const cities[][3] = {{"Kinshasa", "Congo, Democratic Republic of the", "CD"},
                                   {"Kinshasa", "Somewhere", "SW"},
                                   {"Washington, D.C.", "United States", "US"}};
  for (std::size_t i = 0; i < all.size(); ++i) {
    all[i].name = cities[i][0];
    all[i].country = cities[i][1];
    all[i].countryCode = cities[i][2];
  }
  const struct {
    const char* name;
    std::size_t chosen;
  } cases[] = {
      {"Kinshasa, Congo, Democratic Republic of the", 0},
      {"kinshasa , congo, democratic republic of the ", 0},
      {"Kinshasa, CD", 0},
      {"Kinshasa, Somewhere", 1},
      {"Washington, D.C.", 2},
      {"Washington, D.C., United States", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const places::PlaceChoice choice = places::choosePlace(all, c.name);
    ASSERT_EQ(choice.outcome, places::PlaceChoice::Outcome::chosen);
    EXPECT_EQ(choice.chosen, c.chosen);
  }
  EXPECT_EQ(places::choosePlace(all, "Kinshasa, Congo, Republic of the").outcome,
            places::PlaceChoice::Outcome::none);
}

TEST(PlaceSearch, OffersNearNamesWhenNothingMatches) {
  const auto& all = fixturePlaces();
  const struct {
    std::string text;
    std::vector<std::string> near;
  } cases[] = {
      {"Zuerich", {"Zürich"}},
      {"Zurik", {"Zürich"}},
      {"zurick", {"Zürich"}},
      {"Zrich", {"Zürich"}},
      {"Pnue", {"Pune"}},
      {"Sidney, Australia", {"Sydney"}},
      {"Adelaid", {"Adelaide"}},
      {"Qwerty", {}},
      {"", {}},
      {"Saint John's", {"St. John's"}},
      {"saint-john", {"St. John's"}},
      {"Sankt John", {}},
      {std::string(5000, 'q'), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(places::nearNames(all, c.text), c.near) << c.text;
}

}  // namespace

namespace {

// Among names as near, the one whose beginning is nearer comes first,
// whatever the order of the database.
TEST(PlaceSearch, NearNamesByTheirBeginningAmongTheEquallyNear) {
  std::vector<places::Place> all(3);
  all[0].name = "Turin";
  all[1].name = "Zürich";
  all[2].name = "Zurikon";
  EXPECT_EQ(places::nearNames(all, "Zurik"),
            (std::vector<std::string>{"Zurikon", "Zürich", "Turin"}));
}

}  // namespace
