// The day loop against its reference: every case of day-reference.txt
// computed anew, its day table hashed and compared with the hash the file
// holds; the cases with full tables name the first differing day.
#include "tests/solar/day_reference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fixture_json.h"

namespace {

// Recomputes the day table of each recorded case and compares its hash with the one stored on the
// case line. readReference appends to cases and hashes in step, so one index selects both, and the
// same index is the key into fullTables. The test checks the counts first, then walks the cases in
// file order and stops early once five hashes differ.
struct Reference {
  std::vector<day_reference::Case> cases;
  std::vector<std::string> hashes;
  std::map<int, std::vector<std::string>> fullTables;  // by case number
};

Reference readReference() {
  Reference ref;
  std::istringstream in(fixture::readFile(fixture::fixturePath("day-reference.txt")));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "case") {
      day_reference::Case c;
      std::string hash;
      if (!day_reference::readCase(fields, c) || !(fields >> hash))
        throw std::runtime_error("day-reference.txt: bad case line: " + line);
      ref.cases.push_back(c);
      ref.hashes.push_back(hash);
    } else if (kind == "full") {
      int number = -1;
      fields >> number;
      std::vector<std::string>& table = ref.fullTables[number];
      // The twelve lines after a "full" line are taken here, so the outer loop does not see them
      // as records. An entry is 13 characters and one separator, so entries start at 0, 14, 28 and
      // so on.
      for (int month = 0; month < 12 && std::getline(in, line); ++month)
        for (std::size_t at = 0; at <= line.size(); at += 14) table.push_back(line.substr(at, 13));
    }
  }
  return ref;
}

TEST(DayReference, EveryCaseGivesTheSameTableAsWhenTheFileWasMade) {
  const Reference ref = readReference();
  ASSERT_EQ(ref.cases.size(), 3000u);
  ASSERT_EQ(ref.fullTables.size(), 12u);
  int failures = 0;
  for (std::size_t i = 0; i < ref.cases.size() && failures < 5; ++i) {
    const std::vector<std::string> entries = day_reference::computeEntries(ref.cases[i]);
    const std::string hash = day_reference::hashText(day_reference::fnv1a(entries));
    if (hash != ref.hashes[i]) {
      ++failures;
      ADD_FAILURE() << "case " << i << " (" << day_reference::caseText(ref.cases[i]) << "): hash "
                    << hash << ", reference " << ref.hashes[i];
    }
    // The full table is compared whether or not the hash matched.
    const auto full = ref.fullTables.find(static_cast<int>(i));
    if (full == ref.fullTables.end()) continue;
    const std::vector<int> keys = day_reference::tableKeys();
    // Entries and keys are walked with one index, so the sizes must agree before the loop reads
    // full->second[k].
    ASSERT_EQ(full->second.size(), keys.size()) << "full table of case " << i;
    for (std::size_t k = 0; k < keys.size(); ++k)
      if (entries[k] != full->second[k]) {
        ADD_FAILURE() << "case " << i << ", key " << keys[k] << ": \"" << entries[k]
                      << "\", reference \"" << full->second[k] << "\"";
        break;
      }
  }
}

}  // namespace
