// A user's session with the main window on the headless platform: the
// window loaded, a script of actions, and readable views of what came out.
#pragma once

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/form1_controls.h"
#include "platform/headless/headless_platform.h"
#include "solar/program_state.h"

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

  // The inputs of the reference town as a user types them.
  void typeReferenceTown(const std::string& year = "1995") {
    hp.type(form1::yearBox, year);
    hp.choose(form1::driverList, "   other continuous paper");
    hp.type(form1::townBox, "REFERENCE TOWN");
    hp.type(form1::longitudeBox, "8.2359");
    hp.type(form1::latitudeBox, "47.4559");
    hp.type(form1::timeZoneBox, "1");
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

// Where two byte streams part, shown with the line around it.
inline std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  if (i == expected.size() && i == actual.size()) return "";
  std::size_t line = 1;
  for (std::size_t j = 0; j < i; ++j)
    if (expected[j] == '\n') ++line;
  auto around = [i](const std::string& s) {
    std::size_t from = i < 30 ? 0 : i - 30;
    std::string part = s.substr(from, 60);
    std::string shown;
    for (unsigned char c : part) {
      if (c >= 32 && c < 127)
        shown += static_cast<char>(c);
      else
        shown += "<" + std::to_string(c) + ">";
    }
    return shown;
  };
  return "first difference at byte " + std::to_string(i) + " (line " + std::to_string(line) +
         ")\n  expected: " + around(expected) + "\n  actual:   " + around(actual);
}

}  // namespace apptest

namespace apptest {

// Reads a reference file whole.
inline std::string readFixture(const std::string& name) {
  std::ifstream in(std::string(SUNRISE_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The two ordering-information lines after their heading are ours to word;
// they are replaced by a mark on both sides of a comparison.
inline std::string maskOrderingLines(const std::string& stream) {
  const std::string heading = "   For diskette and accompanying german book send orders to:\r\n";
  std::size_t at = stream.find(heading);
  if (at == std::string::npos) return stream;
  std::size_t from = at + heading.size();
  std::size_t end = from;
  for (int line = 0; line < 2 && end != std::string::npos; ++line) {
    end = stream.find("\r\n", end);
    if (end != std::string::npos) end += 2;
  }
  if (end == std::string::npos) return stream;
  return stream.substr(0, from) + "<ordering lines>\r\n" + stream.substr(end);
}

}  // namespace apptest
