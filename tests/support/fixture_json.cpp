// Reading the fixture files and comparing output with them.
#include "tests/support/fixture_json.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fixture {

namespace {

// Malformed input ends in fail(), never in a read past the end: a broken
// fixture must fail its test, not take the test program down.
class Parser {
 public:
  // The parser keeps only a view, so the text must outlive it; the strings it puts into a Json are
  // copies.
  explicit Parser(std::string_view text) : s_(text) {}

  // The first character after blanks picks the branch. On return pos_ stands just past the value,
  // and the caller skips the blanks that follow.
  Json value(int depth = 0) {
    // Each nested value costs a recursive call, so the limit keeps deep input from exhausting the
    // stack. The outermost value has depth 0: depth 64 still parses, 65 fails.
    if (depth > maxDepth) fail("values nested too deeply");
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
      for (;;) {
        skipBlanks();
        // Keys go through string(), which demands an opening quote, so a comma straight before the
        // closing brace fails here.
        std::string key = string();
        skipBlanks();
        expect(':');
        // A key that occurs twice keeps its last value.
        v.members[key] = value(depth + 1);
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
      for (;;) {
        // After a comma a value must follow: in "[1,]" the bracket falls through to number(),
        // which takes no characters and fails.
        v.items.push_back(value(depth + 1));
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
    // substr shortens itself at the end of the text, so a cut-off "nul" simply doesn't match. The
    // returned value needs no kind set, because Null is the default.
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
    // Whatever matched no branch above ends here, so number() also reports unknown words and stray
    // characters.
    return number();
  }

  // Call this after value(): it turns leftover text such as the 2 in "1 2" into an error.
  void finish() {
    skipBlanks();
    if (pos_ != s_.size()) fail("trailing text");
  }

 private:
  static constexpr int maxDepth = 64;

  // The end of the text reads as a NUL, which equals none of the characters the grammar looks for.
  // Callers can therefore test or expect() without checking the length first.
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
  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error("fixture JSON: " + why + " at offset " + std::to_string(pos_));
  }

  // The number keeps its text; strtod of exactly that text gives the value.
  Json number() {
    const std::size_t start = pos_;
    // This gathers any run of number characters without checking their order; strtod judges the
    // order below. "1-2" is taken whole, strtod stops after the 1, and the end check rejects it.
    while (pos_ < s_.size() &&
           std::string_view("+-.eE0123456789").find(s_[pos_]) != std::string_view::npos)
      ++pos_;
    Json v;
    v.kind = Json::Number;
    v.text = std::string(s_.substr(start, pos_ - start));
    char* end = nullptr;
    v.number = std::strtod(v.text.c_str(), &end);
    if (v.text.empty() || end != v.text.c_str() + v.text.size()) {
      // The position goes back so that the reported offset is the start of the bad value, not its
      // end.
      pos_ = start;
      fail("bad value");
    }
    return v;
  }

  int hexDigit() {
    const char c = peek();
    // The step forward is undone before fail(), so the offset names the offending character; at
    // the end of the text it also keeps pos_ within bounds.
    ++pos_;
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    --pos_;
    fail("bad \\u escape");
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
      if (pos_ >= s_.size()) fail("open string");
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
          unsigned code = 0;
          for (int i = 0; i < 4; ++i) code = code * 16 + static_cast<unsigned>(hexDigit());
          if (code > 0xff) fail("character beyond one byte");
          out.push_back(static_cast<char>(code));
          break;
        }
        // An escaped quote, backslash or slash stands for itself.
        default:
          out.push_back(c);
          break;
      }
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

// The parameter is unsigned so that bytes above 127 print as positive numbers, such as <228>, even
// where char is signed.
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
  // The search starts before `at`, so a line end at `at` itself still belongs to the line it
  // closes. In "ab\ncd", position 2 gives "ab<LF>" and position 3 gives "cd". Position 0 is
  // handled apart, as there is nothing before it.
  std::size_t begin = s.rfind('\n', at == 0 ? 0 : at - 1);
  begin = begin == std::string_view::npos || at == 0 ? 0 : begin + 1;
  std::size_t end = s.find('\n', at);
  end = end == std::string_view::npos ? s.size() : end + 1;
  return visible(s.substr(begin, end - begin));
}

}  // namespace

const Json& Json::operator[](std::string_view key) const {
  // The shared null lives as long as the program, so the returned reference stays valid and
  // lookups can be chained through missing keys.
  static const Json null;
  auto it = members.find(key);
  return it == members.end() ? null : it->second;
}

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

std::string readFile(const std::string& path) {
  // Binary mode keeps CR and LF bytes as stored, which the byte comparisons depend on.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream out;
  out << in.rdbuf();
  // Only the input stream is checked: copying an empty file sets the fail flag of `out`, yet is no
  // error and returns an empty text.
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return out.str();
}

Json readJson(const std::string& path) {
  // Reading stays outside the try block because its error already names the path.
  const std::string text = readFile(path);
  try {
    return parseJson(text);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
}

std::string fixturePath(std::string_view name) {
  return std::string(SUNRISE_FIXTURES) + "/" + std::string(name);
}

std::string firstDifference(std::string_view actual, std::string_view reference, Reference kind) {
  const bool marks = kind == Reference::withDayMarks;
  std::size_t i = 0;
  while (i < actual.size() && i < reference.size() &&
         (actual[i] == reference[i] || (marks && reference[i] == '?')))
    ++i;
  // Both texts must be used up. If one is the beginning of the other, the difference lies at the
  // shorter one's end; a '?' stands for exactly one byte and never evens out lengths.
  if (i == actual.size() && i == reference.size()) return "";
  int actualLine = 0, referenceLine = 0;
  std::ostringstream out;
  out << "first difference at byte " << i << " (program " << actual.size() << " bytes, reference "
      << reference.size() << " bytes)\n";
  // Both calls come before the output below because they also fill in the line numbers printed
  // there.
  const std::string a = lineAround(actual, i, actualLine);
  const std::string r = lineAround(reference, i, referenceLine);
  out << "  program   line " << actualLine << ": " << a << "\n";
  out << "  reference line " << referenceLine << ": " << r << "\n";
  return out.str();
}

std::string firstLineDifference(const std::vector<std::string>& actual,
                                const std::vector<std::string>& reference, Reference kind) {
  for (std::size_t i = 0; i < actual.size() || i < reference.size(); ++i) {
    const std::string a = i < actual.size() ? actual[i] : "<no line>";
    const std::string r = i < reference.size() ? reference[i] : "<no line>";
    // A line missing on one side counts as different even if the other side literally reads "<no
    // line>"; that text is for display only.
    const bool same = i < actual.size() && i < reference.size() &&
                      firstDifference(actual[i], reference[i], kind).empty();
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
