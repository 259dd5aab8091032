// A user's session with the main window on the headless platform: the
// window loaded, a script of actions, and readable views of what came out.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/form1_controls.h"
#include "platform/headless/headless_platform.h"
#include "solar/program_state.h"
#include "tests/support/fixture_case.h"

namespace apptest {

struct Session {
  platform::HeadlessPlatform hp;
  ProgramState state;
  platform::Platform p = hp.platform();

  explicit Session(bool firstStart = false) {
    hp.firstStart = firstStart;
    loadForm1(state, p);
  }

  void run() { runForm1(state, p); }

  // The place of the reference town as a user types it (the year may
  // differ), for driver 5; summertime and altitude as the window starts.
  void typeReferenceTown(const std::string& year = "1995") {
    const fixture::TypedPlace t = fixture::typedPlace(fixture::referenceCaseId);
    hp.type(form1::yearBox, year);
    hp.choose(form1::driverList, "   other continuous paper");
    hp.type(form1::townBox, t.town);
    hp.type(form1::longitudeBox, t.longitude);
    hp.type(form1::latitudeBox, t.latitude);
    hp.type(form1::timeZoneBox, t.timeZone);
  }

  std::vector<std::string> status() const { return hp.control(form1::statusBox).picture; }
  std::vector<std::string> history() const {
    const CommandHistory& h = state.commandHistory;
    return {h.latest, h.previous, h.oldest};
  }
};

struct Box {
  std::string message;
  std::string title;
  bool operator==(const Box&) const = default;
};

inline std::vector<Box> messageBoxes(const platform::HeadlessPlatform& hp) {
  std::vector<Box> out;
  for (const platform::BoxRecord& b : hp.boxes)
    if (!b.isInput) out.push_back({b.message, b.title});
  return out;
}

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "{\"" << b.message << "\", \"" << b.title << "\"}";
}

}  // namespace apptest
