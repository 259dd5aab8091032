// A small reader for the reference-table files of the tests: JSON objects,
// arrays, strings, numbers (kept as written, so doubles read back exactly),
// true, false and null. Enough for our fixtures, not a general library.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Parses JSON text into a tree of Json nodes by recursive descent. JsonReader::value picks a
// branch by the first character that is not blank and calls itself for the parts of objects and
// arrays. All steps share the text and one position that only moves forward. A step that fails
// records its message, and the false it returns passes up through the callers unchanged. Numbers
// stay text until number() converts them.
struct Json {
  enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
  std::string text;  // a string's value, a number as written, "true"/"false"
  std::vector<Json> items;
  // Members keep the order of the file. A repeated name is stored twice, and the lookup returns
  // the first.
  std::vector<std::pair<std::string, Json>> members;

  // A missing member reads as null.
  const Json& operator[](std::string_view key) const {
    // One shared null node lets the lookup return a reference that stays valid, and lets lookups
    // be chained: a member of a missing member is again null.
    static const Json missing;
    for (const auto& [name, value] : members)
      if (name == key) return value;
    return missing;
  }
  // Text that does not start with a number gives 0, and so does a missing member; check kind where
  // that difference matters.
  double number() const { return std::strtod(text.c_str(), nullptr); }
  bool isNull() const { return kind == Null; }
};

class JsonReader {
 public:
  explicit JsonReader(std::string text) : s_(std::move(text)) {}

  // False, with error() saying where, when the text is not well formed.
  bool read(Json& out) {
    if (!value(out)) return false;
    blanks();
    // Only blanks may follow the outermost value, so "{} x" is refused.
    if (i_ != s_.size()) return fail("text after the value");
    return true;
  }
  const std::string& error() const { return error_; }

 private:
  // The result is false in every case, so a caller can record the error and leave in one return
  // statement. The offset is where reading stood at that moment.
  bool fail(const char* what) {
    error_ = std::string(what) + " at offset " + std::to_string(i_);
    return false;
  }
  void blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
      ++i_;
  }
  // Whatever follows the word is left to the caller: in "nullx" the word is accepted and the x is
  // then refused as unexpected text.
  bool literal(std::string_view word) {
    if (s_.compare(i_, word.size(), word) != 0) return fail("unknown word");
    i_ += word.size();
    return true;
  }
  // The caller has already seen the opening quote at the current position. Characters are
  // appended, so the target must be empty on entry.
  bool string(std::string& out) {
    ++i_;  // opening quote
    while (i_ < s_.size() && s_[i_] != '"') {
      char c = s_[i_++];
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      // A backslash as the last character leaves the loop here and is reported below as an
      // unterminated string.
      if (i_ >= s_.size()) break;
      char e = s_[i_++];
      switch (e) {
        case 'n':
          out.push_back('\n');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 'u': {
          // Our fixtures hold plain ASCII; a code above 127 is refused.
          if (i_ + 4 > s_.size()) return fail("short \\u escape");
          long code = std::strtol(s_.substr(i_, 4).c_str(), nullptr, 16);
          if (code > 127) return fail("non-ASCII \\u escape");
          out.push_back(static_cast<char>(code));
          i_ += 4;
          break;
        }
        // A quote, backslash or slash after a backslash stands for itself.
        default:
          out.push_back(e);
      }
    }
    if (i_ >= s_.size()) return fail("unterminated string");
    ++i_;
    return true;
  }
  // Expects a freshly made node: parts are appended without clearing, and null leaves the kind as
  // it is, relying on the default.
  bool value(Json& out) {
    blanks();
    if (i_ >= s_.size()) return fail("missing value");
    char c = s_[i_];
    if (c == '{') {
      out.kind = Json::Object;
      ++i_;
      blanks();
      // The empty object is settled before the loop, because the loop insists on a member name.
      // For the same reason a comma before the closing brace is refused.
      if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
      for (;;) {
        blanks();
        if (i_ >= s_.size() || s_[i_] != '"') return fail("expected a member name");
        std::string name;
        if (!string(name)) return false;
        blanks();
        if (i_ >= s_.size() || s_[i_] != ':') return fail("expected ':'");
        ++i_;
        Json member;
        if (!value(member)) return false;
        out.members.emplace_back(std::move(name), std::move(member));
        blanks();
        if (i_ < s_.size() && s_[i_] == ',') {
          ++i_;
          continue;
        }
        if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
        return fail("expected ',' or '}'");
      }
    }
    if (c == '[') {
      out.kind = Json::Array;
      ++i_;
      blanks();
      if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
      for (;;) {
        Json item;
        if (!value(item)) return false;
        out.items.push_back(std::move(item));
        blanks();
        if (i_ < s_.size() && s_[i_] == ',') {
          ++i_;
          continue;
        }
        if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
        return fail("expected ',' or ']'");
      }
    }
    if (c == '"') {
      out.kind = Json::String;
      return string(out.text);
    }
    if (c == 'n') return literal("null");
    if (c == 't' || c == 'f') {
      out.kind = Json::Bool;
      // The first letter decides which word is expected; literal then checks the rest of it.
      out.text = c == 't' ? "true" : "false";
      return literal(out.text);
    }
    // Whatever matched no branch above is tried as a number. If not a single character fits, the
    // position has not moved and the text is refused; the closing bracket in "[1,]" ends here.
    out.kind = Json::Number;
    std::size_t start = i_;
    while (i_ < s_.size() &&
           std::string_view("+-.eE0123456789").find(s_[i_]) != std::string_view::npos)
      ++i_;
    if (i_ == start) return fail("unexpected character");
    out.text = s_.substr(start, i_ - start);
    return true;
  }

  std::string s_;
  std::size_t i_ = 0;
  std::string error_;
};

// Reads a fixture file of tests/fixtures; false with `error` set on failure.
inline bool readJsonFile(const std::string& path, Json& out, std::string& error) {
  // Binary mode keeps the bytes as they are, so the offsets in error messages match the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::ostringstream text;
  // An empty file leaves the text empty, which the reader reports as a missing value at offset 0.
  text << in.rdbuf();
  JsonReader reader(text.str());
  if (!reader.read(out)) {
    error = path + ": " + reader.error();
    return false;
  }
  return true;
}
