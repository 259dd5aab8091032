// Modal message boxes and input boxes, over whichever screen is shown.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A line break inside a message: carriage return and line feed.
inline constexpr std::string_view messageLineBreak = "\r\n";

enum class Buttons { Ok, OkCancel };
enum class Answer { Ok, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // CR LF in the message starts a new line; an empty title shows none.
  virtual Answer messageBox(std::string_view message, std::string_view title, Buttons buttons) = 0;
  // Returns the answer; the empty text on Cancel or Esc.
  virtual std::string inputBox(std::string_view prompt, std::string_view title,
                               std::string_view defaultAnswer) = 0;
};

}  // namespace platform
