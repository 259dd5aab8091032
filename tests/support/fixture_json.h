// Reading the reference files of tests/fixtures: a small JSON reader, the
// fixture paths, and byte comparisons that say where the first difference is.
// Shared by every test program.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

// A parsed JSON value; only what the fixture files use.
struct Json {
  enum Kind { Null, Bool, Number, Text, Array, Object } kind = Null;
  bool boolean = false;
  // Read from the number's own text, so it is the double nearest to what is
  // written there and compares exactly with values computed from that text.
  double number = 0;
  std::string text;  // a text's value, or a number as written
  std::vector<Json> items;
  std::map<std::string, Json, std::less<>> members;

  const Json& operator[](std::string_view key) const;  // a missing key reads as null
  bool has(std::string_view key) const { return members.find(key) != members.end(); }
  std::vector<std::string> texts() const;  // an array of texts
};

// A text that is not well-formed JSON, or a file that cannot be read, throws
// std::runtime_error saying what and where: the test reports it as a failure.
Json parseJson(std::string_view text);
std::string readFile(const std::string& path);
// The JSON file at `path`; a failure names the file.
Json readJson(const std::string& path);
std::string fixturePath(std::string_view name);

// Where the program's bytes first part from the reference: empty when they
// are equal, else the place and the line around it on both sides. Every
// test compares this way, the program's side first.
//
// The stored reference files write a day without rise or set as '?', where
// the program writes its own mark: compared as Reference::withDayMarks, a
// '?' of the reference matches any byte. Everything else is exact.
enum class Reference { exact, withDayMarks };
std::string firstDifference(std::string_view actual, std::string_view reference,
                            Reference kind = Reference::exact);
std::string firstLineDifference(const std::vector<std::string>& actual,
                                const std::vector<std::string>& reference,
                                Reference kind = Reference::exact);

// Bytes given by their decimal values, as printer manuals list them.
std::string bytes(std::initializer_list<int> values);

// A readable form of bytes: control bytes as <27>, line ends as <CR> and <LF>.
std::string visible(std::string_view bytes);

}  // namespace fixture
