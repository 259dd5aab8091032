// Reference cases for the output tests: the program state a case describes
// and the printer streams stored beside it.
#pragma once

#include <string>
#include <string_view>

#include "computation/year_request.h"
#include "solar/program_state.h"
#include "tests/support/fixture_json.h"

namespace fixture {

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

// The main window's boxes of a case as the user types them (its "inputs").
struct TypedPlace {
  std::string year, town, longitude, latitude, timeZone, altitude;
  std::string summertime;  // no or yes
};
TypedPlace typedPlace(std::string_view id);
// The year request of those boxes, with the printer driver `driver`.
YearRequest typedRequest(std::string_view id, int driver = 6);
// The reference town of the examples, typed with summertime.
inline constexpr const char* referenceCaseId = "ref-1995-yes";

// The reference streams hold placeholders for the two ordering-information
// lines; this puts the program's own two lines in their place.
std::string withOrderingLines(std::string stream);

}  // namespace fixture
