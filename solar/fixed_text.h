// Fixed-width text fields: a field of width N always holds exactly N bytes.
// Storing a longer text keeps its first N bytes; a shorter one is filled up
// with blanks on the right. Text is code page 850 bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A field's text without the blanks that fill it up on the right.
inline std::string withoutFill(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

template <std::size_t N>
class FixedText {
 public:
  FixedText() : text_(N, ' ') {}
  FixedText(std::string_view s) { assign(s); }    // NOLINT: implicit on purpose
  FixedText(const char* s) { assign(s); }         // NOLINT
  FixedText(const std::string& s) { assign(s); }  // NOLINT
  FixedText& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  FixedText& operator=(const std::string& s) { return *this = std::string_view(s); }
  FixedText& operator=(const char* s) { return *this = std::string_view(s); }

  const std::string& str() const { return text_; }
  operator std::string_view() const { return text_; }  // NOLINT
  static constexpr std::size_t width = N;

  bool operator==(const FixedText&) const = default;
  bool operator==(std::string_view s) const { return text_ == s; }

 private:
  void assign(std::string_view s) {
    text_.assign(s.substr(0, N));
    text_.resize(N, ' ');
  }
  std::string text_;
};
