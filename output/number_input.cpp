// Number prompts of the text screen.
#include "output/number_input.h"

#include <string>

#include "solar/numeric_value.h"

namespace {
constexpr std::string_view redoFromStart = "Redo from start";
}

double inputNumber(platform::TextScreen& screen, std::string_view prompt) {
  for (;;) {
    std::string answer = screen.inputLine(prompt);
    if (isNumberText(answer)) return numericValue(answer);
    screen.printLine(redoFromStart);
  }
}
