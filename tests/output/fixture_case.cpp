// Reading the fixture files and comparing output with them.
#include "tests/output/fixture_case.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "solar/rise_set.h"

namespace fixture {

namespace {

// Turns stored reference files into test cases and reports where program output departs from them.
// parseJson runs the recursive-descent parser below over a text: value() reads one value and calls
// itself for nested ones, then finish() insists that nothing follows. loadCase passes the
// resulting tree on to fill a ProgramState, reading absent keys as null. The comparison functions
// return an empty string for equality and otherwise a printable report, so a test can compare
// their result with "". Parse and read errors are thrown as exceptions.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  Json value() {
    // Blanks are skipped here and after each nested value, so each branch starts exactly on the
    // first character of its value and leaves pos_ just behind it.
    skipBlanks();
    if (pos_ >= s_.size()) fail("unexpected end");
    const char c = s_[pos_];
    Json v;
    if (c == '{') {
      v.kind = Json::Object;
      ++pos_;
      skipBlanks();
      if (peek() == '}') {
        ++pos_;
        return v;
      }
      // A comma must be followed by another member. After a trailing comma, as in {"a":1,},
      // string() meets '}' where it expects a quote and fails.
      for (;;) {
        skipBlanks();
        std::string key = string();
        skipBlanks();
        expect(':');
        // If a key occurs twice, the later value replaces the earlier one.
        v.members[key] = value();
        skipBlanks();
        if (peek() == ',') {
          ++pos_;
          continue;
        }
        expect('}');
        return v;
      }
    }
    if (c == '[') {
      v.kind = Json::Array;
      ++pos_;
      skipBlanks();
      if (peek() == ']') {
        ++pos_;
        return v;
      }
      // An array with a trailing comma fails too: for [1,] the nested value() meets ']', which
      // strtod cannot read, and reports a bad value.
      for (;;) {
        v.items.push_back(value());
        skipBlanks();
        if (peek() == ',') {
          ++pos_;
          continue;
        }
        expect(']');
        return v;
      }
    }
    if (c == '"') {
      v.kind = Json::Text;
      v.text = string();
      return v;
    }
    // substr stops at the end of the text, so a cut-off word such as "nul" merely compares unequal
    // and falls through to the number branch, which rejects it. Kind is already Null by default,
    // so only the position moves.
    if (s_.substr(pos_, 4) == "null") {
      pos_ += 4;
      return v;
    }
    if (s_.substr(pos_, 4) == "true") {
      pos_ += 4;
      v.kind = Json::Bool;
      v.boolean = true;
      return v;
    }
    if (s_.substr(pos_, 5) == "false") {
      pos_ += 5;
      v.kind = Json::Bool;
      return v;
    }
    v.kind = Json::Number;
    // strtod needs a terminated string, which a view does not promise, so up to 64 characters are
    // copied. The end pointer then tells how far to move: for "12.5,7" it stops at the comma and
    // pos_ advances by 4.
    const std::string rest(s_.substr(pos_, 64));
    char* end = nullptr;
    v.number = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) fail("bad value");
    pos_ += static_cast<std::size_t>(end - rest.c_str());
    return v;
  }

  void finish() {
    skipBlanks();
    if (pos_ != s_.size()) fail("trailing text");
  }

 private:
  // Returns '\0' at the end of the text, so callers can test for a character without a bounds
  // check of their own, and expect() then reports an error there.
  char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
  void skipBlanks() {
    while (pos_ < s_.size() &&
           (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\t'))
      ++pos_;
  }
  void expect(char c) {
    if (peek() != c) fail(std::string("expected ") + c);
    ++pos_;
  }
  // The reported number is the 0-based byte offset reached when the error was noticed, which may
  // lie behind the start of the faulty value.
  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error("fixture JSON: " + why + " at " + std::to_string(pos_));
  }
  std::string string() {
    expect('"');
    std::string out;
    for (;;) {
      if (pos_ >= s_.size()) fail("open string");
      char c = s_[pos_++];
      if (c == '"') return out;
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      c = s_[pos_++];
      switch (c) {
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'u': {
          // The fixtures hold single-byte text only.
          const unsigned code = std::stoul(std::string(s_.substr(pos_, 4)), nullptr, 16);
          pos_ += 4;
          if (code > 0xff) fail("character beyond one byte");
          out.push_back(static_cast<char>(code));
          break;
        }
        // Covers the escaped quote, backslash and slash, which stand for themselves; other letters
        // after a backslash are kept the same way.
        default:
          out.push_back(c);
          break;
      }
    }
  }

  // The text is only viewed, not copied, so it must outlive the parser. The Json values own their
  // strings and may be kept longer.
  std::string_view s_;
  std::size_t pos_ = 0;
};

// Takes an unsigned char so that bytes from 128 up stay positive: byte 252 gives "<252>", not a
// negative number.
std::string escapedByte(unsigned char c) {
  if (c == '\r') return "<CR>";
  if (c == '\n') return "<LF>";
  if (c < 32 || c >= 127) return "<" + std::to_string(c) + ">";
  return std::string(1, static_cast<char>(c));
}

// Line number (from 1) and the line around position `at`.
std::string lineAround(std::string_view s, std::size_t at, int& lineNumber) {
  lineNumber = 1;
  for (std::size_t i = 0; i < at && i < s.size(); ++i)
    if (s[i] == '\n') ++lineNumber;
  std::size_t begin = s.rfind('\n', at == 0 ? 0 : at - 1);
  begin = begin == std::string_view::npos || at == 0 ? 0 : begin + 1;
  std::size_t end = s.find('\n', at);
  end = end == std::string_view::npos ? s.size() : end + 1;
  return visible(s.substr(begin, end - begin));
}

// Ends with its own line end, so the position just behind a match is the start of the next line.
const std::string orderingHeading =
    "   For diskette and accompanying german book send orders to:\r\n";

}  // namespace

// Works on values of every kind, since only objects have members. The shared static null keeps the
// returned reference valid and lets lookups be chained: x["a"]["b"] is null when "a" is missing.
const Json& Json::operator[](std::string_view key) const {
  static const Json null;
  auto it = members.find(key);
  return it == members.end() ? null : it->second;
}

// Items that are not texts contribute an empty string, so the indexes still match the array.
std::vector<std::string> Json::texts() const {
  std::vector<std::string> out;
  for (const Json& item : items) out.push_back(item.text);
  return out;
}

Json parseJson(std::string_view text) {
  Parser p(text);
  Json v = p.value();
  p.finish();
  return v;
}

// Binary mode keeps CR LF pairs and control bytes unchanged, which the byte comparisons and their
// offsets depend on.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string fixturePath(std::string_view name) {
  return std::string(SUNRISE_FIXTURES) + "/" + std::string(name);
}

Case loadCase(std::string_view id) {
  Case c;
  c.id = id;
  c.json = parseJson(readFile(fixturePath(std::string(id) + ".json")));
  const Json& d = c.json["derived"];
  ProgramState& s = c.state;
  // A missing key gives 0, because a null Json has the number 0. Fractions are cut off by the
  // cast.
  auto int16 = [&](std::string_view key) { return static_cast<std::int16_t>(d[key].number); };
  s.year = int16("year");
  s.calcYear = s.year;
  s.sunAltitude = d["sunAltitude"].number;
  s.summertimeMode = int16("summertimeMode");
  s.summertimeStartMonth = int16("summertimeStartMonth");
  s.summertimeEndMonth = int16("summertimeEndMonth");
  s.townName = d["townName"].text;
  s.calcTownName = s.townName;
  s.longitudeText = d["longitudeText"].text;
  s.latitudeText = d["latitudeText"].text;
  s.timeZoneText = d["timeZoneText"].text;
  s.longitudeTyped = d["longitudeTyped"].number;
  s.latitudeTyped = d["latitudeTyped"].number;
  s.calcLongitude = d["calcLongitude"].number;
  s.calcLatitude = d["calcLatitude"].number;
  s.calcTimeZone = d["calcTimeZone"].number;
  s.timeZoneValue = s.calcTimeZone;
  s.longitudeDecimal = s.calcLongitude;
  s.latitudeDecimal = s.calcLatitude;
  s.leapYear = int16("leapYear");
  s.summertimeStartDay = int16("summertimeStartDay");
  s.summertimeEndDay = int16("summertimeEndDay");
  s.summertimeFirstDayNumber = int16("summertimeFirstDayNumber");
  s.summertimeLastDayNumber = int16("summertimeLastDayNumber");
  s.calcState = calculatedMarker;
  // The keys are day numbers written as text, such as "1231" for 31 December. A text entry is
  // stored as it stands; for one of another kind, "undefined" is consulted under the same key, and
  // anything but "never-sinks-below" there, even a missing record, selects the below-all-day
  // entry.
  for (const auto& [key, entry] : c.json["entries"].members) {
    const int k = std::stoi(key);
    if (entry.kind == Json::Text) {
      s.dayTable.set(k, entry.text);
    } else {
      const bool above = c.json["undefined"][key]["kind"].text == "never-sinks-below";
      s.dayTable.set(k, above ? sunAboveAllDayEntry : sunBelowAllDayEntry);
    }
  }
  return c;
}

std::string printStream(std::string_view id, int driver) {
  return readFile(fixturePath(std::string(id) + ".d" + std::to_string(driver) + ".prn"));
}

// Swaps the two lines after the heading for the program's own. A stream without the heading, or
// without two complete lines behind it, comes back unchanged.
std::string withOrderingLines(std::string stream) {
  const std::string ours =
      "   This program is free software (MIT licence); its source code comes with it.\r\n"
      "   See the file README.md beside the source for how to build and use it.\r\n";
  const std::size_t at = stream.find(orderingHeading);
  if (at == std::string::npos) return stream;
  const std::size_t begin = at + orderingHeading.size();
  std::size_t end = stream.find("\r\n", begin);
  // The second search starts behind the first line end. With begin 100 and line ends at 130 and
  // 152, the 54 bytes from 100 up to 154 are replaced, including both line ends.
  if (end != std::string::npos) end = stream.find("\r\n", end + 2);
  if (end == std::string::npos) return stream;
  return stream.replace(begin, end + 2 - begin, ours);
}

std::string firstDifference(std::string_view actual, std::string_view reference) {
  std::size_t i = 0;
  // The wildcard works in one direction only: a '?' in `actual` must meet a '?' in the reference.
  // It stands for exactly one byte, so it cannot make up for a missing one.
  while (i < actual.size() && i < reference.size() &&
         (actual[i] == reference[i] || reference[i] == '?'))
    ++i;
  // Both texts must be used up. "ab" against "abc" matches for two bytes and is still reported, at
  // byte 2.
  if (i == actual.size() && i == reference.size()) return "";
  int actualLine = 0, referenceLine = 0;
  std::ostringstream out;
  out << "first difference at byte " << i << " (program " << actual.size() << " bytes, reference "
      << reference.size() << " bytes)\n";
  const std::string a = lineAround(actual, i, actualLine);
  const std::string r = lineAround(reference, i, referenceLine);
  out << "  program   line " << actualLine << ": " << a << "\n";
  out << "  reference line " << referenceLine << ": " << r << "\n";
  return out.str();
}

std::string firstLineDifference(const std::vector<std::string>& actual,
                                const std::vector<std::string>& reference) {
  for (std::size_t i = 0; i < actual.size() || i < reference.size(); ++i) {
    const std::string a = i < actual.size() ? actual[i] : "<no line>";
    const std::string r = i < reference.size() ? reference[i] : "<no line>";
    // The sizes are tested separately from the texts, so a real line reading "<no line>" is not
    // mistaken for the filler of the shorter list.
    const bool same = i < actual.size() && i < reference.size() &&
                      firstDifference(actual[i], reference[i]).empty();
    if (!same) {
      std::ostringstream out;
      out << "first difference in line " << i + 1 << " (program " << actual.size()
          << " lines, reference " << reference.size() << " lines)\n"
          << "  program  : [" << visible(a) << "]\n"
          << "  reference: [" << visible(r) << "]\n";
      return out.str();
    }
  }
  return "";
}

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

std::string visible(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) out += escapedByte(c);
  return out;
}

}  // namespace fixture
