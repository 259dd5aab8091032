// Laying out message and input boxes.
#include "platform/model/box_layout.h"

#include <algorithm>

#include "platform/text_screen.h"

namespace platform {

std::vector<std::string> splitMessage(std::string_view message) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < message.size(); ++i) {
    char ch = message[i];
    if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back().push_back(ch);
    }
  }
  return lines;
}

std::vector<std::string> wrapLine(std::string_view line, int width) {
  std::vector<std::string> out;
  std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  bool first = true;
  while (line.size() > w) {
    std::size_t cut = line.rfind(' ', w);
    // A break inside the leading blanks would leave an empty line.
    std::size_t firstText = line.find_first_not_of(' ');
    if (cut == std::string_view::npos || cut == 0 || (first && cut < firstText)) {
      out.emplace_back(line.substr(0, w));
      line.remove_prefix(w);
    } else {
      out.emplace_back(line.substr(0, cut));
      line.remove_prefix(cut + 1);
    }
    first = false;
  }
  out.emplace_back(line);
  return out;
}

namespace {

BoxLayout place(std::vector<std::string> sourceLines, std::string_view title, int buttonsWidth,
                int screenHeight, int minimumWidth, int maxTextWidth, int extraRows) {
  BoxLayout b;
  // The box is as wide as the longest line that can stand whole; a line
  // broken anyway is broken where the blanks beside the text still fit.
  int longest = minimumWidth;
  bool breaks = false;
  for (const std::string& l : sourceLines) {
    const int n = static_cast<int>(l.size());
    if (n <= maxTextWidth)
      longest = std::max(longest, n);
    else
      breaks = true;
  }
  if (breaks) longest = std::max(longest, std::min(maxTextWidth, screenColumns - 2 * boxMargin));
  longest = std::max({longest, static_cast<int>(title.size()) + 2, buttonsWidth});
  b.textWidth = std::min(longest, maxTextWidth);
  b.width = std::min(b.textWidth + 2 * boxMargin, screenColumns);
  b.textLeft = (b.width - b.textWidth) / 2;
  for (const std::string& l : sourceLines)
    for (std::string& part : wrapLine(l, b.textWidth)) b.lines.push_back(std::move(part));
  int room = std::max(screenHeight - extraRows, 1);
  b.visibleLines = std::min(static_cast<int>(b.lines.size()), room);
  b.height = b.visibleLines + extraRows;
  b.left = (screenColumns - b.width) / 2;
  b.top = std::max((screenHeight - b.height) / 2, 0);
  return b;
}

}  // namespace

BoxLayout layoutMessageBox(std::string_view message, std::string_view title, int buttonsWidth,
                           int screenHeight) {
  return place(splitMessage(message), title, buttonsWidth, screenHeight, 0, maxMessageTextWidth,
               messageBoxExtraRows);
}

BoxLayout layoutInputBox(std::string_view prompt, std::string_view title, int buttonsWidth,
                         int screenHeight, int minimumWidth) {
  return place(splitMessage(prompt), title, buttonsWidth, screenHeight, minimumWidth,
               maxInputTextWidth, inputBoxExtraRows);
}

}  // namespace platform
