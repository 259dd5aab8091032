// Reference cases for the output tests: a small JSON reader for the
// fixture files, the program state a case describes, and byte comparisons
// that say where the first difference is.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "solar/program_state.h"

namespace fixture {

// A parsed JSON value; only what the fixture files use.
struct Json {
  enum Kind { Null, Bool, Number, Text, Array, Object } kind = Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json, std::less<>> members;

  const Json& operator[](std::string_view key) const;  // a missing key reads as null
  bool has(std::string_view key) const { return members.find(key) != members.end(); }
  std::vector<std::string> texts() const;  // an array of texts
};

Json parseJson(std::string_view text);
std::string readFile(const std::string& path);
std::string fixturePath(std::string_view name);

struct Case {
  std::string id;
  Json json;
  // The state after the computation: "derived" and "entries"; days without
  // rise or set get the entry the solar engine writes for them.
  ProgramState state;
};

Case loadCase(std::string_view id);
// The printer stream of driver 5 or 2 as stored beside the case.
std::string printStream(std::string_view id, int driver);

inline const char* const caseIds[] = {"ref-1995-yes",        "ref-1995-no",
                                      "ref-1996-yes",        "ref-west-south-2000",
                                      "anchorage-1996-alt0", "reykjavik-2024-civil"};

// The reference streams hold placeholders for the two ordering-information
// lines; this puts the program's own two lines in their place.
std::string withOrderingLines(std::string stream);

// Empty when equal. A '?' in the reference stands where the program writes
// its mark for a day without rise or set, and matches any byte.
std::string firstDifference(std::string_view actual, std::string_view reference);
std::string firstLineDifference(const std::vector<std::string>& actual,
                                const std::vector<std::string>& reference);

// Bytes given by their decimal values, as printer manuals list them.
std::string bytes(std::initializer_list<int> values);

// A readable form of bytes: control bytes as <27>, line ends as they are.
std::string visible(std::string_view bytes);

}  // namespace fixture
